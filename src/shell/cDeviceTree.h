#pragma once
// The device tree's contents: one node per directory node of the model, keyed "D" and
// the DirID (NodeKeys.h), built from gDirInfos without a window. Look-ups by key are
// constant time.
#include "DirIdTable.h"
#include "NodeKeys.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class cDirInfo;
class cTrsInfo;

class cDeviceTree {
 public:
  explicit cDeviceTree(QTreeWidget* tvTrs) : tv_(tvTrs) {}

  // Progress of LoadTree: the caption, the maximum and the count so far.
  using Progress = std::function<void(const QString& caption, int max, int value)>;
  // Builds the whole tree: every node first, then every node's text and picture.
  void LoadTree(const Progress& progress = {});
  // Adds the node of the directory, its missing ancestors first. A parent chain that
  // comes back to itself ends where it closes: that node becomes a root, and the loop
  // is logged.
  void AddDirNodeAndParents(const std::shared_ptr<cDirInfo>& dir);
  // Sets the node's text and picture from its directory (and device).
  void UpdateDirFace(const cDirInfo& dir);
  // A node for the directory at the top level, without text or picture; nothing when
  // it has one.
  void AddTopNode(const cDirInfo& dir);
  // Moves the directory's node below its parent's node when it is elsewhere, then
  // sorts the children of the parent it is under.
  void PlaceBelowParent(const cDirInfo& dir);
  // Removes the directory's node with whatever lies below it.
  void RemoveNode(qint32 dirId);
  // Every node's text and picture again, the devices among their siblings in text
  // order (after the node-text options changed).
  void RedrawFaces(const Progress& progress = {});
  void Clear();

  QTreeWidgetItem* GetNodeByDirId(qint32 dirId) const { return nodes_.Value(dirId); }
  // Nothing for a key that is not a node's key (NodeKey) exactly.
  QTreeWidgetItem* FindNodeByKey(const QString& key) const;

  QTreeWidget* Tree() const { return tv_; }

 private:
  QTreeWidgetItem* AddNode(const cDirInfo& dir, QTreeWidgetItem* parent);
  // AddDirNodeAndParents; the directory's node, found or added.
  QTreeWidgetItem* addDirNodeAndParents(const cDirInfo& dir);
  // The node's text and picture; true for a device's node. `known`: a device that may
  // be the node's, or null.
  static bool drawFace(QTreeWidgetItem& node, const cDirInfo& dir, const cTrsInfo* known = nullptr);
  static void sortDevices(const QSet<QTreeWidgetItem*>& parents);

  QTreeWidget* tv_;
  // By DirID: the fill looks every node up several times, and a number is cheaper to
  // make and to find than its key.
  DirIdMap<QTreeWidgetItem> nodes_;
  // The roots LoadTree gathers while it builds the tree outside the view; null otherwise.
  QList<QTreeWidgetItem*>* roots_ = nullptr;
};

// The text of a device's node: "[address]" (a head-end's own device when showHeIp,
// another device when showIp and it has an address), "[MAC]" when showMac and it has
// one, a blank, then the SysName, or the LogicID when the name sorts before "."; no
// blank when the name is blank.
QString TrsNodeText(const cTrsInfo& trs, bool showMac, bool showIp, bool showHeIp);
// Puts the children of a node outside a view in the order a view's sort by their
// first column gives (every child a node that cDeviceTree made).
void SortChildrenByText(QTreeWidgetItem& parent);
