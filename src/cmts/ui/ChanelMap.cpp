#include "ChanelMap.h"

#include "UiUnits.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <cmath>

using namespace ChannelChart;

const QColor ChanelMap::kGridColour(0, 128, 0);
const QColor ChanelMap::kLabelColour(0, 192, 0);
const QColor ChanelMap::kMarkColour(192, 192, 192);
const QColor ChanelMap::kFirstMarkColour(0, 255, 0);
const QColor ChanelMap::kMarkerColour(128, 128, 128);
const QColor ChanelMap::kScanColour(0, 255, 0);

namespace {

constexpr qint32 kMarkSize = 135;
constexpr qint32 kDbWidth = 300, kDbHeight = 960;
constexpr double kTwips = UiUnits::kTwipsPerPixel;

QPointF Px(const QPoint& twips) { return {twips.x() / kTwips, twips.y() / kTwips}; }
QRectF Px(const QRect& twips) {
  return {twips.x() / kTwips, twips.y() / kTwips, twips.width() / kTwips, twips.height() / kTwips};
}
qint32 Round(double v) { return static_cast<qint32>(std::nearbyint(v)); }

}  // namespace

ChanelMap::ChanelMap(QWidget* parent) : QWidget(parent), hzFont_(QStringLiteral("宋体"), 15) {
  setObjectName(QStringLiteral("ChanelMap"));
  hzFont_.setBold(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  tmrScan_.setInterval(50);
  connect(&tmrScan_, &QTimer::timeout, this, &ChanelMap::MoveScan);
  tmrScan_.start();
}

ChannelChart::Geometry ChanelMap::Geometry() const {
  return {width() * UiUnits::kTwipsPerPixel, height() * UiUnits::kTwipsPerPixel, {mLevelBottom, mLevelTop}};
}

QRect ChanelMap::textBox(const QString& text, const QFont& font, qint32 left, qint32 top) const {
  const QSize s = QFontMetrics(font).boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text).size();
  return {left, top, s.width() * UiUnits::kTwipsPerPixel, s.height() * UiUnits::kTwipsPerPixel};
}

void ChanelMap::ShowMap() {
  if (ChannelS.Count() == 0) return;
  const LevelRange range = LevelRangeOf(ChannelS.RfLevelMin(), ChannelS.RfLevelMax());
  mLevelBottom = range.Bottom;
  mLevelTop = range.Top;
  drawn_ = Picture();
  const ChannelChart::Geometry g = Geometry();
  // A hidden control has its size before its resize event: the drawing goes by the size.
  markerShown_ = g.ShowsMarker();
  // Too few channels, or two at one frequency, give no line: the marks and the grid
  // still show, and the marker keeps to the bottom edge.
  line_ = ReferenceLineOf(ChannelS);
  if (line_) {
    const auto at = [&](qint32 f) { return QPoint(g.FrequencyToX(f), g.LevelToY(line_->LevelAt(f))); };
    const QPoint p0 = at(kLowFrequency), p1 = at(line_->F2), p2 = at(line_->F3), p3 = at(kHighFrequency);
    drawn_.Reference = {{p0, p1, true}, {p1, p2, false}, {p2, p3, true}};
  }
  if (markerShown_) {
    const QFont labelFont = font();
    int i = 0;
    for (const auto& c : ChannelS) {
      Mark m;
      m.Circle = QRect(g.FrequencyToX(c->Frequency) - kMarkSize / 2, g.LevelToY(c->RfLevel) - kMarkSize / 2, kMarkSize,
                       kMarkSize);
      m.Colour = i++ == 0 ? kFirstMarkColour : kMarkColour;
      m.Label = MarkLabel(c->Frequency, c->RfLevel);
      m.LabelBox = textBox(m.Label.join('\n'), labelFont, m.Circle.left(), m.Circle.top() + kMarkSize / 2 + 12);
      drawn_.Marks.push_back(m);
    }
    const qint32 n = (mLevelTop - mLevelBottom) / 100;
    for (qint32 k = 1; k <= n + 1; ++k) {
      const qint32 y = Round(g.Height * (0.9 - (0.8 / n) * (k - 1)));
      drawn_.GridX.push_back({QPoint(g.Left(), y), QPoint(g.Right(), y)});
      const QString text = QString::number(mLevelBottom / 10 + (k - 1) * 10);
      QRect box = textBox(text, labelFont, 0, y - 6);
      box.moveLeft(Round(0.1 * g.Width) - box.width() - 6);
      drawn_.LevelLabels.push_back({text, box});
    }
    for (qint32 j = 1; j <= 9; ++j) {
      const qint32 x = Round(g.Width * (0.1 * (j - 1) + 0.1));
      drawn_.GridY.push_back({QPoint(x, g.Bottom()), QPoint(x, g.Top())});
      const QString text = QString::number((j - 1) * 100 + 80);
      drawn_.FrequencyLabels.push_back({text, textBox(text, labelFont, x - 8, Round(0.9 * g.Height) + 8)});
    }
    // 30 twips left of the plot, or of the widest level label when the font makes it
    // reach further.
    qint32 unitRight = Round(0.1 * g.Width) - 30;
    for (const Text& t : drawn_.LevelLabels) unitRight = qMin(unitRight, t.Box.left() - 30);
    drawn_.DbUnit = QRect(unitRight - kDbWidth, (g.Height - kDbHeight) / 2, kDbWidth, kDbHeight);
    QRect hz = textBox(QStringLiteral("(MHz)"), hzFont_, 0, Round(0.9 * g.Height) + 5);
    hz.moveLeft((g.Width - hz.width()) / 2);
    drawn_.HzUnit = hz;
  }
  renderPicture();
  if (markerShown_) MoveMarker(0, kOnLine);
  update();
}

void ChanelMap::renderPicture() {
  picture_ = QPixmap(size().expandedTo(QSize(1, 1)));
  picture_.fill(Qt::black);
  QPainter p(&picture_);
  p.setPen(QColor(0, 0, 255));
  p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
  p.setPen(kGridColour);
  for (const Line& l : drawn_.GridX) p.drawLine(Px(l.From), Px(l.To));
  for (const Line& l : drawn_.GridY) p.drawLine(Px(l.From), Px(l.To));
  p.setPen(kLabelColour);
  for (const auto* labels : {&drawn_.LevelLabels, &drawn_.FrequencyLabels})
    for (const Text& t : *labels) p.drawText(Px(t.Box), Qt::AlignLeft | Qt::AlignTop, t.Text);
  if (!drawn_.HzUnit.isEmpty()) {
    p.setPen(kGridColour);
    p.setFont(hzFont_);
    p.fillRect(Px(drawn_.HzUnit), Qt::black);
    p.drawText(Px(drawn_.HzUnit), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("(MHz)"));
    p.setFont(font());
    // "(dBuV)" written upwards.
    const QRectF db = Px(drawn_.DbUnit);
    p.fillRect(db, Qt::black);
    p.save();
    p.translate(db.left(), db.bottom());
    p.rotate(-90);
    p.drawText(QRectF(0, 0, db.height(), db.width()), Qt::AlignCenter, QStringLiteral("(dBuV)"));
    p.restore();
  }
  for (const Line& l : drawn_.Reference) {
    p.setPen(QPen(Qt::white, 1, l.Dotted ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(Px(l.From), Px(l.To));
  }
  p.setBrush(Qt::NoBrush);
  for (const Mark& m : drawn_.Marks) {
    p.setPen(m.Colour);
    p.drawEllipse(Px(m.Circle));
    p.drawText(Px(m.LabelBox), Qt::AlignLeft | Qt::AlignTop, m.Label.join('\n'));
  }
}

QRect ChanelMap::FrequencyReadout() const {
  if (!marker_) return {};
  QRect box = textBox(marker_->FrequencyText, font(), marker_->X, 0);
  box.moveTop(Round(0.1 * Geometry().Height) - box.height() - 3);
  return box;
}

QRect ChanelMap::LevelReadout() const {
  if (!marker_) return {};
  QRect box = textBox(marker_->LevelText, font(), Round(0.9 * Geometry().Width) + 3, 0);
  box.moveTop(marker_->Y - box.height());
  return box;
}

QRect ChanelMap::scanRect(float pos) const {
  const int x = static_cast<int>(width() * static_cast<double>(pos));
  return {x - 1, 0, 3, height()};
}

QRect ChanelMap::markerRect() const {
  if (!marker_ || !markerShown_) return {};
  // Both lines and both readouts: the whole width at the marker's height and the whole
  // height at its place, with the readouts' boxes.
  const QRectF f = Px(FrequencyReadout()), l = Px(LevelReadout());
  const qint32 y = marker_->Y / UiUnits::kTwipsPerPixel, x = marker_->X / UiUnits::kTwipsPerPixel;
  QRect r = QRect(0, y - 2, width(), 5) | QRect(x - 2, 0, 5, height());
  return r | f.toAlignedRect().adjusted(-1, -1, 1, 1) | l.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void ChanelMap::MoveScan() {
  const QRect before = scanRect(mScanPos);
  if (mScanPos < 0.1f || mScanPos >= 0.9f)
    mScanPos = 0.1f;
  else
    mScanPos += 0.001f;
  update(before | scanRect(mScanPos));
}

void ChanelMap::MoveMarker(qint32 x, qint32 y) {
  const QRect before = markerRect();
  marker_ = MarkerAt(Geometry(), line_, x, y);
  update(before | markerRect());
}

void ChanelMap::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setClipRegion(event->region());
  if (picture_.size() == size())
    p.drawPixmap(0, 0, picture_);
  else
    p.fillRect(rect(), Qt::black);
  const ChannelChart::Geometry g = Geometry();
  if (marker_ && markerShown_) {
    p.setPen(kMarkerColour);
    p.drawLine(Px(QPoint(g.Left(), marker_->Y)), Px(QPoint(g.Right(), marker_->Y)));
    p.drawLine(Px(QPoint(marker_->X, g.Top())), Px(QPoint(marker_->X, g.Bottom())));
    for (const auto& [box, text] : {std::pair{FrequencyReadout(), marker_->FrequencyText},
                                    std::pair{LevelReadout(), marker_->LevelText}}) {
      p.fillRect(Px(box), kGridColour);
      p.setPen(Qt::white);
      p.drawText(Px(box), Qt::AlignLeft | Qt::AlignTop, text);
      p.setPen(kMarkerColour);
    }
  }
  // Before its first tick the scan line has no place yet.
  if (mScanPos < 0.1f) return;
  const double x = width() * static_cast<double>(mScanPos);
  p.setPen(kScanColour);
  p.drawLine(QPointF(x, g.Top() / kTwips), QPointF(x, g.Bottom() / kTwips));
}

void ChanelMap::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const ChannelChart::Geometry g = Geometry();
  markerShown_ = g.ShowsMarker();
  renderPicture();
}

void ChanelMap::keyPressEvent(QKeyEvent* event) {
  if (!markerShown_ || !marker_) return QWidget::keyPressEvent(event);
  if (event->key() == Qt::Key_Left)
    MoveMarker(StepLeft(Geometry(), marker_->X), kOnLine);
  else if (event->key() == Qt::Key_Right)
    MoveMarker(StepRight(Geometry(), marker_->X), kOnLine);
  else
    QWidget::keyPressEvent(event);
}

void ChanelMap::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position() * kTwips;
  MoveMarker(Round(at.x()), Round(at.y()));
}
