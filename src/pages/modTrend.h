#pragma once
// What both trend windows read of the network database and of the dictionary: the
// parameter's thresholds (its TrsProperty row), the newest logged samples (its
// LogVariable rows, a bounded number), and a raw value as the number it is drawn at.
#include <QString>
#include <optional>
#include <vector>

class TrendModel;

// A raw value text as a number: its display text (scale, decimals, names) read as
// a single-precision number; nothing when that text is no number.
std::optional<float> TrendNumber(const QString& MibOid, const QString& value);
// A display text read as such a number.
std::optional<float> NumberOfText(const QString& text);

// The parameter's thresholds as stored, raw.
struct TrendLimits {
  QString HIHI, HI, LO, LOLO;
};
// Nothing when the parameter has no TrsProperty row.
std::optional<TrendLimits> ReadTrendLimits(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex);

// How the chart got its scale.
enum class TrendScale { Thresholds, NoThresholds, EqualThresholds };
// Sets the model's scale and threshold lines from the thresholds. Without a row, or
// when HIHI equals LOLO, the scale is left to the samples (the model's automatic
// scale, covering `lo` to `hi` and the thresholds there are); `lo` > `hi` means no
// samples are known yet.
TrendScale ApplyTrendLimits(TrendModel& model, const QString& MibOid, const std::optional<TrendLimits>& limits,
                            double lo, double hi);

// One logged sample.
struct TrendSample {
  QString EValue;
  QString Time;  // "yyyy-mm-dd HH:nn:ss"
};
// The newest `limit` samples of the parameter, oldest first.
std::vector<TrendSample> ReadTrendHistory(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                                          int limit);
// How many samples the history window loads: AppSet.INI SysOption/HistoryTrendSamples,
// 5000 when missing or unfit, held within 10 to 100000.
int HistoryTrendSampleLimit();
