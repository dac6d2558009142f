#pragma once
// Which operators belong to which groups. The pickers' choices are stored each pair
// once, all in one transaction.
#include "GroupStore.h"
#include "WorkerStore.h"

#include <QList>

namespace TavrelLib {

void AddMemberships(qint32 workerId, const QList<qint32>& groupIds);
void AddMembers(qint32 groupId, const QList<qint32>& workerIds);
void RemoveMembership(qint32 workerId, qint32 groupId);

// A group's members by login name (their Id and LoginName read).
QList<WorkerRecord> GroupMembers(qint32 groupId);
// An operator's groups by name (their Id and Name read).
QList<GroupRecord> WorkerGroups(qint32 workerId);

}  // namespace TavrelLib
