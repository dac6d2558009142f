#pragma once
// The device list's contents (lvTrs, a report-mode tree widget) and its caption label
// lblLV: the devices directly below a tree node, or the result of a device search.
// Rows are keyed like the devices' tree nodes; look-ups by key are constant time.
#include <QHash>
#include <QString>
#include <memory>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class cDeviceTree;
class cDirInfo;
class cTrsInfo;

class cDeviceList {
 public:
  cDeviceList(QTreeWidget* lvTrs, QLabel* lblLV) : lv_(lvTrs), label_(lblLV) {}

  // Clears the list; the kind "Trs" sets the six device columns.
  void SetListColumns(const QString& kind);
  // The devices directly below the node; sub-directories are not listed.
  void ShowDirTransponders(const QTreeWidgetItem* node);
  void SearchTransponders(const QString& keyText, const QString& nameText, const std::shared_ptr<cDirInfo>& dir,
                          bool allStates, bool heOnly, bool stateFilter, qint32 stateValue, bool stateMatch);
  // Adds the device's row when it lies at or below the directory and IsHe equals heOnly.
  void AddTrsListItem(const std::shared_ptr<cTrsInfo>& trs, const std::shared_ptr<cDirInfo>& dir, bool heOnly);

  // A device's row: add (a device already listed raises the duplicate-key error),
  // refill when listed, test.
  void Add1Item2lvTrs(const cTrsInfo& trs);
  void ReflashlvItem(const cTrsInfo& trs);
  bool IsInLvTrs(const cTrsInfo& trs) const;
  // Removes the row of that key; nothing when none.
  void RemoveRow(const QString& key);
  QTreeWidgetItem* Row(const QString& key) const { return rows_.value(key); }
  int RowCount() const;

  // The texts of a device's row, in column order.
  static QStringList RowTexts(const cTrsInfo& trs);

 private:
  QTreeWidget* lv_;
  QLabel* label_;
  QHash<QString, QTreeWidgetItem*> rows_;
};
