#pragma once
// Stores memberships the pickers chose: each pair once, all in one transaction.
#include <QList>

namespace TavrelLib {

void AddMemberships(qint32 workerId, const QList<qint32>& groupIds);
void AddMembers(qint32 groupId, const QList<qint32>& workerIds);

}  // namespace TavrelLib
