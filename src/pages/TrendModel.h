#pragma once
// What the two trend windows draw, without drawing it: the chart's designed geometry
// in twips (y growing downwards), the scale and offset that put a value on the chart,
// the raw and smoothed curves as segments between samples, the real-time sweep that
// starts again at the left edge, and the history cursor. The chart widget paints it.
#include <QString>
#include <QtGlobal>
#include <vector>

class TrendModel {
 public:
  // The chart as each window lays it out.
  struct Layout {
    double Step = 50;             // twips from one sample to the next
    double SurfaceWidth = 8715;   // the drawing surface
    double SurfaceHeight = 3315;
    double LineRight = 8640;      // right end of the threshold and mean lines
    bool Sweep = false;           // the real-time trend starts again at the left edge
  };
  static Layout HistoryLayout();
  static Layout RealTimeLayout();

  static constexpr double kOriginX = 480;     // the vertical origin line
  static constexpr double kOriginBottom = 3240;
  static constexpr int kAverageWindow = 20;
  // Threshold and mean lines: HIHI, HI, LO, LOLO, mean of HIHI and LOLO.
  static constexpr int kLimitCount = 5;
  static constexpr int kMeanLine = 4;
  static constexpr double kDesignedY[kLimitCount] = {300, 660, 2340, 2940, 1620};

  enum class ScaleKind {
    None,        // not set up yet: scale 0, offset 0
    Thresholds,  // HIHI at the top line, LOLO at the bottom line
    Automatic,   // no usable thresholds: the samples' range takes their place
  };

  struct Limit {
    bool Shown = false;
    double Value = 0;
    QString Text;  // the value as its label shows it
  };

  // One segment of a curve, ending at sample n. Values, not positions, are kept, so
  // that an automatic scale can follow new samples.
  struct Segment {
    bool Visible = false;
    double FromX = 0, FromValue = 0;
    double ToX = 0, ToValue = 0;
    QString Text;  // the sample's display value (raw curve only)
    QString Time;  // its time "yyyy-mm-dd HH:nn:ss" (raw curve, history only)
  };

  explicit TrendModel(const Layout& layout);

  const Layout& Geometry() const { return layout_; }

  // ---- Scale ----
  // Puts HIHI on the top threshold line and LOLO on the bottom one. False (and the
  // scale left as it was) when the two are equal or not finite.
  bool SetupScale(float hihi, float lolo);
  // No usable thresholds: the range lo to hi takes their place (lo on the bottom
  // line, hi on the top one; an empty range is widened by 1 each way), and a later
  // sample outside it widens it.
  void UseAutomaticScale(double lo, double hi);
  // A threshold line (k 0 to 3) at the value.
  void SetLimit(int k, float value);
  ScaleKind Kind() const { return kind_; }
  float Scale() const { return scale_; }
  qint32 Offset() const { return offset_; }
  // The chart position of a value.
  double YOf(double value) const { return value * scale_ + offset_; }
  const Limit& LimitAt(int k) const { return limits_[static_cast<size_t>(k)]; }
  // Designed or placed position of a limit line.
  double LimitY(int k) const;

  // ---- Samples ----
  // Draws one sample: a raw segment to its value and a smoothed one to the running
  // average. In the sweep layout a sample arriving when the curve has reached the
  // right edge starts again at the left (sample number 1).
  void AddSample(double value, const QString& text, const QString& time = QString());
  int SampleNumber() const { return sampleNumber_; }
  // Samples drawn since the window opened (every sweep counted).
  qint64 SamplesSeen() const { return samplesSeen_; }
  // Segments indexed by sample number (element 0 unused); a later sweep reuses them.
  const std::vector<Segment>& Raw() const { return raw_; }
  const std::vector<Segment>& Smoothed() const { return smoothed_; }
  // x of sample i.
  double SampleX(int i) const { return kOriginX + i * layout_.Step; }
  double LastRawX() const { return lastRawX_; }
  // The chart width that holds every sample drawn (at least the surface).
  double ContentWidth() const;

  // The running average with the window of 20: the first sample gives itself, then
  // each sample n < 20 enters with weight 1/(n+1), later ones with 1/21.
  float RunningAverage(int n, float v);

  // ---- Cursor (history) ----
  enum class CursorKey { Left, Right, Other };
  // Moves the cursor (Left from the first sample to the last, Right from the last
  // to the first); false when there is no sample to show.
  bool MoveCursor(CursorKey key);
  int Cursor() const { return cursor_; }
  double CursorX() const { return SampleX(cursor_); }

 private:
  void setScale(float scale, double mean);

  Layout layout_;
  ScaleKind kind_ = ScaleKind::None;
  float scale_ = 0;
  qint32 offset_ = 0;
  Limit limits_[kLimitCount];
  double autoLo_ = 0, autoHi_ = 0;

  std::vector<Segment> raw_, smoothed_;
  int sampleNumber_ = 0;
  qint64 samplesSeen_ = 0;
  double average_ = 0;
  double lastRawX_ = kOriginX, lastRawValue_ = 0;
  double lastSmoothX_ = kOriginX, lastSmoothValue_ = 0;
  int cursor_ = 0;
};

// Rounds to the nearest whole number, halves to the even one.
qint32 RoundHalfEven(double v);
// A single-precision number as the chart labels write it.
QString SingleText(float v);
