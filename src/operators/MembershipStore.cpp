#include "MembershipStore.h"

#include "modDBOperator.h"

#include <utility>

namespace TavrelLib {

namespace {
void addPairs(const QList<std::pair<qint32, qint32>>& pairs) {
  HostTransaction trans;
  for (const auto& [worker, group] : pairs) {
    const DbRows have = OpenRecordset(
        QStringLiteral("SELECT WorkerID FROM WorkerToGroup WHERE GroupID = ? AND WorkerID = ?"), {group, worker});
    if (have.Rows.isEmpty())
      ExecuteSql(QStringLiteral("INSERT INTO WorkerToGroup (WorkerID, GroupID) VALUES (?, ?)"), {worker, group});
  }
  trans.Commit();
}
}  // namespace

void AddMemberships(qint32 workerId, const QList<qint32>& groupIds) {
  QList<std::pair<qint32, qint32>> pairs;
  for (qint32 g : groupIds) pairs << std::make_pair(workerId, g);
  addPairs(pairs);
}

void AddMembers(qint32 groupId, const QList<qint32>& workerIds) {
  QList<std::pair<qint32, qint32>> pairs;
  for (qint32 w : workerIds) pairs << std::make_pair(w, groupId);
  addPairs(pairs);
}

}  // namespace TavrelLib
