#pragma once
// The key of a row of the alarm lists: the LogTrap row's LogId, the device key, the
// OID and the index joined by ",". The same alarm has the same key in both lists.
#include <QString>
#include <QtGlobal>

struct AlarmTag {
  qint32 LogID = 0;
  QString TrsIndex;
  QString OID;
  QString Index;

  QString Key() const;
};

// The key split into its parts; parts after the fourth are ignored. A key of fewer
// than four parts, or whose first part is not a number, raises the invalid-argument
// error to the caller.
AlarmTag SplitAlarmTag(const QString& key);
