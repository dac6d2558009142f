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

// The columns the alarm reports show: TrsIndex, AlarmState, OccTime, RcvTime,
// Message, LoginName, HndMessage, TimeHandel. The current alarms have no receive or
// handling columns: those come back null.
// The device's current alarms, by occurrence time.
DbRows CurrentAlarmsOf(const QString& TrsIndex);
// The device's newest `limit` alarms, newest first.
DbRows NewestAlarmsOf(const QString& TrsIndex, int limit);
// The parameter's newest `limit` alarms, newest first.
DbRows NewestAlarmsOf(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex, int limit);

// Deletes the alarms that occurred before `before` (a stored time text); the current
// alarms stay. The rows deleted.
int DeleteAlarmsBefore(const QString& before);

}  // namespace AlarmStore
