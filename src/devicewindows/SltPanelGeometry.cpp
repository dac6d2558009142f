#include "SltPanelGeometry.h"

#include <cmath>

namespace SltPanelGeometry {

namespace {

std::optional<double> slope(double twips, double units) {
  if (!(units > 0)) return std::nullopt;
  const double s = twips / units;
  if (!std::isfinite(s)) return std::nullopt;
  return s;
}

// The place `from - distance * slope` inside a zone [lo, hi] whose anchor is `from`.
double inZone(double anchor, double distance, const std::optional<double>& s, double lo, double hi) {
  if (distance == 0) return anchor;
  if (!s) return (lo + hi) / 2;
  return anchor - distance * *s;
}

}  // namespace

Slopes SlopesOf(const Thresholds& t, const Marks& m) {
  Slopes s;
  s.Outer = slope(m.X4 - m.X1, t.HIHI - t.LOLO);
  if (s.Outer) *s.Outer /= 2;
  s.Band = slope((m.X4 - m.X3) + (m.X2 - m.X1), (t.HIHI - t.HI) + (t.LO - t.LOLO));
  s.Normal = slope(m.X3 - m.X2, t.HI - t.LO);
  return s;
}

double PointerX(double v, const Thresholds& t, double previous, const Marks& m) {
  if (std::isinf(v)) return v > 0 ? kRightEnd : kLeftEnd;
  const Slopes s = SlopesOf(t, m);
  double x = previous;
  if (t.LO <= v && v <= t.HI) {
    x = inZone(m.X3, t.HI - v, s.Normal, m.X2, m.X3);
  } else if (t.LOLO <= v && v <= t.LO) {
    x = inZone(m.X2, t.LO - v, s.Band, m.X1, m.X2);
  } else if (t.HI <= v && v <= t.HIHI) {
    x = inZone(m.X4, t.HIHI - v, s.Band, m.X3, m.X4);
  } else if (v < t.LOLO) {
    x = inZone(m.X1, t.LOLO - v, s.Outer, kLeftEnd, m.X1);
  } else if (v > t.HIHI) {
    // Above HIHI the slope runs the other way: the anchor is HIHI's mark.
    x = inZone(m.X4, t.HIHI - v, s.Outer, m.X4, kRightEnd);
  }
  if (!std::isfinite(x)) x = previous;
  if (!std::isfinite(x)) x = kLeftEnd;
  return qBound(kLeftEnd, x, kRightEnd);
}

QString FormatValue(double x, float scale) {
  if (x == 0) x = 0;  // no "-0"
  if (scale == 0.1f) return QString::number(x, 'f', 1);
  if (scale == 0.01f) return QString::number(x, 'f', 2);
  const float f = static_cast<float>(x);
  return QString::number(static_cast<double>(f), 'g', 7);
}

quint32 StateButtonColour(qint16 state) {
  switch (state) {
    case 1: return 0x00FF00;
    case 2: case 5: return 0x0000FF;
    case 3: case 4: return 0x00FFFF;
    default: return 0x000000;
  }
}

}  // namespace SltPanelGeometry
