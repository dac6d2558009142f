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

void RemoveMembership(qint32 workerId, qint32 groupId) {
  ExecuteSql(QStringLiteral("DELETE FROM WorkerToGroup WHERE GroupID = ? AND WorkerID = ?"), {groupId, workerId});
}

QList<WorkerRecord> GroupMembers(qint32 groupId) {
  const DbRows rows = OpenRecordset(QStringLiteral("SELECT W.WorkerID, W.LoginName FROM WorkerToGroup T INNER JOIN "
                                                   "WorkerInfo W ON T.WorkerID = W.WorkerID WHERE T.GroupID = ? "
                                                   "ORDER BY W.LoginName"),
                                    {groupId});
  QList<WorkerRecord> out;
  for (int r = 0; r < rows.Rows.size(); ++r) {
    WorkerRecord w;
    w.Id = static_cast<qint32>(FieldValue(rows, r, QStringLiteral("WorkerID")).toLongLong());
    w.LoginName = FieldText(rows, r, QStringLiteral("LoginName"));
    out << w;
  }
  return out;
}

QList<GroupRecord> WorkerGroups(qint32 workerId) {
  const DbRows rows = OpenRecordset(QStringLiteral("SELECT G.GroupID, G.GroupName FROM WorkerToGroup T INNER JOIN "
                                                   "WorkerGroup G ON T.GroupID = G.GroupID WHERE T.WorkerID = ? "
                                                   "ORDER BY G.GroupName"),
                                    {workerId});
  QList<GroupRecord> out;
  for (int r = 0; r < rows.Rows.size(); ++r)
    out << GroupRecord{static_cast<qint32>(FieldValue(rows, r, QStringLiteral("GroupID")).toLongLong()),
                       FieldText(rows, r, QStringLiteral("GroupName")), QString()};
  return out;
}

}  // namespace TavrelLib
