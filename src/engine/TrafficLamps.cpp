#include "TrafficLamps.h"

#include <algorithm>

namespace {

struct Factors {
  qint16 R, G, B;
};

// Colour factors by kind: green for traffic, white for SNMP errors, red for failures,
// yellow for retries and traps.
constexpr Factors kFactors[8] = {{0, 1, 0}, {1, 1, 1}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}};

}  // namespace

TrafficLamps::TrafficLamps(QObject* parent) : QObject(parent) {
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &TrafficLamps::tmrState_Timer);
}

bool TrafficLamps::hasLamp(qint16 kind) { return kind >= 0 && kind <= 7 && kind != 5; }

QString TrafficLamps::LampName(qint16 kind) {
  switch (kind) {
    case 0: return QStringLiteral("shpReceive");
    case 1: return QStringLiteral("shpErrSNMP");
    case 2: return QStringLiteral("shpErrReceive");
    case 3: return QStringLiteral("shpTimeOut");
    case 4: return QStringLiteral("shpSend");
    case 6: return QStringLiteral("shpRetry");
    case 7: return QStringLiteral("shpTrap");
    default: return QString();
  }
}

LampColour TrafficLamps::FadeLedColor(qint16& level, qint16 r, qint16 g, qint16 b) {
  const int v = level * 63;
  const LampColour c{r * v, g * v, b * v};
  level = level <= 2 ? qint16(2) : qint16(level - 1);
  return c;
}

void TrafficLamps::Light(qint16 kind) {
  if (hasLamp(kind)) level_[static_cast<size_t>(kind)] = 4;
}

void TrafficLamps::tmrState_Timer() {
  for (qint16 kind : kKinds) {
    const auto k = static_cast<size_t>(kind);
    colour_[k] = FadeLedColor(level_[k], kFactors[k].R, kFactors[k].G, kFactors[k].B);
  }
  emit Faded();
}

LampColour TrafficLamps::Colour(qint16 kind) const {
  return hasLamp(kind) ? colour_[static_cast<size_t>(kind)] : LampColour{};
}

qint16 TrafficLamps::Level(qint16 kind) const { return hasLamp(kind) ? level_[static_cast<size_t>(kind)] : 0; }

QString TrafficLamps::StyleOf(qint16 kind) const {
  const LampColour c = Colour(kind);
  const bool bright = std::max({c.Red, c.Green, c.Blue}) >= 189;
  return QStringLiteral("background: %1; color: %2; border: 1px solid #707070; padding: 0 2px;")
      .arg(c.Css(), bright ? QStringLiteral("black") : QStringLiteral("white"));
}
