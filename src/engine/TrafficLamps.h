#pragma once
// The engine's traffic lamps: one lamp for each kind of transport event counted. A
// count lights its lamp full; one shared 100 ms timer dims every lamp a step a tick,
// down to a glow it keeps, so a burst of events costs one level change each and a lamp
// stays lit while traffic goes on. Windows paint their lamps from Colour on Faded.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <array>

struct LampColour {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  bool operator==(const LampColour&) const = default;
  QString Css() const { return QStringLiteral("rgb(%1, %2, %3)").arg(Red).arg(Green).arg(Blue); }
};

class TrafficLamps : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 100;
  // Kinds with a lamp, in the order a tick fades them: send, receive, SNMP error,
  // bad datagram, time-out, retry, trap.
  static constexpr std::array<qint16, 7> kKinds = {4, 0, 1, 2, 3, 6, 7};

  explicit TrafficLamps(QObject* parent = nullptr);

  // The lamp's control name ("shpSend", ...); empty for a kind without a lamp.
  static QString LampName(qint16 kind);
  // The colour of a lamp of level L with factors r, g, b (0 or 1), and the level one
  // step dimmer: full 252 right after a count, then 189, then 126 for good.
  static LampColour FadeLedColor(qint16& level, qint16 r, qint16 g, qint16 b);

  // A count of the kind: its lamp at full level; other kinds nothing.
  void Light(qint16 kind);
  void Start() { timer_.start(); }
  // One step of the timer: every lamp's colour from its level, then Faded.
  void tmrState_Timer();
  LampColour Colour(qint16 kind) const;
  // The style sheet that paints a lamp widget in the kind's colour, with a caption
  // colour that stays readable on it.
  QString StyleOf(qint16 kind) const;
  // A lamp before the first tick.
  static constexpr const char* kUnlitStyle = "background: #c0c0c0; color: black; border: 1px solid #707070; padding: 0 2px;";
  qint16 Level(qint16 kind) const;

 signals:
  void Faded();

 private:
  static bool hasLamp(qint16 kind);
  std::array<qint16, 8> level_{};
  std::array<LampColour, 8> colour_{};
  QTimer timer_;
};
