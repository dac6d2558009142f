#pragma once
// The main window's two alarm lists: the unhandled alarms (lvAlarm) and the alarm log
// (lvLogAlarm), report-mode tree widgets. They are filled once from LogTrap when the
// window starts (the newest 5000 unconfirmed alarms, the newest 200 of all), then by the
// alarm recording, for which this object is the installed AlarmListSink while it lives.
// New rows go to the top; the log keeps its newest 200 rows.
//
// A row's key (kListItemKeyRole) is its alarm's key (AlarmTag), its state is the item's
// kAlarmStateRole, its icon the state's TrapOidKey picture. Rows may be removed by
// others (the operator's confirmation); the look-up by key notices that.
#include "AlarmListSink.h"

#include <QHash>
#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

class cAlarmLists : public AlarmListSink {
 public:
  static constexpr int kAlarmStateRole = Qt::UserRole + 1;
  static constexpr int kColumnKeyRole = Qt::UserRole + 1;  // on the header item
  static constexpr int kLogRows = 200;
  static constexpr int kUnhandledLoadRows = 5000;

  // Installs itself in the current station context.
  cAlarmLists(QTreeWidget* lvAlarm, QTreeWidget* lvLogAlarm);
  ~cAlarmLists() override;
  cAlarmLists(const cAlarmLists&) = delete;
  cAlarmLists& operator=(const cAlarmLists&) = delete;

  // Columns and rows from the database; a failing read leaves the list with its columns.
  void LoadUnhandledAlarms();
  void LoadAlarmLog();

  // AlarmListSink. Nothing for no device or state 1; the unhandled list also takes no
  // registration entries.
  void AddUnhandledAlarmItem(const AlarmListRow& row) override;
  void AddAlarmLogItem(const AlarmListRow& row) override;
  void ShowAlarmRecovered(const QString& key, const QString& time) override;

  QTreeWidgetItem* UnhandledRow(const QString& key) const { return find(lvAlarm_, unhandled_, key); }
  QTreeWidgetItem* LogRow(const QString& key) const { return find(lvLogAlarm_, log_, key); }
  // The column of a list by its key ("RcvTime", "LogicID", ...); -1 when none.
  static int Column(const QTreeWidget* list, const QString& key);

 private:
  enum class Kind { Unhandled, Log };
  void setColumns(QTreeWidget* list, Kind kind);
  QTreeWidgetItem* addRow(QTreeWidget* list, QHash<QString, QTreeWidgetItem*>& rows, const AlarmListRow& row,
                          Kind kind);
  void track(QTreeWidget* list, QHash<QString, QTreeWidgetItem*>& rows);
  static QTreeWidgetItem* find(const QTreeWidget* list, const QHash<QString, QTreeWidgetItem*>& rows,
                               const QString& key);
  static AlarmListRow rowOf(const QVariantList& values, const QStringList& names);

  QTreeWidget* lvAlarm_;
  QTreeWidget* lvLogAlarm_;
  QHash<QString, QTreeWidgetItem*> unhandled_, log_;
  // The context of the connections to the lists, which may outlive this object.
  QObject connections_;
};
