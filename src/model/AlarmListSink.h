#pragma once
// What the alarm recording asks of the main window's two alarm lists (the unhandled
// alarms and the alarm log). A station service the lists install; with none installed
// the alarms are recorded in the database only.
#include "StationContext.h"

#include <QString>
#include <QtGlobal>

// One alarm as both lists show it. Times are "yyyy-MM-dd HH:mm:ss" or empty.
struct AlarmListRow {
  qint32 LogId = 0;
  QString TrsIndex;
  QString OID;
  QString Index;
  QString EValue;
  qint16 AlarmState = 0;
  QString OccTime;
  QString Message;
  QString RcvTime;
  QString LoginName;
  QString HndMessage;
  QString TimeHandel;
};

class AlarmListSink : public StationService {
 public:
  // A new row at the top of each list; the lists apply their own exclusions.
  virtual void AddUnhandledAlarmItem(const AlarmListRow& row) = 0;
  virtual void AddAlarmLogItem(const AlarmListRow& row) = 0;
  // The alarm of the key has recovered at the time: when the unhandled list holds
  // its row, that row and the log's row show the time; otherwise neither is touched.
  virtual void ShowAlarmRecovered(const QString& key, const QString& time) = 0;
};
