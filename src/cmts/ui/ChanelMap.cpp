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

QSize ChanelMap::textSize(const QString& text, const QFont& font) const {
  return QFontMetrics(font).boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text).size() *
         UiUnits::kTwipsPerPixel;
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
    std::vector<MarkText> texts;
    int i = 0;
    for (const auto& c : ChannelS) {
      Mark m;
      const QPoint at(g.FrequencyToX(c->Frequency), g.LevelToY(c->RfLevel));
      m.Circle = QRect(at.x() - kMarkSize / 2, at.y() - kMarkSize / 2, kMarkSize, kMarkSize);
      m.Colour = i++ == 0 ? kFirstMarkColour : kMarkColour;
      m.Label = MarkLabel(c->Frequency, c->RfLevel);
      texts.push_back({at, m.Label.join('\n')});
      drawn_.Marks.push_back(m);
    }
    const QFont labelFont = font();
    const Labels labels = LayOutLabels(
        g, texts, [&](const QString& text) { return textSize(text, labelFont); },
        textSize(QStringLiteral("(MHz)"), hzFont_));
    for (size_t k = 0; k < drawn_.Marks.size(); ++k) drawn_.Marks[k].LabelBox = labels.Marks[k];
    for (const qint32 y : g.LevelLines()) drawn_.GridX.push_back({QPoint(g.Left(), y), QPoint(g.Right(), y)});
    for (const qint32 x : g.FrequencyLines()) drawn_.GridY.push_back({QPoint(x, g.Bottom()), QPoint(x, g.Top())});
    drawn_.LevelLabels = labels.Levels;
    drawn_.FrequencyLabels = labels.Frequencies;
    drawn_.DbUnit = labels.DbUnit;
    drawn_.HzUnit = labels.HzUnit;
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
  // The line runs from 87 to 860 MHz whatever its slope; a steep one would leave the
  // plot there and cross the frequency labels, so it ends at the plot's edges.
  const ChannelChart::Geometry g = Geometry();
  p.save();
  p.setClipRect(Px(QRect(QPoint(g.Left(), g.Top()), QPoint(g.Right(), g.Bottom())).normalized()));
  for (const Line& l : drawn_.Reference) {
    p.setPen(QPen(Qt::white, 1, l.Dotted ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(Px(l.From), Px(l.To));
  }
  p.restore();
  p.setBrush(Qt::NoBrush);
  for (const Mark& m : drawn_.Marks) {
    p.setPen(m.Colour);
    p.drawEllipse(Px(m.Circle));
    p.drawText(Px(m.LabelBox), Qt::AlignLeft | Qt::AlignTop, m.Label.join('\n'));
  }
}

ChannelChart::Readouts ChanelMap::readouts() const {
  if (!marker_) return {};
  return ReadoutsAt(Geometry(), *marker_, textSize(marker_->FrequencyText, font()), textSize(marker_->LevelText, font()));
}

QRect ChanelMap::FrequencyReadout() const { return readouts().Frequency; }

QRect ChanelMap::LevelReadout() const { return readouts().Level; }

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
