#include "PainterSurface.h"

#include "ReportFont.h"
#include "ReportLayout.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <cmath>

namespace {

QColor Rgb(quint32 rgb) { return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }

QString Family(const QString& name) {
  static QHash<QString, QString> known;
  const auto it = known.constFind(name);
  if (it != known.constEnd()) return *it;
  const QString family = !name.isEmpty() && QFontDatabase::hasFamily(name) ? name : ReportFontFamily();
  known.insert(name, family);
  return family;
}

}  // namespace

PainterSurface::PainterSurface(QPainter* painter, double width, double height, QList<QPixmap> icons)
    : painter_(painter), width_(width), height_(height), icons_(std::move(icons)) {
  SetFont({ReportLayout::DefaultFontName(), 9});
}

QFont PainterSurface::QtFont(const SurfaceFont& font) {
  QFont f(Family(font.Name));
  // 20 twips a point; never 0, which Qt refuses.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * 20))));
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  f.setUnderline(font.Underline);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

void PainterSurface::SetFont(const SurfaceFont& font) {
  font_ = font;
  qfont_ = QtFont(font);
  metrics_ = QFontMetricsF(qfont_);
}

double PainterSurface::TextWidth(const QString& text) { return metrics_.horizontalAdvance(text); }

double PainterSurface::TextHeight(const QString&) { return metrics_.height(); }

void PainterSurface::PrintText(double x, double y, const QString& text) {
  if (!painter_) return;
  painter_->setFont(qfont_);
  painter_->setPen(Rgb(color_));
  painter_->drawText(QPointF(x, y + metrics_.ascent()), text);
}

void PainterSurface::FillRect(double x1, double y1, double x2, double y2, quint32 rgb) {
  if (painter_) painter_->fillRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), Rgb(rgb));
}

void PainterSurface::OutlineRect(double x1, double y1, double x2, double y2, quint32 rgb) {
  if (!painter_) return;
  painter_->setPen(QPen(Rgb(rgb), 0));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void PainterSurface::PaintPicture(int icon, double x, double y, double width, double height) {
  if (!painter_ || icon < 0 || icon >= icons_.size()) return;
  painter_->drawPixmap(QRectF(x, y, width, height), icons_[icon], QRectF(icons_[icon].rect()));
}
