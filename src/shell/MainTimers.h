#pragma once
// Two of the main window's timers: the one that opens a head-end debugging window
// asked for from a pop-up menu once the menu has closed (tmrPopupHeDebug, 50 ms), and
// the alarm sound that plays the chosen file every 5 s while unhandled alarms are
// listed (tmrWavOut). Both run on the user-interface thread from the window's start.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class MainTimers : public QObject {
  Q_OBJECT
 public:
  explicit MainTimers(QObject* parent = nullptr);

  QTimer tmrPopupHeDebug;
  QTimer tmrWavOut;
  // The pending debugging request, "frmHecDebug|key|name" or "frmHechDebug|key|name";
  // "" while none is pending.
  QString PopupRequest;

  // Opens the head-end debugging window (window name, head-end key, its name) modally;
  // unset while no such window is installed.
  std::function<void(const QString& window, const QString& heip, const QString& name)> OpenHeDebug;
  // The number of unhandled alarms listed.
  std::function<int()> UnhandledAlarms;

  void Start();
  void tmrPopupHeDebug_Timer();
  // Plays the alarm sound when it is switched on and an unhandled alarm is listed.
  void WavOut();
  void PlayAlarmSound();
};
