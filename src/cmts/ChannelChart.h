#pragma once
// The arithmetic of the RF channel level chart, in twips: frequency (in 10 kHz) across
// from 80 MHz at a tenth of the width to 880 MHz at nine tenths, level (in tenths of a
// dBuV) upwards between the bottom and the top of the plot area (a tenth of the height
// from either edge). The chart window draws what these give.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

class cRfChannelS;

namespace ChannelChart {

constexpr qint32 kLowFrequency = 8700;    // the marker's and the reference line's ends
constexpr qint32 kHighFrequency = 86000;
// The marker lines and everything but the reference line need this size.
constexpr qint32 kMinWidth = 2000;
constexpr qint32 kMinHeight = 1000;

// Bottom and top of the level axis for the lowest and highest level: whole 10 dB steps,
// 30 dB below and 20 dB above.
struct LevelRange {
  qint32 Bottom = 0;
  qint32 Top = 0;
};
LevelRange LevelRangeOf(qint32 levelMin, qint32 levelMax);

struct Geometry {
  qint32 Width = 0;   // SW
  qint32 Height = 0;  // SH
  LevelRange Levels;

  qint32 FrequencyToX(qint32 f) const;
  qint32 XToFrequency(qint32 x) const;
  qint32 LevelToY(qint32 l) const;
  qint32 YToLevel(qint32 y) const;
  qint32 Left() const;    // 0.1 SW, rounded
  qint32 Right() const;   // 0.9 SW, rounded
  qint32 Top() const;     // 0.1 SH, rounded
  qint32 Bottom() const;  // 0.9 SH, rounded
  bool ShowsMarker() const { return Width >= kMinWidth && Height >= kMinHeight; }
  // The grid: a horizontal line each 10 dB from the bottom edge up to the top edge, a
  // vertical line each 100 MHz from 80 to 880 MHz.
  std::vector<qint32> LevelLines() const;
  std::vector<qint32> FrequencyLines() const;
};

// The straight line through the levels of the second and third channel. None when the
// list has fewer than three channels or those two share one frequency.
struct ReferenceLine {
  qint32 F2 = 0, L2 = 0, F3 = 0, L3 = 0;
  qint32 LevelAt(qint32 f) const;
};
std::optional<ReferenceLine> ReferenceLineOf(const cRfChannelS& channels);

// Where the marker goes for a pointer at (x, y): x held between 87 and 860 MHz, y held to
// the plot area. y of kOnLine asks for the reference line's level (the bottom edge
// without a line).
constexpr qint32 kOnLine = -100;
struct Marker {
  qint32 X = 0;
  qint32 Y = 0;
  qint32 Frequency = 0;
  QString FrequencyText;  // "110MHz"
  QString LevelText;      // "102.5dBuV"
};
Marker MarkerAt(const Geometry& g, const std::optional<ReferenceLine>& line, qint32 x, qint32 y);
// The marker's x after an arrow key: one MHz (0.8 SW / 800) to the left or right, from
// one end of the axis round to the other.
qint32 StepLeft(const Geometry& g, qint32 x);
qint32 StepRight(const Geometry& g, qint32 x);

// Where the marker's readouts stand, for their sizes: the frequency readout above the plot
// from the marker's x, the level readout resting on the horizontal marker line right of
// the plot. Each keeps inside the control: the frequency readout ends at the marker's
// line when it would pass the plot's right edge, the level readout goes inside the plot's
// right edge when the margin is too narrow, and below the line when it would meet the
// frequency readout there.
struct Readouts {
  QRect Frequency;
  QRect Level;
};
Readouts ReadoutsAt(const Geometry& g, const Marker& m, QSize frequencySize, QSize levelSize);

// The chart's texts laid out so that none meets another: the level labels left of the
// horizontal grid lines, the frequency labels under the vertical ones (one that would
// touch a label placed before it is left out), the two unit captions and every channel's
// two-line label, each below its mark or, where that place is taken, on the nearest free
// row above or below it.
using TextSize = std::function<QSize(const QString& text)>;  // in twips
struct Label {
  QString Text;
  QRect Box;
};
struct Labels {
  std::vector<Label> Levels, Frequencies;
  QRect DbUnit, HzUnit;
  std::vector<QRect> Marks;  // in list order
};
constexpr qint32 kMarkSize = 135;  // a channel mark's circle
constexpr qint32 kDbUnitWidth = 300, kDbUnitHeight = 960;  // "(dBuV)" written upwards
// A channel's point on the chart and its label's text.
struct MarkText {
  QPoint At;
  QString Text;
};
// labelSize measures the labels, hzSize is the size of the frequency caption "(MHz)".
Labels LayOutLabels(const Geometry& g, const std::vector<MarkText>& marks, const TextSize& labelSize, QSize hzSize);

// A channel mark's two label lines: "110.0MHz", "102.5dBuV".
QStringList MarkLabel(qint32 frequency, qint32 rfLevel);
// A number with one decimal and no leading zero (".5"), halves away from zero.
QString FormatTenths(double value);

}  // namespace ChannelChart
