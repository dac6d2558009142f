#pragma once
// The arithmetic of the analog gauge, in twips of its bar: the slopes that map a value
// onto the five zones, the pointer's place, the number texts by scale and the colour
// of the state button. Pure functions, so the control only draws what these return.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace SltPanelGeometry {

// The bar's ends and the four marks (the left edges of the zones LOLO-LO, LO-HI,
// HI-HIHI and above HIHI).
constexpr double kLeftEnd = 60;
constexpr double kRightEnd = 3315;
struct Marks {
  double X1 = 660, X2 = 1140, X3 = 2160, X4 = 2640;
};

struct Thresholds {
  double LOLO = 0, LO = 0, HI = 0, HIHI = 0;
};

// Twips per unit. A slope whose span of values is empty or reversed (equal or
// out-of-order thresholds) is none.
struct Slopes {
  std::optional<double> Outer, Band, Normal;
};
Slopes SlopesOf(const Thresholds& t, const Marks& m = {});

// The pointer's x for the value. The value's zone is found as LO..HI, LOLO..LO,
// HI..HIHI, below LOLO, above HIHI, in that order; inside it the value is placed by
// the zone's slope. A zone without a slope puts the value at the zone's mark when it
// equals the threshold, else at the middle of the zone. The result always lies on the
// bar; a value that is no number leaves it at `previous`.
double PointerX(double value, const Thresholds& t, double previous, const Marks& m = {});

// A number as the gauge prints it: one decimal at scale 0.1, two at 0.01, otherwise
// the shortest text of the single-precision value (at most seven significant digits).
QString FormatValue(double x, float scale);

// The state button's colour (&H00BBGGRR): green nominal, red HIHI and LOLO, yellow HI
// and LO, black for any other state.
quint32 StateButtonColour(qint16 state);

}  // namespace SltPanelGeometry
