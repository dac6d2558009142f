#include "BlnPanelColours.h"

#include <cmath>

namespace BlnPanelColours {

quint32 Lamp1(qint16 value) { return value == 1 ? 0x00FF00 : 0x008000; }

std::optional<quint32> Lamp2(qint16 alarmEnable, qint16 value) {
  const bool lit = value != 1;
  switch (alarmEnable) {
    case 1: return lit ? 0xFFFFFF : 0x404040;
    case 2: return lit ? 0x0000FF : 0x000080;
    case 3: return lit ? 0x00FFFF : 0x008080;
    default: return std::nullopt;
  }
}

std::optional<quint32> Button(qint16 alarmState) {
  switch (alarmState) {
    case 1: return 0x00FF00;
    case 6: return 0x0000FF;
    case 7: return 0x00FFFF;
    default: return std::nullopt;
  }
}

std::optional<qint16> ToInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // The default rounding mode (to nearest) sends halves to the even neighbour.
  const double r = std::nearbyint(value);
  if (r < -32768 || r > 32767) return std::nullopt;
  return static_cast<qint16>(r);
}

}  // namespace BlnPanelColours
