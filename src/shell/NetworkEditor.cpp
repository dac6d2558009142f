#include "NetworkEditor.h"

#include "AlarmTag.h"
#include "DeviceBehaviour.h"
#include "RaisedError.h"
#include "cCrtInfo.h"
#include "cDba.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cRsDir.h"
#include "cStationOptions.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modErr.h"
#include "modHeRoutes.h"
#include "modListView.h"
#include "modlanguage.h"

#include <QDateTime>
#include <QTreeWidget>
#include <vector>

VELTRIM_LANG_SECTION("modFrmMain")

NetworkEditor::NetworkEditor(cDeviceTree& tree, cDeviceList& list, QTreeWidget* lvAlarm, DeviceBehaviour& devices)
    : tree_(tree), list_(list), lvAlarm_(lvAlarm), devices_(devices) {}

std::shared_ptr<cTrsInfo> NetworkEditor::newDevice(qint32 parentDirId, qint32 kind, const QString& key) {
  const auto dir = cRsDir::DirAddNew(parentDirId, kind, key);
  auto trs = gTrsInfos().Add(key);
  trs->TrsIndex = key;
  trs->DirID = dir->DirID;
  return trs;
}

void NetworkEditor::AddHeadEndDevice(qint32 parentDirId, const QString& heKey, qint32 typeId) {
  auto trs = newDevice(parentDirId, cDirInfo::kSmartHeadEnd, heKey);
  trs->TypeID = typeId;
  trs->SysName = LangText(5) + QString::number(trs->DirID);
  trs->VerName.clear();
  trs->DownFlag = cTrsInfo::kRegistered;
  trs->CommunityRead = gStationOptions().ReadCommunity();
  trs->CommunityWrite = gStationOptions().WriteCommunity();
  trs->LocalAddress = heKey;
  trs->isOnline = true;
  gDba().TrsSaveNew(*trs);
  const auto he = gHEInfos().Add(heKey);
  he->Segment = QStringLiteral("0");
  he->DefaultGateway = QStringLiteral(" ");
  he->TrapIP = QStringLiteral(" ");
  he->SaveNew();
  devices_.UpdateFace(*trs);
}

void NetworkEditor::AddHeProxyDevice(qint32 parentDirId, const QString& heKey, qint32 typeId) {
  auto trs = newDevice(parentDirId, cDirInfo::kProxyHeadEnd, heKey);
  trs->TypeID = typeId;
  trs->SysName = LangText(5) + QString::number(trs->DirID);
  trs->SerialNo = LangText(4) + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  trs->DownFlag = cTrsInfo::kRegistered;
  trs->CommunityRead = gStationOptions().ReadCommunity();
  trs->CommunityWrite = gStationOptions().WriteCommunity();
  trs->LocalAddress = heKey;
  gDba().TrsSaveNew(*trs);
  const auto he = gHEInfos().Add(heKey);
  const QString blank = QStringLiteral(" ");
  he->HEMask = he->Segment = he->LocalMask = he->DefaultGateway = he->TrapIP = blank;
  he->Version = LangText(6);
  he->SaveNew();
  devices_.UpdateFace(*trs);
}

std::shared_ptr<cTrsInfo> NetworkEditor::AddIpTransponder(qint32 parentDirId, const QString& key,
                                                          const QString& communityRead,
                                                          const QString& communityWrite) {
  auto trs = newDevice(parentDirId, cDirInfo::kDevice, key);
  trs->HEIP.clear();
  trs->TypeID = 1;
  trs->MacAddress.clear();
  trs->SetIpAddress(key);
  trs->DownFlag = cTrsInfo::kRegPending;
  trs->CommunityRead = communityRead;
  trs->CommunityWrite = communityWrite;
  trs->LocalAddress = key;
  trs->isOnline = true;
  gDba().TrsSaveNew(*trs);
  devices_.UpdateFace(*trs);
  return trs;
}

std::shared_ptr<cTrsInfo> NetworkEditor::GetOrCreateTrs(const QString& key, const QString& heKey, const QString& mac,
                                                        const QString& address) {
  const auto he = gTrsInfos().Item(heKey);
  if (!he)
    throw RaisedError(kErrInvalidArgument, QStringLiteral("GetOrCreateTrs"),
                      QStringLiteral("No device record of the head-end ") + heKey);
  auto trs = newDevice(he->DirID, cDirInfo::kDevice, key);
  trs->HEIP = heKey;
  trs->TypeID = 1;
  trs->MacAddress = mac;
  trs->SetIpAddress(address);
  trs->DownFlag = cTrsInfo::kRegPending;
  trs->CommunityRead = mac;
  trs->CommunityWrite = mac;
  trs->LocalAddress = address;
  trs->isOnline = true;
  gDba().TrsSaveNew(*trs);
  return trs;
}

void NetworkEditor::DeleteNodeTree(QTreeWidgetItem* node) {
  if (!node || !node->parent()) return;  // roots are never deleted
  try {
    deleteSubtree(node);
  } catch (...) {
    ShowErrDescription();
  }
}

void NetworkEditor::deleteSubtree(QTreeWidgetItem* node) {
  while (node->childCount() > 0) {
    QTreeWidgetItem* first = node->child(0);
    deleteSubtree(first);
    // A child that stays would be met again for ever.
    if (node->childCount() > 0 && node->child(0) == first)
      throw RaisedError(kErrInvalidArgument, QStringLiteral("DeleteNodeTree"),
                        QStringLiteral("Node not deleted: ") + KeyOf(first));
  }
  DeleteDirectory(cRsDir::Node2Dir(KeyOf(node)), node);
}

void NetworkEditor::DeleteDirectory(const std::shared_ptr<cDirInfo>& dir, QTreeWidgetItem* node) {
  if (!dir) {
    // A node without a directory has nothing stored: only the node goes.
    if (gCrtInfo().objDrag == DragObject(node)) gCrtInfo().objDrag = std::monostate{};
    delete node;
    return;
  }
  const auto trs = dir->IncludedTrs();
  // The rows first, in one transaction: nothing of the node changes when they stay.
  gDba().DirTrsSaveDel(dir->DirID, trs ? trs->TrsIndex : QString());
  if (trs) {
    list_.RemoveRow(NodeKey(trs->DirID));
    if (const auto he = trs->ToHEInfo()) {
      try {
        RouteDelete(*he);
      } catch (...) {
        // A route that cannot be deleted is the system's; the head-end goes anyway.
      }
      gHEInfos().Remove(he->HEIP);
    }
    DeviceBehaviour::RegPause(*trs);
    RemoveAlarmRows(trs->TrsIndex);
    gTrsInfos().Remove(trs->TrsIndex);
  }
  if (QTreeWidgetItem* own = tree_.GetNodeByDirId(dir->DirID)) {
    // objDrag never points at a deleted item.
    std::vector<QTreeWidgetItem*> stack{own};
    while (!stack.empty()) {
      QTreeWidgetItem* n = stack.back();
      stack.pop_back();
      if (gCrtInfo().objDrag == DragObject(n)) gCrtInfo().objDrag = std::monostate{};
      for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
    }
  }
  tree_.RemoveNode(dir->DirID);
  gDirInfos().Remove(dir->DirID);
}

void NetworkEditor::DeleteTrsAlarms(const QString& TrsIndex) {
  gDba().LogTrsSaveDel(TrsIndex);
  RemoveAlarmRows(TrsIndex);
}

void NetworkEditor::RemoveAlarmRows(const QString& TrsIndex) {
  if (!lvAlarm_) return;
  std::vector<QTreeWidgetItem*> rows;
  for (int i = 0; i < lvAlarm_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = lvAlarm_->topLevelItem(i);
    try {
      if (SplitAlarmTag(row->data(0, kListItemKeyRole).toString()).TrsIndex == TrsIndex) rows.push_back(row);
    } catch (const RaisedError&) {
      // A row whose key names no alarm belongs to no device.
    }
  }
  for (QTreeWidgetItem* row : rows) {
    if (gCrtInfo().objDrag == DragObject(row)) gCrtInfo().objDrag = std::monostate{};
    delete row;
  }
}
