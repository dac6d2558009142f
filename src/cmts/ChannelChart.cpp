#include "ChannelChart.h"

#include "cRfChannelS.h"

#include <cmath>

namespace ChannelChart {

namespace {
qint32 Even(double v) { return static_cast<qint32>(std::nearbyint(v)); }

constexpr qint32 kPixel = 15;      // twips of one screen pixel
constexpr qint32 kGap = kPixel;    // the least room between two texts
constexpr qint32 kUnitGap = 30;    // between a unit caption and what it follows

bool Meets(const QRect& box, const std::vector<QRect>& taken) {
  const QRect wide = box.adjusted(-kGap, -kGap, kGap, kGap);
  for (const QRect& t : taken)
    if (wide.intersects(t)) return true;
  return false;
}
}  // namespace

LevelRange LevelRangeOf(qint32 levelMin, qint32 levelMax) {
  // Whole-number division towards zero: -5.5 dBuV still has its bottom 30 dB below 0.
  return {(levelMin / 100 - 3) * 100, (levelMax / 100 + 2) * 100};
}

qint32 Geometry::FrequencyToX(qint32 f) const { return Even(Width * (0.1 + 0.1 * (f - 8000) / 10000.0)); }
qint32 Geometry::XToFrequency(qint32 x) const {
  return Width == 0 ? 0 : Even((static_cast<double>(x) / Width - 0.1) * 100000 + 8000);
}
qint32 Geometry::LevelToY(qint32 l) const {
  const qint32 span = Levels.Top - Levels.Bottom;
  if (span == 0) return Bottom();
  return Even(Height * (0.9 - 0.8 * (l - Levels.Bottom) / span));
}
qint32 Geometry::YToLevel(qint32 y) const {
  if (Height == 0) return Levels.Bottom;
  return Even((0.9 - static_cast<double>(y) / Height) / 0.8 * (Levels.Top - Levels.Bottom) + Levels.Bottom);
}
qint32 Geometry::Left() const { return Even(0.1 * Width); }
qint32 Geometry::Right() const { return Even(0.9 * Width); }
qint32 Geometry::Top() const { return Even(0.1 * Height); }
qint32 Geometry::Bottom() const { return Even(0.9 * Height); }

std::vector<qint32> Geometry::LevelLines() const {
  std::vector<qint32> ys;
  const qint32 n = (Levels.Top - Levels.Bottom) / 100;
  for (qint32 k = 1; n > 0 && k <= n + 1; ++k) ys.push_back(Even(Height * (0.9 - (0.8 / n) * (k - 1))));
  return ys;
}

std::vector<qint32> Geometry::FrequencyLines() const {
  std::vector<qint32> xs;
  for (qint32 j = 1; j <= 9; ++j) xs.push_back(Even(Width * (0.1 * (j - 1) + 0.1)));
  return xs;
}

qint32 ReferenceLine::LevelAt(qint32 f) const {
  return Even(static_cast<double>(f - F2) * (L3 - L2) / (F3 - F2) + L2);
}

std::optional<ReferenceLine> ReferenceLineOf(const cRfChannelS& channels) {
  if (channels.Count() < 3) return std::nullopt;
  const auto c2 = channels.Item(2), c3 = channels.Item(3);
  if (c2->Frequency == c3->Frequency) return std::nullopt;
  return ReferenceLine{c2->Frequency, c2->RfLevel, c3->Frequency, c3->RfLevel};
}

Marker MarkerAt(const Geometry& g, const std::optional<ReferenceLine>& line, qint32 x, qint32 y) {
  qint32 f = g.XToFrequency(x);
  if (f < kLowFrequency)
    x = g.FrequencyToX(kLowFrequency);
  else if (f > kHighFrequency)
    x = g.FrequencyToX(kHighFrequency);
  f = g.XToFrequency(x);
  if (y == kOnLine) y = line ? g.LevelToY(line->LevelAt(f)) : g.Bottom();
  if (y > 0.9 * g.Height) y = g.Bottom();
  if (y < 0.1 * g.Height) y = g.Top();
  Marker m;
  m.X = x;
  m.Y = y;
  m.Frequency = f;
  m.LevelText = FormatTenths(g.YToLevel(y) * 0.1) + QStringLiteral("dBuV");
  m.FrequencyText = QString::number(std::round(f * 0.01), 'f', 0) + QStringLiteral("MHz");
  return m;
}

qint32 StepLeft(const Geometry& g, qint32 x) {
  if (x <= 0.1 * g.Width) return g.Right();
  return Even(x - 0.8 * g.Width / 800);
}

qint32 StepRight(const Geometry& g, qint32 x) {
  if (x >= 0.9 * g.Width) return g.Left();
  return Even(x + 0.8 * g.Width / 800);
}

Readouts ReadoutsAt(const Geometry& g, const Marker& m, QSize frequencySize, QSize levelSize) {
  Readouts r;
  r.Frequency = QRect(QPoint(m.X, g.Top() - frequencySize.height() - 3), frequencySize);
  if (r.Frequency.right() >= g.Right()) r.Frequency.moveRight(m.X - 1);
  r.Level = QRect(QPoint(g.Right() + 3, m.Y - levelSize.height()), levelSize);
  if (r.Level.right() >= g.Width) r.Level.moveRight(g.Right() - 3 - 1);
  if (Meets(r.Level, {r.Frequency})) r.Level.moveTop(m.Y + kPixel);
  return r;
}

Labels LayOutLabels(const Geometry& g, const std::vector<MarkText>& marks, const TextSize& labelSize, QSize hzSize) {
  Labels out;
  const QRect control(0, 0, g.Width, g.Height);
  std::vector<QRect> taken;
  // A grid label that would touch one placed before it is left out: the lowest level
  // label and the first frequency label meet at the plot's corner.
  const auto tick = [&](std::vector<Label>& into, const QString& text, QPoint at) {
    const QRect box(at, labelSize(text));
    if (Meets(box, taken)) return;
    into.push_back({text, box});
    taken.push_back(box);
  };
  const std::vector<qint32> ys = g.LevelLines(), xs = g.FrequencyLines();
  for (size_t k = 0; k < ys.size(); ++k) {
    const QString text = QString::number(g.Levels.Bottom / 10 + static_cast<qint32>(k) * 10);
    tick(out.Levels, text, QPoint(g.Left() - labelSize(text).width() - 6, ys[k] - 6));
  }
  for (size_t j = 0; j < xs.size(); ++j)
    tick(out.Frequencies, QString::number(static_cast<qint32>(j) * 100 + 80), QPoint(xs[j] - 8, g.Bottom() + 8));
  // "(dBuV)" 30 twips left of the plot, or of the widest level label when the font makes
  // it reach further.
  qint32 unitRight = g.Left() - kUnitGap;
  for (const Label& l : out.Levels) unitRight = qMin(unitRight, l.Box.left() - kUnitGap);
  out.DbUnit = QRect(unitRight - kDbUnitWidth, (g.Height - kDbUnitHeight) / 2, kDbUnitWidth, kDbUnitHeight);
  taken.push_back(out.DbUnit);

  // "(MHz)" where no frequency label is: after the last one on their row, else under
  // them at the axis's end, else inside the plot above the axis's end, where no channel
  // stands (the level axis reaches 30 dB below the lowest channel).
  {
    qint32 rowBottom = g.Bottom() + 8;
    for (const Label& l : out.Frequencies) rowBottom = qMax(rowBottom, l.Box.bottom() + 1);
    const qint32 after = out.Frequencies.empty() ? g.Right() : out.Frequencies.back().Box.right() + 1;
    const QRect inPlot(QPoint(g.Right() - kUnitGap - hzSize.width(), g.Bottom() - kUnitGap - hzSize.height()), hzSize);
    out.HzUnit = inPlot;
    for (const QRect& place : {QRect(QPoint(after + kUnitGap, g.Bottom() + 5), hzSize),
                               QRect(QPoint(g.Width - kUnitGap - hzSize.width(), rowBottom + kGap), hzSize), inPlot}) {
      if (control.contains(place) && !Meets(place, taken)) {
        out.HzUnit = place;
        break;
      }
    }
    taken.push_back(out.HzUnit);
  }

  // Channel labels in list order, each on the first free row: below its mark (as when
  // nothing is near), above it, then a row further down, a row further up and so on;
  // when no row is free there, the same rows from beside the mark (a channel at the
  // axis's start would otherwise reach into the level labels). With no free row at all
  // the label keeps its place below the mark.
  for (const MarkText& m : marks) {
    const QSize size = labelSize(m.Text);
    const qint32 right = qMax(0, g.Width - size.width());
    const qint32 below = m.At.y() + 12, above = m.At.y() - kMarkSize / 2 - 12 - size.height();
    const qint32 step = size.height() + kGap;
    const auto place = [&]() -> std::optional<QRect> {
      for (const qint32 left : {m.At.x() - kMarkSize / 2, m.At.x() + kMarkSize / 2 + 12}) {
        const auto at = [&](qint32 top) { return QRect(QPoint(qBound(0, left, right), top), size); };
        for (qint32 k = 0; k == 0 || below + k * step < g.Height || above - k * step >= 0; ++k)
          for (const QRect& row : {at(below + k * step), at(above - k * step)})
            if (control.contains(row) && !Meets(row, taken)) return row;
      }
      return std::nullopt;
    };
    out.Marks.push_back(place().value_or(QRect(QPoint(qBound(0, m.At.x() - kMarkSize / 2, right), below), size)));
    taken.push_back(out.Marks.back());
  }
  return out;
}

QString FormatTenths(double value) {
  QString s = QString::number(std::round(value * 10) / 10, 'f', 1);
  if (s.startsWith(QLatin1String("0.")))
    s.remove(0, 1);
  else if (s.startsWith(QLatin1String("-0.")))
    s.remove(1, 1);
  return s;
}

QStringList MarkLabel(qint32 frequency, qint32 rfLevel) {
  return {FormatTenths(frequency / 100.0) + QStringLiteral("MHz"), FormatTenths(rfLevel / 10.0) + QStringLiteral("dBuV")};
}

}  // namespace ChannelChart
