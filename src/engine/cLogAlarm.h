#pragma once
// The current alarm of one parameter, as its CrtAlarm row holds it.
#include <QString>
#include <QtGlobal>

class cLogAlarm {
 public:
  qint32 LogID = 0;  // the LogTrap row's LogId (CrtAlarm.LogTrapID)
  QString TrsIndex;
  QString MibOid;
  QString MibIndex;
  QString LogMessage;  // not filled from the row
  qint32 AlarmStatus = 0;
  QString EValue;
};
