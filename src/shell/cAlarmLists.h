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
#include "AlarmTag.h"

#include <QDateTime>
#include <QHash>
#include <QPoint>
#include <functional>
#include <optional>
#include <QObject>
#include <QString>

class QComboBox;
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
  // Both lists' column captions again in the current language; rows and widths stay.
  void RetranslateColumns();
  // The rows' device types named again in the current language.
  void RetranslateRows();

  // AlarmListSink. Nothing for no device or state 1; the unhandled list also takes no
  // registration entries.
  void AddUnhandledAlarmItem(const AlarmListRow& row) override;
  void AddAlarmLogItem(const AlarmListRow& row) override;
  void ShowAlarmRecovered(const QString& key, const QString& time) override;

  // The operator's confirmation (cmdAlarmHandel): every selected unhandled alarm, in
  // list order, is marked handled in LogTrap with the text (one blank when empty) and
  // the login name, leaves the unhandled list, and its log row shows the login, the
  // text as typed and `now`. All or none: a database error leaves every selected alarm
  // unconfirmed and listed, and says so in the status text. Returns how many were
  // confirmed.
  int ConfirmSelected(const QString& text, const QString& loginName,
                      const QDateTime& now = QDateTime::currentDateTime());
  // The ready-made handling texts of AppSet.INI into the combo box, in their order,
  // empty ones skipped; its text is cleared. A count that is no 16-bit number leaves
  // the box as it was.
  static void LoadAlarmHandelMessages(QComboBox* cboAlarmHandel);

  // What the lists' events do beyond them; an unset hook does nothing.
  struct Hooks {
    // Selects the device's node in the tree, which takes the focus.
    std::function<void(const QString& TrsIndex)> LocateTrs;
    // The alarm pop-up menu (mnuLog) at the pointer, in global pixels.
    std::function<void(const QPoint&)> PopupLogMenu;
  };
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  // The events: sorting of the unhandled list by a column (the log has no sort), the
  // double clicks and mnuLogFind locate the selected alarm's device, the right button
  // released over the unhandled list with an alarm selected opens the alarm pop-up.
  void lvAlarm_ColumnClick(int column);
  void lvAlarm_DblClick() { locateSelected(lvAlarm_); }
  void lvAlarm_MouseUp(Qt::MouseButton button, const QPoint& globalAt);
  void lvLogAlarm_DblClick() { locateSelected(lvLogAlarm_); }
  void mnuLogFind_Click() { locateSelected(lvAlarm_); }

  // The unhandled alarm the pop-up's commands act on: the current row when it is
  // selected, else the first selected one; nothing when none is.
  std::optional<AlarmTag> SelectedAlarm() const;

  QTreeWidgetItem* UnhandledRow(const QString& key) const { return find(lvAlarm_, unhandled_, key); }
  QTreeWidgetItem* LogRow(const QString& key) const { return find(lvLogAlarm_, log_, key); }
  // The column of a list by its key ("RcvTime", "LogicID", ...); -1 when none.
  static int Column(const QTreeWidget* list, const QString& key);

 private:
  enum class Kind { Unhandled, Log };
  void locateSelected(const QTreeWidget* list);
  static const QTreeWidgetItem* selectedRow(const QTreeWidget* list);
  void setColumns(QTreeWidget* list, Kind kind);
  // Widens a column to its caption, or to the row's cells (free texts up to their
  // widest, beyond which the cell's tip holds the whole text); columns never narrow.
  static void fitCaption(QTreeWidget* list, int column);
  static void fitCells(QTreeWidget* list, QTreeWidgetItem* item);
  QTreeWidgetItem* addRow(QTreeWidget* list, QHash<QString, QTreeWidgetItem*>& rows, const AlarmListRow& row,
                          Kind kind);
  void track(QTreeWidget* list, QHash<QString, QTreeWidgetItem*>& rows);
  static QTreeWidgetItem* find(const QTreeWidget* list, const QHash<QString, QTreeWidgetItem*>& rows,
                               const QString& key);
  static AlarmListRow rowOf(const QVariantList& values, const QStringList& names);

  QTreeWidget* lvAlarm_;
  QTreeWidget* lvLogAlarm_;
  QHash<QString, QTreeWidgetItem*> unhandled_, log_;
  Hooks hooks_;
  // The context of the connections to the lists, which may outlive this object.
  QObject connections_;
};
