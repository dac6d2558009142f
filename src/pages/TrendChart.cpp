#include "TrendChart.h"

#include "TrendModel.h"
#include "UiUnits.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QColor kOrigin(0, 192, 0);
const QColor kLimitColour[TrendModel::kLimitCount] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(255, 255, 0),
                                                      QColor(255, 0, 0), QColor(0, 192, 0)};
const QColor kRaw(255, 0, 0);
const QColor kSmoothed(255, 255, 255);
const QColor kScan(0, 0, 255);
const QColor kGrid(0, 128, 128);
constexpr double kTwips = UiUnits::kTwipsPerPixel;

QPen cosmetic(const QColor& c, Qt::PenStyle style = Qt::SolidLine) {
  QPen p(c, 1, style);
  p.setCosmetic(true);
  return p;
}

}  // namespace

TrendChart::TrendChart(const TrendModel& model, Marker marker, QWidget* parent)
    : QWidget(parent), model_(model), marker_(marker) {
  setObjectName(QStringLiteral("picWave"));
  setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(sizeHint());
}

QSize TrendChart::sizeHint() const {
  return QSize(UiUnits::TwipsToPixels(model_.Geometry().SurfaceWidth),
               UiUnits::TwipsToPixels(model_.Geometry().SurfaceHeight));
}

double TrendChart::ViewTwips() const { return width() * kTwips; }

void TrendChart::SetScrollTwips(double x) {
  const double most = std::max(0.0, model_.ContentWidth() - ViewTwips());
  const double to = std::clamp(x, 0.0, most);
  if (to == scroll_) return;
  scroll_ = to;
  update();
}

bool TrendChart::EnsureVisible(double x) {
  const double before = scroll_;
  const double margin = 2 * model_.Geometry().Step;
  if (x < scroll_ + margin) SetScrollTwips(x - margin);
  else if (x > scroll_ + ViewTwips() - margin) SetScrollTwips(x - ViewTwips() + margin);
  return scroll_ != before;
}

QPoint TrendChart::PointOf(double x, double y) const {
  return QPoint(static_cast<int>(std::lround((x - scroll_) / kTwips)), static_cast<int>(std::lround(y / kTwips)));
}

void TrendChart::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), Qt::black);
  const TrendModel::Layout& g = model_.Geometry();
  const double left = scroll_;
  const double right = scroll_ + ViewTwips();

  p.save();
  p.scale(1 / kTwips, 1 / kTwips);
  p.translate(-scroll_, 0);

  if (marker_ == Marker::ScanLine) {
    p.setPen(cosmetic(kGrid, Qt::DotLine));
    for (int k = 0; k <= 12; ++k) {
      const double x = 1080 + 600 * k;
      p.drawLine(QPointF(x, 0), QPointF(x, g.SurfaceHeight));
    }
  }

  p.setPen(cosmetic(kOrigin));
  p.drawLine(QPointF(TrendModel::kOriginX, 0), QPointF(TrendModel::kOriginX, TrendModel::kOriginBottom));

  // The threshold lines run under every sample of a scrolled history.
  const double lineRight = std::max(g.LineRight, model_.ContentWidth() - (g.SurfaceWidth - g.LineRight));
  for (int k = 0; k < TrendModel::kLimitCount; ++k) {
    if (!model_.LimitAt(k).Shown && model_.Kind() == TrendModel::ScaleKind::Automatic) continue;
    const double y = model_.LimitY(k);
    p.setPen(cosmetic(kLimitColour[k], k == TrendModel::kMeanLine ? Qt::DashLine : Qt::SolidLine));
    p.drawLine(QPointF(TrendModel::kOriginX, y), QPointF(lineRight, y));
  }

  // Only the segments inside the view are drawn: a long history stays quick.
  auto drawCurve = [&](const std::vector<TrendModel::Segment>& curve, const QColor& colour) {
    p.setPen(cosmetic(colour));
    int first = 1, last = static_cast<int>(curve.size()) - 1;
    if (!g.Sweep) {
      first = std::max(1, static_cast<int>(std::floor((left - TrendModel::kOriginX) / g.Step)));
      last = std::min(last, static_cast<int>(std::ceil((right - TrendModel::kOriginX) / g.Step)) + 1);
    }
    for (int n = first; n <= last; ++n) {
      const TrendModel::Segment& s = curve[static_cast<size_t>(n)];
      if (!s.Visible) continue;
      p.drawLine(QPointF(s.FromX, model_.YOf(s.FromValue)), QPointF(s.ToX, model_.YOf(s.ToValue)));
    }
  };
  drawCurve(model_.Smoothed(), kSmoothed);
  drawCurve(model_.Raw(), kRaw);

  if (marker_ == Marker::Cursor) {
    p.setPen(cosmetic(Qt::white));
    p.drawLine(QPointF(model_.CursorX(), 0), QPointF(model_.CursorX(), g.SurfaceHeight));
  } else {
    p.setPen(cosmetic(kScan));
    p.drawLine(QPointF(model_.LastRawX(), 0), QPointF(model_.LastRawX(), g.SurfaceHeight));
  }
  p.restore();

  // The values of the lines stay at the left edge while the chart scrolls.
  p.setPen(Qt::white);
  const QFontMetrics fm(font());
  for (int k = 0; k < TrendModel::kLimitCount; ++k) {
    const TrendModel::Limit& l = model_.LimitAt(k);
    if (!l.Shown) continue;
    const int top = static_cast<int>(std::lround((model_.LimitY(k) - 120) / kTwips));
    const QRect box(1, top, fm.horizontalAdvance(l.Text) + 2, fm.height());
    p.fillRect(box, Qt::black);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, l.Text);
  }
}
