#include "ChannelChart.h"

#include "cRfChannelS.h"

#include <cmath>

namespace ChannelChart {

namespace {
qint32 Even(double v) { return static_cast<qint32>(std::nearbyint(v)); }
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
