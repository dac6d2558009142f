#pragma once
// What the alarm lists and the alarm recorder read of the alarm history (LogTrap) and
// the current alarms (CrtAlarm). The writes of these tables are cDba's.
#include "DbConnection.h"

#include <QString>

namespace AlarmStore {

// LogId, TrsIndex, OID, Index, EValue, AlarmState, OccTime, RcvTime, Message, LoginName,
// HndMessage, TimeHandel of the newest `limit` alarms, newest first; of the unconfirmed
// ones only, or of all.
DbRows NewestUnhandledAlarms(int limit);
DbRows NewestAlarms(int limit);

// AlarmState, EValue, LogTrapID of the parameter's current alarm.
DbRows CurrentAlarm(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex);

}  // namespace AlarmStore
