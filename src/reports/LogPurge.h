#pragma once
// The purge of old history: the inspection history (LogVariable), the alarm history
// (LogTrap) or both, of the rows stored before the start of a chosen day. Both deletes
// run in one transaction, the inspection history first, so a failure deletes nothing;
// the current alarms (CrtAlarm) are never touched.
#include <QDate>
#include <QString>

namespace LogPurge {

// The first time text that stays: the day's midnight, as the schema stores times.
QString CutOff(const QDate& day);

// Runs the chosen deletes on the network database; raises the database's error after
// rolling back. Nothing chosen runs nothing.
void Purge(bool inspectionHistory, bool alarmHistory, const QDate& before);

}  // namespace LogPurge
