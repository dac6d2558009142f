#include "AlarmStore.h"

#include "DbText.h"
#include "QVADO2.h"

namespace AlarmStore {

namespace {
const QString kLogTrapColumns = QStringLiteral(
    "LogId, TrsIndex, OID, \"Index\", EValue, AlarmState, OccTime, RcvTime, Message, LoginName, HndMessage, "
    "TimeHandel");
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

}  // namespace AlarmStore
