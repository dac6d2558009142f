#pragma once
// Adding head-ends and devices and deleting directory nodes with everything below them:
// the model records, their database rows, the tree nodes, list rows and alarm rows. The
// commands that call these ask the operator first; these ask nothing.
//
// A node is deleted in one database transaction with its device's rows, and taken out of
// the model and the windows only once that is committed: a failure leaves that node and
// its device whole, and the deletion of a subtree stops there with the error shown.
#include <QString>
#include <QtGlobal>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class DeviceBehaviour;
class cDeviceList;
class cDeviceTree;
class cDirInfo;
class cTrsInfo;

class NetworkEditor {
 public:
  NetworkEditor(cDeviceTree& tree, cDeviceList& list, QTreeWidget* lvAlarm, DeviceBehaviour& devices);
  // The unhandled-alarm list whose rows of a deleted device go with it.
  void SetAlarmList(QTreeWidget* lvAlarm) { lvAlarm_ = lvAlarm; }

  // A smart head-end (node kind 4) or a proxy head-end (kind 5) below the node, with its
  // own device and head-end record; drawn.
  void AddHeadEndDevice(qint32 parentDirId, const QString& heKey, qint32 typeId);
  void AddHeProxyDevice(qint32 parentDirId, const QString& heKey, qint32 typeId);
  // An IP transponder below the node, to be registered; drawn.
  std::shared_ptr<cTrsInfo> AddIpTransponder(qint32 parentDirId, const QString& key, const QString& communityRead,
                                             const QString& communityWrite);
  // A transponder listed by a head-end, below the head-end's own node; the caller draws
  // it. A head-end without its own device record is refused (a raised error).
  std::shared_ptr<cTrsInfo> GetOrCreateTrs(const QString& key, const QString& heKey, const QString& mac,
                                           const QString& address);

  // The node and everything below it, deepest first; a root is never deleted. An error
  // stops the deletion and is shown; what was deleted stays deleted.
  void DeleteNodeTree(QTreeWidgetItem* node);
  // The device's LogTrap and CrtAlarm rows and its rows of the unhandled-alarm list.
  void DeleteTrsAlarms(const QString& TrsIndex);

 private:
  void deleteSubtree(QTreeWidgetItem* node);
  void DeleteDirectory(const std::shared_ptr<cDirInfo>& dir, QTreeWidgetItem* node);
  void RemoveAlarmRows(const QString& TrsIndex);
  std::shared_ptr<cTrsInfo> newDevice(qint32 parentDirId, qint32 kind, const QString& key);

  cDeviceTree& tree_;
  cDeviceList& list_;
  QTreeWidget* lvAlarm_;
  DeviceBehaviour& devices_;
};
