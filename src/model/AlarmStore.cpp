#include "AlarmStore.h"

#include "DbText.h"
#include "QVADO2.h"

namespace AlarmStore {

namespace {
const QString kLogTrapColumns = QStringLiteral(
    "LogId, TrsIndex, OID, \"Index\", EValue, AlarmState, OccTime, RcvTime, Message, LoginName, HndMessage, "
    "TimeHandel");
const QString kReportColumns =
    QStringLiteral("TrsIndex, AlarmState, OccTime, RcvTime, Message, LoginName, HndMessage, TimeHandel");
}  // namespace

DbRows NewestUnhandledAlarms(int limit) {
  return gADO().Connection().Select(
      QStringLiteral("SELECT %1 FROM LogTrap WHERE IsHandel = 0 ORDER BY LogId DESC LIMIT %2").arg(kLogTrapColumns).arg(limit));
}

DbRows NewestAlarms(int limit) {
  return gADO().Connection().Select(
      QStringLiteral("SELECT %1 FROM LogTrap ORDER BY LogId DESC LIMIT %2").arg(kLogTrapColumns).arg(limit));
}

DbRows CurrentAlarm(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  return gADO().Connection().Select(
      QStringLiteral("SELECT AlarmState, EValue, LogTrapID FROM CrtAlarm WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ?"),
      {DbText(TrsIndex), DbText(MibOid), DbText(MibIndex)});
}

DbRows CurrentAlarmsOf(const QString& TrsIndex) {
  return gADO().Connection().Select(
      QStringLiteral("SELECT TrsIndex, AlarmState, OccTime, NULL AS RcvTime, Message, NULL AS LoginName, "
                     "NULL AS HndMessage, NULL AS TimeHandel FROM CrtAlarm WHERE TrsIndex = ? ORDER BY OccTime"),
      {DbText(TrsIndex)});
}

DbRows NewestAlarmsOf(const QString& TrsIndex, int limit) {
  return gADO().Connection().Select(
      QStringLiteral("SELECT %1 FROM LogTrap WHERE TrsIndex = ? ORDER BY LogId DESC LIMIT ?").arg(kReportColumns),
      {DbText(TrsIndex), limit});
}

DbRows NewestAlarmsOf(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex, int limit) {
  return gADO().Connection().Select(
      QStringLiteral("SELECT %1 FROM LogTrap WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ? ORDER BY LogId DESC LIMIT ?")
          .arg(kReportColumns),
      {DbText(TrsIndex), DbText(MibOid), DbText(MibIndex), limit});
}

int DeleteAlarmsBefore(const QString& before) {
  return gADO().Connection().Execute(QStringLiteral("DELETE FROM LogTrap WHERE OccTime < ?"), {DbText(before)});
}

}  // namespace AlarmStore
