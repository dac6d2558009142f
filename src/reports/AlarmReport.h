#pragma once
// The rows of the alarm and count reports: a device's current alarms, its alarm
// history or one parameter's, each row as the report shows it, and the device counts
// of every head-end. The window draws them as they come.
#include <QString>
#include <QVector>

namespace AlarmReport {

enum class Kind { CurrentAlarms, ParameterHistory, DeviceHistory };

// The reports' limits: the newest alarms of one parameter, of one device.
constexpr int kParameterLimit = 1000;
constexpr int kDeviceLimit = 10000;

struct AlarmRow {
  QString TrsIndex;
  QString Icon;     // TrapOidKey of the alarm state
  QString Ip;       // the item text
  QString Mac;
  QString OccTime;  // "yyyy-mm-dd HH:nn:ss"
  QString RcvTime;  // the device history's only
  QString Message;
  QString LoginName;
  QString HndMessage;
  QString TimeHandel;  // empty when not handled
};

// The report's rows in the order shown, top first: each record of the query goes on
// top of the ones before. The current alarms and a parameter's history show the
// newest at the top, a device's history its newest 10,000 with the newest at the
// bottom. Records of devices no longer in the model are left out. Raises the
// database's error.
QVector<AlarmRow> AlarmRows(Kind kind, const QString& TrsIndex, const QString& OID = QString(),
                            const QString& Index = QString());

// A stored time as the reports show it ("yyyy-mm-dd HH:nn:ss"); empty for none.
QString TimeText(const QVariant& stored);

// One head-end's row of the count report and its six counters.
struct HeadEndCount {
  QString TrsIndex;  // the head-end device's key (its row key is "T" and the key)
  QString Ip;
  QString Icon;  // its tree node's icon; empty when it has none
  QString Type;
  QString LogicID;
  int Count = 0, Online = 0, Normal = 0, Alarm = 0, Offline = 0, RegFail = 0;
};

// Every device whose type is of the head-end level, in the model's order, with the
// devices behind it counted: each adds to Count, to Online or Offline, an online one
// to Normal (NeStatus 0) or Alarm (2 or 4), and one still to register or paused
// (DownFlag not 0) to RegFail. A device whose head-end has no row is not counted.
QVector<HeadEndCount> CountDevicesPerHeadEnd();

}  // namespace AlarmReport
