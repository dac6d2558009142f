#include "TrendModel.h"

#include <algorithm>
#include <cmath>

qint32 RoundHalfEven(double v) {
  const double f = std::floor(v);
  const double d = v - f;
  double r = f;
  if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0)) r = f + 1;
  return static_cast<qint32>(r);
}

QString SingleText(float v) { return QString::number(static_cast<double>(v), 'g', 7); }

TrendModel::Layout TrendModel::HistoryLayout() { return Layout{50, 8715, 3315, 8640, false}; }

TrendModel::Layout TrendModel::RealTimeLayout() { return Layout{24, 8955, 3315, 8820, true}; }

TrendModel::TrendModel(const Layout& layout) : layout_(layout) {
  raw_.resize(1);
  smoothed_.resize(1);
}

void TrendModel::setScale(float scale, double mean) {
  scale_ = scale;
  // The mean as its label writes it, read back, decides the offset.
  const float shown = static_cast<float>(mean);
  limits_[kMeanLine] = Limit{true, SingleText(shown).toDouble(), SingleText(shown)};
  const double middle = RoundHalfEven((kDesignedY[0] + kDesignedY[3]) / 2);
  offset_ = RoundHalfEven(middle - limits_[kMeanLine].Value * static_cast<double>(scale_));
  if (sampleNumber_ == 0 && samplesSeen_ == 0) {
    // Both curves start at the origin line on the mean line.
    lastRawValue_ = lastSmoothValue_ = limits_[kMeanLine].Value;
  }
}

bool TrendModel::SetupScale(float hihi, float lolo) {
  const float span = hihi - lolo;
  if (!std::isfinite(hihi) || !std::isfinite(lolo) || span == 0 || !std::isfinite(span)) return false;
  const float scale = static_cast<float>((kDesignedY[0] - kDesignedY[3]) / static_cast<double>(span));
  if (!std::isfinite(scale) || scale == 0) return false;
  kind_ = ScaleKind::Thresholds;
  setScale(scale, (static_cast<double>(hihi) + lolo) / 2);
  cursor_ = 0;
  return true;
}

void TrendModel::UseAutomaticScale(double lo, double hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
  if (lo > hi) std::swap(lo, hi);
  if (hi - lo < 1e-6 * std::max(1.0, std::fabs(hi))) {
    lo -= 1;
    hi += 1;
  }
  kind_ = ScaleKind::Automatic;
  autoLo_ = lo;
  autoHi_ = hi;
  setScale(static_cast<float>((kDesignedY[0] - kDesignedY[3]) / (hi - lo)), (hi + lo) / 2);
}

void TrendModel::SetLimit(int k, float value) {
  if (k < 0 || k >= kMeanLine) return;
  limits_[static_cast<size_t>(k)] = Limit{true, static_cast<double>(value), SingleText(value)};
}

double TrendModel::LimitY(int k) const {
  const Limit& l = limits_[static_cast<size_t>(k)];
  return l.Shown ? YOf(l.Value) : kDesignedY[k];
}

float TrendModel::RunningAverage(int n, float v) {
  int w = kAverageWindow;
  if (n < kAverageWindow) {
    if (n == 1) average_ = v;
    w = n;
  }
  average_ = (w * average_ + v) / (w + 1);
  return static_cast<float>(average_);
}

void TrendModel::AddSample(double value, const QString& text, const QString& time) {
  if (layout_.Sweep && lastRawX_ >= layout_.SurfaceWidth - 120) {
    sampleNumber_ = 0;
    lastRawX_ = lastSmoothX_ = kOriginX;
  }
  const int n = ++sampleNumber_;
  ++samplesSeen_;
  if (static_cast<int>(raw_.size()) <= n) {
    raw_.resize(static_cast<size_t>(n) + 1);
    smoothed_.resize(static_cast<size_t>(n) + 1);
  }
  const double x = SampleX(n);
  raw_[static_cast<size_t>(n)] = Segment{true, lastRawX_, lastRawValue_, x, value, text, time};
  lastRawX_ = x;
  lastRawValue_ = value;

  const double a = RunningAverage(n, static_cast<float>(value));
  smoothed_[static_cast<size_t>(n)] = Segment{true, lastSmoothX_, lastSmoothValue_, x, a, QString(), QString()};
  lastSmoothX_ = x;
  lastSmoothValue_ = a;

  if (kind_ == ScaleKind::Automatic && (value < autoLo_ || value > autoHi_))
    UseAutomaticScale(std::min(autoLo_, value), std::max(autoHi_, value));
}

double TrendModel::ContentWidth() const {
  const int drawn = static_cast<int>(raw_.size()) - 1;
  return std::max(layout_.SurfaceWidth, SampleX(drawn) + 120);
}

bool TrendModel::MoveCursor(CursorKey key) {
  const int count = sampleNumber_;
  if (count < 1) return false;
  if (key == CursorKey::Left) cursor_ = cursor_ <= 1 ? count : cursor_ - 1;
  else if (key == CursorKey::Right) cursor_ = cursor_ >= count ? 1 : cursor_ + 1;
  return cursor_ >= 1 && cursor_ <= count;
}
