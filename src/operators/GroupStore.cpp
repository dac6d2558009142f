#include "GroupStore.h"

#include "modBasic.h"
#include "modDBOperator.h"

namespace TavrelLib {

QList<GroupRecord> ListGroups() {
  const DbRows rows =
      OpenRecordset(QStringLiteral("SELECT GroupID, GroupName, Description FROM WorkerGroup ORDER BY GroupName"));
  QList<GroupRecord> out;
  for (int r = 0; r < rows.Rows.size(); ++r)
    out << GroupRecord{static_cast<qint32>(FieldValue(rows, r, QStringLiteral("GroupID")).toLongLong()),
                       FieldText(rows, r, QStringLiteral("GroupName")),
                       FieldText(rows, r, QStringLiteral("Description"))};
  return out;
}

std::optional<QString> GroupDescription(qint32 groupId) {
  const DbRows rows = OpenRecordset(QStringLiteral("SELECT Description FROM WorkerGroup WHERE GroupID = ?"), {groupId});
  if (rows.Rows.isEmpty()) return std::nullopt;
  return FieldText(rows, 0, QStringLiteral("Description"));
}

bool GroupNameTaken(const QString& name) {
  return RecordExists(QStringLiteral("WorkerGroup"), QStringLiteral("GroupName"), name);
}

void AddGroup(const QString& name, const QString& description) {
  ExecuteSql(QStringLiteral("INSERT INTO WorkerGroup (GroupName, Description) VALUES (?, ?)"), {name, description});
}

void SetGroupDescription(qint32 groupId, const QString& description) {
  ExecuteSql(QStringLiteral("UPDATE WorkerGroup SET Description = ? WHERE GroupID = ?"), {description, groupId});
}

void RenameGroup(const QString& oldName, const QString& newName) {
  ExecuteSql(QStringLiteral("UPDATE WorkerGroup SET GroupName = ? WHERE GroupName = ?"), {newName, oldName});
}

void DeleteGroup(qint32 groupId) {
  HostTransaction trans;
  ExecuteSql(QStringLiteral("DELETE FROM WorkerGroupToAuth WHERE GroupID = ?"), {groupId});
  ExecuteSql(QStringLiteral("DELETE FROM WorkerToGroup WHERE GroupID = ?"), {groupId});
  ExecuteSql(QStringLiteral("DELETE FROM WorkerGroup WHERE GroupID = ?"), {groupId});
  trans.Commit();
}

QList<int> GroupRights(qint32 groupId) {
  QList<int> out;
  for (const auto& row :
       OpenRecordset(QStringLiteral("SELECT AuthID FROM WorkerGroupToAuth WHERE GroupID = ?"), {groupId}).Rows)
    out << row[0].toInt();
  return out;
}

void StoreGroupRights(qint32 groupId, const QList<std::pair<int, bool>>& rights) {
  HostTransaction trans;
  for (const auto& [authId, held] : rights) {
    const bool had = !OpenRecordset(QStringLiteral("SELECT AuthID FROM WorkerGroupToAuth WHERE GroupID = ? AND AuthID = ?"),
                                    {groupId, authId})
                          .Rows.isEmpty();
    if (held && !had)
      ExecuteSql(QStringLiteral("INSERT INTO WorkerGroupToAuth (GroupID, AuthID) VALUES (?, ?)"), {groupId, authId});
    else if (!held && had)
      ExecuteSql(QStringLiteral("DELETE FROM WorkerGroupToAuth WHERE GroupID = ? AND AuthID = ?"), {groupId, authId});
  }
  trans.Commit();
}

bool WorkerHoldsRight(qint32 workerId, int authId) {
  return !OpenRecordset(
              QStringLiteral("SELECT tab1.GroupID FROM (SELECT WorkerGroupToAuth.GroupID FROM WorkerGroupToAuth "
                             "WHERE AuthID = ?) AS tab1 INNER JOIN (SELECT GroupID FROM WorkerToGroup WHERE "
                             "WorkerID = ?) AS tab2 ON tab1.GroupID = tab2.GroupID LIMIT 1"),
              {QVariant(authId), QVariant(workerId)})
              .Rows.isEmpty();
}

}  // namespace TavrelLib
