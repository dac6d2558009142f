#pragma once
// The alarm-threshold windows of a parameter: the analog-alarm page (four thresholds,
// dead band, enable bits) and the discrete-alarm dialog (the level of each state).
// They live in a library the shell does not link, which installs them in the station
// context; until then the windows that open them say so in the status text.
#include "StationContext.h"

#include <QString>

class AlarmPageWindows : public StationService {
 public:
  // Fill the window for the parameter and show it modally; false when it would not
  // open (nothing is shown then).
  virtual bool ShowAnalog(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                          const QString& value) = 0;
  virtual bool ShowDisCrete(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                            const QString& value) = 0;
  // One of the two is open now: the device windows then hold back their polls.
  virtual bool IsAlarmPageVisible() = 0;
};

inline AlarmPageWindows* gAlarmPageWindows() { return StationContext::Current().Get<AlarmPageWindows>(); }
