#pragma once
// The daily restart's clock (tmrReboot, once a minute): a restart is due at the first
// tick on a later date than the one the window was prepared on or last ticked on.
// Dates are compared, not the minute 00:00, so a tick that comes late after midnight
// (a busy loop, a suspended machine) still restarts, and only once.
#include <QDate>
#include <QDateTime>

class cRebootClock {
 public:
  // The day the main window was prepared (gLastRebootDate).
  void Arm(const QDate& today) { LastRebootDate = today; }
  // True when the restart is due; otherwise remembers the tick's day.
  bool Tick(const QDateTime& now) {
    if (now.date() > LastRebootDate) return true;
    LastRebootDate = now.date();
    return false;
  }
  QDate LastRebootDate;
};
