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
  qint32 id = 0;
  return IsNodeKey(key, &id) ? nodes_.Value(id) : nullptr;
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

namespace {

// The order in which a fill makes the nodes: level by level from the roots, each
// parent's children together. A number-order walk that finds or makes each parent as
// it goes makes a node at the first step that meets it or one below it, and puts it
// after the siblings made before; here each node goes where that walk would put it, but
// a large network numbers its devices across head-ends, and the walk met each parent's
// list of children cold. Empty when the numbers are too sparse for a table, or some
// node is reached from no root (a stored loop, a node that is its own parent): the fill
// then walks in number order, as it always did.
struct MakingOrder {
  std::vector<qint32> Order;     // places in `dirs`
  std::vector<qint32> ParentOf;  // the place of each one's parent; -1 for a root
};

MakingOrder makingOrder(const std::vector<const cDirInfo*>& dirs, qint32 lo, qint32 hi) {
  const qint64 span = static_cast<qint64>(hi) - lo + 1;
  const qint32 n = static_cast<qint32>(dirs.size());
  if (n == 0 || span <= 0 || span > 4 * static_cast<qint64>(n) + 1024) return {};
  std::vector<qint32> at(static_cast<size_t>(span), -1);
  for (qint32 i = 0; i < n; ++i)
    at[static_cast<size_t>(dirs[static_cast<size_t>(i)]->DirID - static_cast<qint64>(lo))] = i;
  MakingOrder m;
  m.ParentOf.assign(static_cast<size_t>(n), -1);
  std::vector<qint32> start(static_cast<size_t>(n) + 2, 0);  // each parent's children in `below`
  for (qint32 i = 0; i < n; ++i) {
    const cDirInfo& d = *dirs[static_cast<size_t>(i)];
    if (d.ParentID == d.DirID) return {};
    if (d.ParentID == 0) continue;
    const qint64 p = static_cast<qint64>(d.ParentID) - lo;
    if (p < 0 || p >= span || at[static_cast<size_t>(p)] < 0) continue;  // a parent not loaded: a root
    m.ParentOf[static_cast<size_t>(i)] = at[static_cast<size_t>(p)];
    ++start[static_cast<size_t>(at[static_cast<size_t>(p)]) + 2];
  }
  for (size_t k = 2; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<qint32> below(static_cast<size_t>(n));
  std::vector<qint32> roots;
  for (qint32 i = 0; i < n; ++i) {
    const qint32 p = m.ParentOf[static_cast<size_t>(i)];
    if (p < 0)
      roots.push_back(i);
    else
      below[static_cast<size_t>(start[static_cast<size_t>(p) + 1]++)] = i;
  }
  // start[p] .. start[p + 1]: p's children, in number order. Level by level from the
  // roots, each parent's children after it.
  const auto levels = [&] {
    m.Order = roots;
    m.Order.reserve(static_cast<size_t>(n));
    for (size_t k = 0; k < m.Order.size(); ++k) {
      const qint32 p = m.Order[k];
      m.Order.insert(m.Order.end(), below.begin() + start[static_cast<size_t>(p)],
                     below.begin() + start[static_cast<size_t>(p) + 1]);
    }
  };
  levels();
  if (static_cast<qint32>(m.Order.size()) != n) return {};  // a loop that no root reaches
  // The step at which the walk would make each node: the first that meets it or one
  // below it. Siblings, and roots, go in the order of those steps.
  std::vector<qint32> made(static_cast<size_t>(n));
  for (qint32 i = 0; i < n; ++i) made[static_cast<size_t>(i)] = i;
  bool reordered = false;
  for (auto it = m.Order.rbegin(); it != m.Order.rend(); ++it) {
    const qint32 p = m.ParentOf[static_cast<size_t>(*it)];
    if (p >= 0 && made[static_cast<size_t>(*it)] < made[static_cast<size_t>(p)]) {
      made[static_cast<size_t>(p)] = made[static_cast<size_t>(*it)];
      reordered = true;
    }
  }
  if (!reordered) return m;
  const auto byStep = [&](qint32 a, qint32 b) { return made[static_cast<size_t>(a)] < made[static_cast<size_t>(b)]; };
  std::sort(roots.begin(), roots.end(), byStep);
  for (qint32 p = 0; p < n; ++p)
    std::sort(below.begin() + start[static_cast<size_t>(p)], below.begin() + start[static_cast<size_t>(p) + 1], byStep);
  levels();
  return m;
}

}  // namespace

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
  qint32 lo = std::numeric_limits<qint32>::max(), hi = std::numeric_limits<qint32>::min();
  for (const cDirInfo* dir : dirs) {
    lo = std::min(lo, dir->DirID);
    hi = std::max(hi, dir->DirID);
  }
  MakingOrder making = makingOrder(dirs, lo, hi);
  const bool byParents = !making.Order.empty();
  if (!byParents) {
    making.Order.resize(dirs.size());
    for (size_t i = 0; i < dirs.size(); ++i) making.Order[i] = static_cast<qint32>(i);
  }
  const std::vector<qint32>& order = making.Order;
  const auto dirAt = [&](int k) -> const cDirInfo& {
    return *dirs[static_cast<size_t>(order[static_cast<size_t>(k)])];
  };
  // Each directory's node as the first pass placed it: the second draws it without
  // looking it up again.
  std::vector<QTreeWidgetItem*> placed(dirs.size(), nullptr);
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
    for (int k = 0; k < max; ++k) {
      if (k + 16 < max) __builtin_prefetch(&dirAt(k + 16));
      const qint32 i = order[static_cast<size_t>(k)];
      const cDirInfo& dir = *dirs[static_cast<size_t>(i)];
      if (byParents) {
        const qint32 p = making.ParentOf[static_cast<size_t>(i)];
        placed[static_cast<size_t>(i)] = AddNode(dir, p < 0 ? nullptr : placed[static_cast<size_t>(p)]);
      } else {
        placed[static_cast<size_t>(i)] = addDirNodeAndParents(dir);
      }
      if (progress) progress(LangText(15), max, k + 1);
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
    for (int k = 0; k < max; ++k) {
      // A large network's records are no longer in the cache: ask for those of the
      // nodes a few steps on while this one is drawn, then for their devices' records
      // and texts once the nodes are at hand.
      if (k + 16 < max) __builtin_prefetch(&dirAt(k + 16));
      if (k + 8 < max) {
        const cDirInfo& next = dirAt(k + 8);
        __builtin_prefetch(next.DirName.constData());
        if (const char* trs = reinterpret_cast<const char*>(devices.Get(next.DirID))) {
          __builtin_prefetch(trs);
          __builtin_prefetch(trs + 64);
        }
      }
      if (k + 4 < max)
        if (const cTrsInfo* trs = devices.Get(dirAt(k + 4).DirID)) {
          __builtin_prefetch(trs->SysName.constData());
          __builtin_prefetch(trs->MacAddress.constData());
        }
      const qint32 i = order[static_cast<size_t>(k)];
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
      if (progress) progress(LangText(16), max, k + 1);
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
