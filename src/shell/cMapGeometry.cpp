#include "cMapGeometry.h"

#include "cCrtInfo.h"

#include <algorithm>
#include <cmath>

cMapGeometry::cMapGeometry(cCrtInfo& crt) : crt_(crt) {
  // The window starts at natural size.
  if (crt_.CrtMapScale < kMinScale || crt_.CrtMapScale > kMaxScale) crt_.CrtMapScale = 1.0;
}

double cMapGeometry::TwipsToPixels(double twips) { return twips / kTwipsPerPixel; }
double cMapGeometry::PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

QRectF cMapGeometry::TwipsToPixels(const QRectF& twips) {
  return QRectF(twips.topLeft() / kTwipsPerPixel, twips.size() / kTwipsPerPixel);
}

double cMapGeometry::HawkHeight() const {
  return Picture.width() > 0 ? HawkWidth * Picture.height() / Picture.width() : HawkWidth;
}

QPointF cMapGeometry::ToView(const QPointF& picture) const {
  return QPointF((picture.x() - crt_.CoordLeft) * crt_.CrtMapScale, (picture.y() - crt_.CoordTop) * crt_.CrtMapScale);
}

QPointF cMapGeometry::ToPicture(const QPointF& view) const {
  return QPointF(view.x() / crt_.CrtMapScale + crt_.CoordLeft, view.y() / crt_.CrtMapScale + crt_.CoordTop);
}

void cMapGeometry::SetAnchor(const QPointF& view) {
  anchor_ = view;
  crt_.CoordXMove = static_cast<float>(view.x());
  crt_.CoordYMove = static_cast<float>(view.y());
}

bool cMapGeometry::SetMapScale(double scale) {
  if (!(scale >= kMinScale && scale <= kMaxScale)) return false;
  const double ratio = scale / crt_.CrtMapScale;
  crt_.CrtMapScale = scale;
  crt_.CoordLeft += (ratio - 1) * anchor_.x() / scale;
  crt_.CoordTop += (ratio - 1) * anchor_.y() / scale;
  return true;
}

double cMapGeometry::FitScale() const {
  if (Picture.width() <= 0 || View.width() <= 0) return 1.0;
  return std::clamp(View.width() / Picture.width(), kMinScale, kMaxScale);
}

bool cMapGeometry::IsMove(const QPointF& from, const QPointF& to) {
  return std::abs(from.x() - to.x()) >= kMoveThreshold || std::abs(from.y() - to.y()) >= kMoveThreshold;
}

bool cMapGeometry::Pan(const QPointF& down, const QPointF& up) {
  if (!IsMove(down, up)) return false;
  crt_.CoordLeft += (down.x() - up.x()) / crt_.CrtMapScale;
  crt_.CoordTop += (down.y() - up.y()) / crt_.CrtMapScale;
  return true;
}

double cMapGeometry::HawkRatio() const { return HawkWidth > 0 ? Picture.width() / HawkWidth : 1.0; }

QRectF cMapGeometry::HawkFrame() const {
  const double k = HawkRatio();
  return QRectF(crt_.CoordLeft / k, crt_.CoordTop / k, View.width() / crt_.CrtMapScale / k,
                View.height() / crt_.CrtMapScale / k);
}

void cMapGeometry::HawkHover(const QPointF& hawk) {
  const double r = HawkRatio();
  SetAnchor(QPointF((hawk.x() * r - crt_.CoordLeft) * crt_.CrtMapScale, (hawk.y() * r - crt_.CoordTop) * crt_.CrtMapScale));
}

void cMapGeometry::HawkClick(const QPointF& hawk) {
  const double r = HawkRatio();
  const QRectF frame = HawkFrame();
  crt_.CoordLeft = (hawk.x() - frame.width() / 2) * r;
  crt_.CoordTop = (hawk.y() - frame.height() / 2) * r;
}

double cMapGeometry::IconSide(double scale) {
  return 2 * std::min(static_cast<double>(gMapIconSize) * scale / 2, static_cast<double>(gMapIconSize));
}

QRectF cMapGeometry::IconRect(const QPointF& picture) const {
  const QPointF c = ToView(picture);
  const double h = IconSide(crt_.CrtMapScale) / 2;
  return QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h);
}
