#pragma once
// The device list's contents (lvTrs, a report-mode tree widget) and its caption label
// lblLV: the devices directly below a tree node, or the result of a device search.
// Rows are keyed like the devices' tree nodes; look-ups by key are constant time.
//
// Its mouse and keys: a press makes the row the picked object (gCrtInfo().objDrag),
// the right button opens the row's pop-up menu, a move of 30 twips with the left
// button drags the row's device towards the tree, a double click or Enter opens the
// property window, Backspace goes up one level, Delete deletes the picked node.
#include "DirIdTable.h"
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class cDeviceTree;
class cDirInfo;
class cKeptItem;
class cSubtreeTest;
class cTrsInfo;

class cDeviceList {
 public:
  // Watches the list's mouse and keys from now on.
  cDeviceList(QTreeWidget* lvTrs, QLabel* lblLV);
  ~cDeviceList();
  cDeviceList(const cDeviceList&) = delete;
  cDeviceList& operator=(const cDeviceList&) = delete;

  // What the events do beyond the list; an unset hook does nothing.
  struct Hooks {
    // The pop-up menu of the row's directory node, at the pointer.
    std::function<void(const std::shared_ptr<cDirInfo>&)> PopupMenu;
    // The property window of the row's directory node.
    std::function<void(const std::shared_ptr<cDirInfo>&)> ShowProperty;
    // Backspace: the tree's selected node goes up to its parent when the tree shows
    // and the node has one; false when nothing happened.
    std::function<bool()> GoUp;
    // Delete: the deletion of the picked node, shared with the tree.
    std::function<void()> DeleteSelectedDevice;
    // The map's mouse pointer back to its default.
    std::function<void()> RestoreMapCursor;
    // Drags the row towards the tree (the drop is the tree's); the default runs a
    // QDrag from the list with the directory's icon.
    std::function<void(QTreeWidgetItem*, const std::shared_ptr<cDirInfo>&)> BeginDrag;
    // The tree's node of a key (cDeviceTree::FindNodeByKey), for the path line; without
    // it the line names the node it was listed for.
    std::function<const QTreeWidgetItem*(const QString& key)> FindNode;
  };
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // The events, positions in pixels of the list's viewport.
  void lvTrs_ColumnClick(int column);
  void lvTrs_MouseDown(Qt::MouseButton button, const QPoint& at);
  void lvTrs_MouseMove(Qt::MouseButtons buttons, const QPoint& at);
  void lvTrs_DblClick();
  void lvTrs_KeyDown(int key);
  void lvTrs_KeyUp(int key);

  // Clears the list; the kind "Trs" sets the six device columns.
  void SetListColumns(const QString& kind);
  // The column captions again in the current language; rows and widths stay.
  void RetranslateColumns();
  // The rows' texts again, the device types in the current language.
  void RetranslateRows();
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
  // A row of its own key that stands for no device (the CMTS lists' rows); the
  // duplicate-key error for a key already listed. It goes with the next layout.
  QTreeWidgetItem* AddRow(const QString& key);
  // Removes the row of that key; nothing when none.
  void RemoveRow(const QString& key);
  QTreeWidgetItem* Row(const QString& key) const;
  int RowCount() const;

  // The texts of a device's row, in column order.
  static QStringList RowTexts(const cTrsInfo& trs);

 private:
  QTreeWidgetItem* pickedRow() const;
  // The count line under the list, kept as the way it was made for a language switch.
  // With followsTree the line is made again whenever the tree changes (a node's text,
  // a node added, moved or removed), as long as nothing else has written it since.
  void showCaption(std::function<QString()> caption, bool followsTree = false);
  void watchTree(QTreeWidget* tree);
  void startDrag(QTreeWidgetItem* row, const std::shared_ptr<cDirInfo>& dir);
  // A row of the key, held but not yet in the list; the duplicate-key error as AddRow.
  cKeptItem* newRow(const QString& key);
  // The same for the row of a directory's node, keyed NodeKey(dirId).
  cKeptItem* newNodeRow(qint32 dirId);
  [[noreturn]] static void duplicateKey(const QString& key);
  // The device's row when its node `own` (DirInfo) lies in the tested subtree and IsHe
  // equals heOnly.
  void addIfBelow(const cTrsInfo& trs, const cDirInfo* own, cSubtreeTest& below, bool heOnly);
  // The row of a device whose node (DirInfo) the caller holds, null for none.
  void addDeviceRow(const cTrsInfo& trs, const cDirInfo* own);
  void fillRow(cKeptItem& row, const cTrsInfo& trs, const cDirInfo* own);
  // Runs the adding of many rows: they are filled before they enter the list, and
  // enter it together, which spares the list's model a signal for every cell.
  void addRowsTogether(const std::function<void()>& add);

  QTreeWidget* lv_;
  QLabel* label_;
  std::function<QString()> caption_;
  bool captionFollowsTree_ = false;
  QString shownCaption_;
  QTreeWidget* watched_ = nullptr;
  std::unique_ptr<QObject> treeEvents_;
  // The rows keyed NodeKey(DirID) by the number, the others by their keys: a search
  // over a large network adds tens of thousands of node rows, and their keys' hash
  // was no longer in the cache from one row to the next.
  DirIdMap<cKeptItem> nodeRows_;
  QHash<QString, cKeptItem*> rows_;
  Hooks hooks_;
  // The row selected when a key went down in the list, until the key comes up.
  QTreeWidgetItem* keyDownRow_ = nullptr;
  QPoint lastMove_{-1, -1};
  bool dragging_ = false;
  // The rows addRowsTogether is gathering; null otherwise.
  QList<QTreeWidgetItem*>* gathered_ = nullptr;
  std::unique_ptr<QObject> events_;
};
