#include "cDeviceTree.h"

#include "RaisedError.h"
#include "cDeviceIcons.h"
#include "cDirInfo.h"
#include "DirIdTable.h"
#include "cDirInfos.h"
#include "cKeptItem.h"
#include "cRsDir.h"
#include "cStationOptions.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modErr.h"
#include "modListView.h"
#include "modlanguage.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QTreeWidget>
#include <algorithm>
#include <limits>
#include <vector>

VELTRIM_LANG_SECTION("modFrmMain")

void cDeviceTree::Clear() {
  nodes_.Clear();
  tv_->clear();
}

QTreeWidgetItem* cDeviceTree::FindNodeByKey(const QString& key) const {
  bool ok = false;
  const qint32 id = key.sliced(std::min<qsizetype>(1, key.size())).toInt(&ok);
  return ok && key == NodeKey(id) ? nodes_.Value(id) : nullptr;
}

QTreeWidgetItem* cDeviceTree::AddNode(const cDirInfo& dir, QTreeWidgetItem* parent) {
  auto* item = new cKeptItem;
  item->SetNodeKey(dir.DirID);
  if (parent)
    parent->addChild(item);
  else if (roots_)
    roots_->append(item);
  else
    tv_->addTopLevelItem(item);
  nodes_.Insert(dir.DirID, item);
  return item;
}

void cDeviceTree::AddDirNodeAndParents(const std::shared_ptr<cDirInfo>& dir) {
  if (dir) addDirNodeAndParents(*dir);
}

QTreeWidgetItem* cDeviceTree::addDirNodeAndParents(const cDirInfo& dir) {
  if (QTreeWidgetItem* node = GetNodeByDirId(dir.DirID)) return node;
  // The usual case, a node whose loaded parent is in the tree already, costs no walk.
  if (dir.ParentID != 0 && dir.ParentID != dir.DirID && gDirInfos().Find(dir.ParentID)) {
    if (QTreeWidgetItem* under = GetNodeByDirId(dir.ParentID)) return AddNode(dir, under);
  }
  const auto parent = dir.ParentDir();
  if (!parent) return AddNode(dir, nullptr);
  // Walk up to a node that exists or a root; the chain is then added top down.
  std::vector<std::shared_ptr<cDirInfo>> chain;
  QSet<qint32> met{dir.DirID};
  QTreeWidgetItem* top = nullptr;
  for (auto p = parent; p; p = p->ParentDir()) {
    if ((top = GetNodeByDirId(p->DirID))) break;
    if (met.contains(p->DirID)) {
      // A fault of the stored tree the station lives with, recorded where faults are.
      LogError(QStringLiteral("cDeviceTree.LoadTree"), kErrInvalidArgument,
               QStringLiteral("Directory %1: its parents lead back to directory %2; %3 is shown as a root")
                   .arg(dir.DirID)
                   .arg(p->DirID)
                   .arg(chain.empty() ? dir.DirID : chain.back()->DirID));
      break;
    }
    met.insert(p->DirID);
    chain.push_back(p);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) top = AddNode(**it, top);
  return AddNode(dir, top);
}

void cDeviceTree::UpdateDirFace(const cDirInfo& dir) {
  if (QTreeWidgetItem* node = GetNodeByDirId(dir.DirID)) drawFace(*node, dir);
}

bool cDeviceTree::drawFace(QTreeWidgetItem& node, const cDirInfo& dir, const cTrsInfo* known) {
  // The node's device (IncludedTrs), read only while the face is drawn: `known` when it
  // is the device of that key as spelled, which is what the look-up would find.
  const cTrsInfo* trs = known && known->TrsIndex == dir.DirName ? known : gTrsInfos().Find(dir.DirName);
  QString text;
  if (trs) {
    const cStationOptions& o = gStationOptions();
    text = TrsNodeText(*trs, o.ShowTrsMacAddress(), o.ShowTrsIPAddress(), o.ShowHEIPAddress());
  } else {
    text = cRsDir::GetDirDspString(dir);
  }
  const QIcon icon = gDeviceIcons().Icon16(dir.GetDirIconName(trs));
  // Every node of the tree is made by AddNode.
  auto& kept = static_cast<cKeptItem&>(node);
  kept.SetText(std::move(text));
  kept.SetIcon(icon);
  return trs != nullptr;
}

void cDeviceTree::AddTopNode(const cDirInfo& dir) {
  if (!GetNodeByDirId(dir.DirID)) AddNode(dir, nullptr);
}

void cDeviceTree::PlaceBelowParent(const cDirInfo& dir) {
  QTreeWidgetItem* node = GetNodeByDirId(dir.DirID);
  if (!node) return;
  QTreeWidgetItem* parent = dir.ParentDir() ? GetNodeByDirId(dir.ParentID) : nullptr;
  if (parent && node->parent() != parent) {
    // A node never goes below itself: the move would lose the subtree.
    for (QTreeWidgetItem* p = parent; p; p = p->parent())
      if (p == node) return;
    const bool selected = tv_->currentItem() == node;
    QTreeWidgetItem* from = node->parent();
    if (from)
      from->removeChild(node);
    else
      tv_->takeTopLevelItem(tv_->indexOfTopLevelItem(node));
    parent->addChild(node);
    if (selected) tv_->setCurrentItem(node);
  }
  if (node->parent()) node->parent()->sortChildren(0, Qt::AscendingOrder);
}

void cDeviceTree::RemoveNode(qint32 dirId) {
  QTreeWidgetItem* node = GetNodeByDirId(dirId);
  if (!node) return;
  // The node's subtree leaves the look-up with it.
  std::vector<QTreeWidgetItem*> stack{node};
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    nodes_.Remove(GetDirIdByNode(n));
    for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
  }
  delete node;
}

void cDeviceTree::LoadTree(const Progress& progress) {
  Clear();
  // The directories as they are now; a progress report may run events that change
  // them, so it gets them held. Without one, nothing else runs during the fill, and
  // holding each of them would touch every record twice more.
  std::vector<std::shared_ptr<cDirInfo>> held;
  if (progress) held = gDirInfos().Snapshot();
  std::vector<const cDirInfo*> dirs;
  dirs.reserve(static_cast<size_t>(gDirInfos().Count()));
  if (progress)
    for (const auto& d : held) dirs.push_back(d.get());
  else
    for (const auto& d : gDirInfos()) dirs.push_back(d.get());
  const int max = static_cast<int>(dirs.size());
  // Each directory's node as the first pass placed it: the second draws it without
  // looking it up again.
  std::vector<QTreeWidgetItem*> placed;
  placed.reserve(dirs.size());
  // The tree is built, texts and pictures too, before it enters the view: the view's
  // model then signals once, not for every node and cell.
  QList<QTreeWidgetItem*> roots;
  roots_ = &roots;
  {
    const auto enter = qScopeGuard([&] {
      roots_ = nullptr;
      tv_->addTopLevelItems(roots);
    });
    if (progress) progress(LangText(15), max, 0);
    qint32 lo = std::numeric_limits<qint32>::max(), hi = std::numeric_limits<qint32>::min();
    for (const cDirInfo* dir : dirs) {
      if (placed.size() + 16 < dirs.size()) __builtin_prefetch(dirs[placed.size() + 16]);
      placed.push_back(addDirNodeAndParents(*dir));
      lo = std::min(lo, dir->DirID);
      hi = std::max(hi, dir->DirID);
      if (progress) progress(LangText(15), max, static_cast<int>(placed.size()));
    }
    // Each node's device as its number names it, from one pass over the devices in their
    // order. Not while progress is reported: its events may remove devices.
    DirIdTable<const cTrsInfo> devices(lo, hi, progress ? 0 : max);
    if (!devices.IsEmpty())
      for (const auto& trs : gTrsInfos()) devices.Set(trs->DirID, trs.get());
    if (progress) progress(LangText(16), max, 0);
    // A parent's children are put in text order as soon as the last of them has its
    // face, while their texts are still at hand, and before the tree enters the view,
    // where each sort would be signalled.
    struct Pending {
      int left;
      bool devices = false;
    };
    QHash<QTreeWidgetItem*, Pending> pending;
    for (int i = 0; i < max; ++i) {
      // A large network's records are no longer in the cache: ask for those of the
      // nodes a few steps on while this one is drawn, then for their devices' records
      // and texts once the nodes are at hand.
      if (i + 16 < max) __builtin_prefetch(dirs[static_cast<size_t>(i + 16)]);
      if (i + 8 < max) {
        const cDirInfo& next = *dirs[static_cast<size_t>(i + 8)];
        __builtin_prefetch(next.DirName.constData());
        if (const char* trs = reinterpret_cast<const char*>(devices.Get(next.DirID))) {
          __builtin_prefetch(trs);
          __builtin_prefetch(trs + 64);
        }
      }
      if (i + 4 < max)
        if (const cTrsInfo* trs = devices.Get(dirs[static_cast<size_t>(i + 4)]->DirID)) {
          __builtin_prefetch(trs->SysName.constData());
          __builtin_prefetch(trs->MacAddress.constData());
        }
      QTreeWidgetItem* node = placed[static_cast<size_t>(i)];
      const cDirInfo& dir = *dirs[static_cast<size_t>(i)];
      const bool device = drawFace(*node, dir, devices.Get(dir.DirID));
      if (QTreeWidgetItem* parent = node->parent()) {
        auto it = pending.find(parent);
        if (it == pending.end()) it = pending.insert(parent, Pending{parent->childCount()});
        it->devices = it->devices || device;
        if (--it->left == 0) {
          if (it->devices) SortChildrenByText(*parent);
          pending.erase(it);
        }
      }
      if (progress) progress(LangText(16), max, i + 1);
    }
  }
}

void cDeviceTree::RedrawFaces(const Progress& progress) {
  const auto dirs = gDirInfos().Snapshot();
  const int max = static_cast<int>(dirs.size());
  int n = 0;
  if (progress) progress(LangText(16), max, 0);
  QSet<QTreeWidgetItem*> parents;
  for (const auto& dir : dirs) {
    QTreeWidgetItem* node = GetNodeByDirId(dir->DirID);
    if (node && drawFace(*node, *dir) && node->parent()) parents.insert(node->parent());
    if (progress) progress(LangText(16), max, ++n);
  }
  sortDevices(parents);
}

void SortChildrenByText(QTreeWidgetItem& parent) {
  // As a view sorts them: by the first column's text, equal texts keeping their order.
  const auto text = [](const QTreeWidgetItem* item) -> const QString& {
    return static_cast<const cKeptItem*>(item)->Text(0);
  };
  const auto before = [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return text(a) < text(b); };
  QList<QTreeWidgetItem*> children;
  children.reserve(parent.childCount());
  for (int i = 0; i < parent.childCount(); ++i) children.push_back(parent.child(i));
  if (std::is_sorted(children.cbegin(), children.cend(), before)) return;
  children = parent.takeChildren();
  std::stable_sort(children.begin(), children.end(), before);
  parent.addChildren(children);
}

void cDeviceTree::sortDevices(const QSet<QTreeWidgetItem*>& parents) {
  // A parent's device children in text order, sorted once rather than after each face
  // (and in the view: a node outside one does not sort).
  for (QTreeWidgetItem* parent : parents) parent->sortChildren(0, Qt::AscendingOrder);
}

QString TrsNodeText(const cTrsInfo& trs, bool showMac, bool showIp, bool showHeIp) {
  // The address only when it is shown: by default only head-ends show theirs, and
  // reading every other device's address cost the fill of a large tree two cache lines.
  const bool he = (showIp || showHeIp) && trs.IsHe();
  const bool ipShown = he ? showHeIp : showIp;
  const QString ip = ipShown ? trs.IpAddress() : QString();
  const bool withIp = ipShown && (he || !ip.isEmpty());
  const bool withMac = showMac && !trs.MacAddress.isEmpty();
  const QString& name =
      QString::compare(trs.SysName, QLatin1String("."), Qt::CaseSensitive) > 0 ? trs.SysName : trs.LogicID;
  if (!withIp && !withMac) return name;
  // The blank only parts the brackets from a name: a device without one shows no
  // trailing blank in the tree or in the list's path line.
  const bool withName = !name.trimmed().isEmpty();
  // Made in one piece: the tree's fill makes one for every device.
  QString text;
  text.reserve((withIp ? ip.size() + 2 : 0) + (withMac ? trs.MacAddress.size() + 2 : 0) + 1 + name.size());
  if (withIp) text.append(QLatin1Char('[')).append(ip).append(QLatin1Char(']'));
  if (withMac) text.append(QLatin1Char('[')).append(trs.MacAddress).append(QLatin1Char(']'));
  if (withName) text.append(QLatin1Char(' ')).append(name);
  return text;
}
