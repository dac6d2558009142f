#include "LogPurge.h"

#include "AlarmStore.h"
#include "DeviceStore.h"
#include "QVADO2.h"

namespace LogPurge {

QString CutOff(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

void Purge(bool inspectionHistory, bool alarmHistory, const QDate& before) {
  if (!inspectionHistory && !alarmHistory) return;
  const QString cutOff = CutOff(before);
  DbConnection& db = gADO().Connection();
  db.BeginTrans();
  try {
    if (inspectionHistory) DeviceStore::DeleteHistoryBefore(cutOff);
    if (alarmHistory) AlarmStore::DeleteAlarmsBefore(cutOff);
    db.CommitTrans();
  } catch (...) {
    try {
      db.RollbackTrans();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace LogPurge
