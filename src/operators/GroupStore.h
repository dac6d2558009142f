#pragma once
// The operator groups' rows and the rights they hold.
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace TavrelLib {

struct GroupRecord {
  qint32 Id = 0;
  QString Name;
  QString Description;
};

// Every group, by name.
QList<GroupRecord> ListGroups();
// Nothing when the group is gone.
std::optional<QString> GroupDescription(qint32 groupId);
// Names compare without regard to letter case.
bool GroupNameTaken(const QString& name);
void AddGroup(const QString& name, const QString& description);
void SetGroupDescription(qint32 groupId, const QString& description);
void RenameGroup(const QString& oldName, const QString& newName);
// The group with its rights and memberships, in one transaction.
void DeleteGroup(qint32 groupId);

// The rights the group holds, registered or not.
QList<int> GroupRights(qint32 groupId);
// Each listed right held (true) or not; the rights not listed stay. One transaction.
void StoreGroupRights(qint32 groupId, const QList<std::pair<int, bool>>& rights);
// True when one of the operator's groups holds the right.
bool WorkerHoldsRight(qint32 workerId, int authId);

}  // namespace TavrelLib
