#include "cDeviceList.h"

#include <algorithm>

#include "RaisedError.h"
#include "DeviceTreeEvents.h"
#include "DirIdTable.h"
#include "ListColumnFit.h"
#include "cCrtInfo.h"
#include "cDeviceIcons.h"
#include "cDeviceTree.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cKeptItem.h"
#include "cHeInfo.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "UiUnits.h"
#include "modListView.h"
#include "modlanguage.h"

#include "cCrtInfo.h"

#include <QAbstractItemModel>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTreeWidget>
#include <cmath>
#include <limits>

VELTRIM_LANG_SECTION("modFrmMain")
// LangText numbers: 7, 8, 10, 13, 14

namespace {

// Forwards the list's mouse (on its viewport) and keys to the list's handlers; the
// list's own handling goes on afterwards.
class ListEvents : public QObject {
 public:
  ListEvents(cDeviceList& list, QTreeWidget* lv) : list_(list), lv_(lv), viewport_(lv->viewport()) {
    lv->installEventFilter(this);
    lv->viewport()->installEventFilter(this);
    lv->viewport()->setMouseTracking(true);
    QObject::connect(lv->header(), &QHeaderView::sectionClicked, this,
                     [this](int column) { list_.lvTrs_ColumnClick(column); });
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The viewport as it was at the start: events may still come while the list is
    // being destroyed, when it can no longer be asked.
    if (watched == viewport_) {
      switch (event->type()) {
        case QEvent::MouseButtonPress: {
          auto* m = static_cast<QMouseEvent*>(event);
          list_.lvTrs_MouseDown(m->button(), m->position().toPoint());
          break;
        }
        case QEvent::MouseMove: {
          auto* m = static_cast<QMouseEvent*>(event);
          list_.lvTrs_MouseMove(m->buttons(), m->position().toPoint());
          break;
        }
        case QEvent::MouseButtonDblClick:
          list_.lvTrs_DblClick();
          break;
        default:
          break;
      }
    } else if (watched == lv_) {
      if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        list_.lvTrs_KeyDown(static_cast<QKeyEvent*>(event)->key());
      else if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        list_.lvTrs_KeyUp(static_cast<QKeyEvent*>(event)->key());
    }
    return false;
  }

 private:
  cDeviceList& list_;
  QTreeWidget* lv_;
  QObject* viewport_;
};

// The drag threshold, in twips either way.
constexpr int kDragTwips = 30;

}  // namespace

cDeviceList::cDeviceList(QTreeWidget* lvTrs, QLabel* lblLV) : lv_(lvTrs), label_(lblLV) {
  events_ = std::make_unique<ListEvents>(*this, lv_);
}

cDeviceList::~cDeviceList() = default;

namespace {

struct DeviceColumn {
  const char* key;
  int text;  // 0: the fixed caption "IP"
  int twips;
};
const DeviceColumn kDeviceColumns[] = {{"IP", 0, 1700},     {"Mac", 13, 1600},    {"Type", 14, 1500},
                                       {"Online", 7, 600}, {"SysName", 8, 3000}, {"SerialNo", 10, 2600}};

QString deviceColumnCaption(const DeviceColumn& column) {
  return column.text ? LangText(column.text) : QStringLiteral("IP");
}

}  // namespace

void cDeviceList::SetListColumns(const QString& kind) {
  // The picked object must not outlive its row.
  if (pickedRow()) gCrtInfo().objDrag = std::monostate{};
  keyDownRow_ = nullptr;
  nodeRows_.Clear();
  rows_.clear();
  lv_->clear();
  lv_->setColumnCount(0);
  if (kind != QLatin1String("Trs")) return;
  lv_->setColumnCount(6);
  auto* header = lv_->headerItem();
  for (int c = 0; c < 6; ++c) {
    const QString caption = deviceColumnCaption(kDeviceColumns[c]);
    header->setText(c, caption);
    header->setData(c, Qt::UserRole + 1, QLatin1String(kDeviceColumns[c].key));
    // The design widths suit the Chinese captions; a longer caption, and a longer
    // cell (ReflashlvItem), still show whole.
    lv_->header()->resizeSection(
        c, std::max(UiUnits::TwipsToPixels(kDeviceColumns[c].twips), ListColumnFit::CaptionWidth(lv_, c)));
  }
  header->setData(0, kColumnTagRole, QStringLiteral("IP"));
}

void cDeviceList::RetranslateColumns() {
  auto* header = lv_->headerItem();
  for (int c = 0; c < lv_->columnCount(); ++c)
    for (const DeviceColumn& column : kDeviceColumns)
      if (header->data(c, Qt::UserRole + 1).toString() == QLatin1String(column.key))
        header->setText(c, deviceColumnCaption(column));
  // The count line too, unless something else has written it since.
  if (caption_ && label_->text() == shownCaption_) showCaption(caption_, captionFollowsTree_);
}

void cDeviceList::RetranslateRows() {
  std::vector<qint32> ids;
  nodeRows_.ForEach([&](qint32 id, cKeptItem*) { ids.push_back(id); });
  for (qint32 id : ids)
    if (const auto dir = gDirInfos().Item(id))
      if (const auto trs = dir->IncludedTrs()) ReflashlvItem(*trs);
}

void cDeviceList::showCaption(std::function<QString()> caption, bool followsTree) {
  captionFollowsTree_ = followsTree;
  caption_ = std::move(caption);
  shownCaption_ = caption_();
  label_->setText(shownCaption_);
}

int cDeviceList::RowCount() const { return lv_->topLevelItemCount(); }

void cDeviceList::ShowDirTransponders(const QTreeWidgetItem* node) {
  SetListColumns(QStringLiteral("Trs"));
  if (!node) return;
  addRowsTogether([&] {
    for (int i = 0; i < node->childCount(); ++i) {
      const auto dir = GetDirByNodeKey(KeyOf(node->child(i)));
      if (!dir) continue;
      if (const auto trs = dir->IncludedTrs()) Add1Item2lvTrs(*trs);
    }
  });
  // The path is read from the tree whenever the line is drawn: a node renamed or moved
  // later shows in it at once.
  const int n = RowCount();
  if (!hooks_.FindNode) {
    showCaption([path = FullPath(node), n] { return path + LangText(2) + QString::number(n); });
    return;
  }
  watchTree(node->treeWidget());
  showCaption([this, key = KeyOf(node), n] { return FullPath(hooks_.FindNode(key)) + LangText(2) + QString::number(n); },
              true);
}

void cDeviceList::watchTree(QTreeWidget* tree) {
  if (!tree || watched_ == tree) return;
  watched_ = tree;
  treeEvents_ = std::make_unique<QObject>();
  const auto follow = [this] {
    if (captionFollowsTree_ && caption_ && label_->text() == shownCaption_) showCaption(caption_, true);
  };
  QAbstractItemModel* model = tree->model();
  QObject::connect(model, &QAbstractItemModel::dataChanged, treeEvents_.get(), follow);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, treeEvents_.get(), follow);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, treeEvents_.get(), follow);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, treeEvents_.get(), follow);
}

void cDeviceList::SearchTransponders(const QString& keyText, const QString& nameText,
                                     const std::shared_ptr<cDirInfo>& dir, bool allStates, bool heOnly,
                                     bool stateFilter, qint32 stateValue, bool stateMatch) {
  SetListColumns(QStringLiteral("Trs"));
  if (!keyText.isEmpty()) {
    if (const auto trs = gTrsInfos().Item(keyText); trs && trs->TrsIndex == keyText) Add1Item2lvTrs(*trs);
  } else if (dir) {
    const QString name = nameText.toUpper();
    cSubtreeTest below(*dir);
    // Each device's node by its number, from two passes over the nodes in their order.
    qint32 lo = std::numeric_limits<qint32>::max(), hi = std::numeric_limits<qint32>::min();
    for (const auto& d : gDirInfos()) {
      lo = std::min(lo, d->DirID);
      hi = std::max(hi, d->DirID);
    }
    DirIdTable<const cDirInfo> nodes(lo, hi, gDirInfos().Count());
    if (!nodes.IsEmpty())
      for (const auto& d : gDirInfos()) nodes.Set(d->DirID, d.get());
    addRowsTogether([&] {
      // A large network's records and texts are no longer in the cache by now: those of
      // the devices a few steps on are asked for while this one is listed, the records
      // first, the texts they point to once the records are at hand.
      auto records = gTrsInfos().begin(), texts = records;
      const auto end = gTrsInfos().end();
      for (int i = 0; i < 16 && records != end; ++i) ++records;
      for (int i = 0; i < 8 && texts != end; ++i) ++texts;
      for (const auto& trs : gTrsInfos()) {
        if (records != end) {
          const char* at = reinterpret_cast<const char*>(records->get());
          __builtin_prefetch(at);
          __builtin_prefetch(at + 64);
          __builtin_prefetch(at + 128);
          ++records;
        }
        if (texts != end) {
          const cTrsInfo& next = **texts;
          __builtin_prefetch(next.TrsIndex.constData());
          __builtin_prefetch(next.SysName.constData());
          __builtin_prefetch(next.MacAddress.constData());
          __builtin_prefetch(next.SerialNo.constData());
          if (const cDirInfo* own = nodes.Get(next.DirID)) __builtin_prefetch(own);
          ++texts;
        }
        if (!name.isEmpty() && !trs->SysName.toUpper().contains(name)) continue;
        bool pass;
        if (allStates)
          pass = true;
        else if (stateFilter && stateMatch)
          pass = trs->DownFlag == 0 && trs->isOnline && trs->NeStatus == stateValue;
        else if (stateFilter)
          pass = trs->isOnline && trs->DownFlag != 0;
        else
          pass = !trs->isOnline;
        if (pass)
          addIfBelow(*trs, nodes.IsEmpty() ? gDirInfos().Find(trs->DirID) : nodes.Get(trs->DirID), below, heOnly);
      }
    });
  }
  showCaption([n = RowCount()] { return LangText(1) + QString::number(n); });
}

void cDeviceList::AddTrsListItem(const std::shared_ptr<cTrsInfo>& trs, const std::shared_ptr<cDirInfo>& dir,
                                 bool heOnly) {
  if (!dir || !trs) return;
  cSubtreeTest below(*dir);
  addIfBelow(*trs, gDirInfos().Find(trs->DirID), below, heOnly);
}

void cDeviceList::addIfBelow(const cTrsInfo& trs, const cDirInfo* own, cSubtreeTest& below, bool heOnly) {
  if (own && below.Contains(*own) && trs.IsHe() == heOnly) addDeviceRow(trs, own);
}

void cDeviceList::addRowsTogether(const std::function<void()>& add) {
  QList<QTreeWidgetItem*> rows;
  gathered_ = &rows;
  // Rows gathered before a failure still enter the list: they are held under their keys.
  const auto enter = qScopeGuard([&] {
    gathered_ = nullptr;
    lv_->addTopLevelItems(rows);
  });
  add();
}

void cDeviceList::Add1Item2lvTrs(const cTrsInfo& trs) { addDeviceRow(trs, trs.DirInfo().get()); }

void cDeviceList::addDeviceRow(const cTrsInfo& trs, const cDirInfo* own) {
  cKeptItem* row = newNodeRow(trs.DirID);
  fillRow(*row, trs, own);
  if (gathered_)
    gathered_->append(row);
  else
    lv_->addTopLevelItem(row);
}

void cDeviceList::duplicateKey(const QString& key) {
  throw RaisedError(kErrDuplicateKey, QStringLiteral("lvTrs"),
                    QStringLiteral("Key is not unique in collection: ") + key);
}

cKeptItem* cDeviceList::newNodeRow(qint32 dirId) {
  if (nodeRows_.Value(dirId)) duplicateKey(NodeKey(dirId));
  auto* row = new cKeptItem;
  row->SetNodeKey(dirId);
  nodeRows_.Insert(dirId, row);
  return row;
}

cKeptItem* cDeviceList::newRow(const QString& key) {
  if (qint32 id = 0; IsNodeKey(key, &id)) return newNodeRow(id);
  // One look-up both tests the key and makes its place.
  const qsizetype before = rows_.size();
  cKeptItem*& slot = rows_[key];
  if (rows_.size() == before) duplicateKey(key);
  auto* row = new cKeptItem;
  row->SetKey(key);
  slot = row;
  return row;
}

QTreeWidgetItem* cDeviceList::AddRow(const QString& key) {
  QTreeWidgetItem* row = newRow(key);
  lv_->addTopLevelItem(row);
  return row;
}

void cDeviceList::ReflashlvItem(const cTrsInfo& trs) {
  if (cKeptItem* row = nodeRows_.Value(trs.DirID)) fillRow(*row, trs, trs.DirInfo().get());
}

void cDeviceList::fillRow(cKeptItem& row, const cTrsInfo& trs, const cDirInfo* own) {
  QStringList texts = RowTexts(trs);
  for (int c = 0; c < texts.size(); ++c) ListColumnFit::WidenToCell(lv_, c, std::as_const(texts)[c]);
  row.SetTexts(std::move(texts));  // given, not shared: the row takes it as it is
  // The picture is the node's with its device: the device itself when the node is named
  // by its key as stored (the node of a device always is), without looking it up.
  if (own)
    row.SetIcon(gDeviceIcons().Icon16(
                       own->GetDirIconName(own->DirName == trs.TrsIndex ? &trs : own->IncludedTrs().get())));
}

QTreeWidgetItem* cDeviceList::Row(const QString& key) const {
  qint32 id = 0;
  return IsNodeKey(key, &id) ? nodeRows_.Value(id) : rows_.value(key);
}

bool cDeviceList::IsInLvTrs(const cTrsInfo& trs) const { return nodeRows_.Value(trs.DirID) != nullptr; }

void cDeviceList::RemoveRow(const QString& key) {
  qint32 id = 0;
  cKeptItem* row = nullptr;
  if (IsNodeKey(key, &id)) {
    row = nodeRows_.Value(id);
    nodeRows_.Remove(id);
  } else {
    row = rows_.take(key);
  }
  if (row) {
    if (gCrtInfo().objDrag == DragObject(row)) gCrtInfo().objDrag = std::monostate{};
    delete row;
  }
}

QStringList cDeviceList::RowTexts(const cTrsInfo& trs) {
  const auto type = trs.TypeInfo();
  QString serial = trs.SerialNo;
  // A head-end's version stands before its serial, in brackets, when it has one.
  if (trs.IsHe())
    if (const auto he = trs.ToHEInfo(); he && !he->Version.trimmed().isEmpty())
      serial = QLatin1Char('[') + he->Version + QLatin1Char(']') + trs.SerialNo;
  return {trs.IpAddress(),
          trs.MacAddress,
          type ? type->TypeName() : QString(),
          trs.isOnline ? QStringLiteral("√") : QStringLiteral("×"),
          trs.SysName,
          serial};
}

namespace {

// The picked item as held: it may name an item of a window that is gone, so it is
// compared, never followed.
const QTreeWidgetItem* heldItem() {
  auto* const* item = std::get_if<QTreeWidgetItem*>(&gCrtInfo().objDrag);
  return item ? *item : nullptr;
}

}  // namespace

QTreeWidgetItem* cDeviceList::pickedRow() const {
  const QTreeWidgetItem* held = heldItem();
  if (!held) return nullptr;
  for (QTreeWidgetItem* row : rows_)
    if (row == held) return row;
  QTreeWidgetItem* found = nullptr;
  nodeRows_.ForEach([&](qint32, cKeptItem* row) {
    if (row == held) found = row;
  });
  return found;
}

void cDeviceList::lvTrs_ColumnClick(int column) { SortListView(lv_, column); }

void cDeviceList::lvTrs_MouseDown(Qt::MouseButton button, const QPoint& at) {
  QTreeWidgetItem* row = lv_->itemAt(at);
  if (!row) return;
  gCrtInfo().objDrag = row;
  lv_->setCurrentItem(row);
  if (button == Qt::LeftButton) {
    gCrtInfo().CoordXDown = static_cast<float>(UiUnits::PixelsToTwips(at.x()));
    gCrtInfo().CoordYDown = static_cast<float>(UiUnits::PixelsToTwips(at.y()));
  } else if (button == Qt::RightButton) {
    if (hooks_.PopupMenu)
      if (const auto dir = GetDirByNodeKey(KeyOf(row))) hooks_.PopupMenu(dir);
  }
}

void cDeviceList::lvTrs_MouseMove(Qt::MouseButtons buttons, const QPoint& at) {
  if (hooks_.RestoreMapCursor) hooks_.RestoreMapCursor();
  const float x = static_cast<float>(UiUnits::PixelsToTwips(at.x()));
  const float y = static_cast<float>(UiUnits::PixelsToTwips(at.y()));
  gCrtInfo().CoordXMove = x;
  gCrtInfo().CoordYMove = y;
  lastMove_ = at;
  if (!(buttons & Qt::LeftButton)) return;
  QTreeWidgetItem* row = lv_->itemAt(at);
  if (!row || row != heldItem()) return;
  const auto dir = GetDirByNodeKey(KeyOf(row));
  // The root and a sub-head-end's node stay where they are.
  if (!dir || dir->DirType == cDirInfo::kRoot || dir->DirType == cDirInfo::kSubHeadEnd) return;
  if (std::fabs(gCrtInfo().CoordXDown - x) < kDragTwips && std::fabs(gCrtInfo().CoordYDown - y) < kDragTwips) return;
  // Moves while the drag runs are its own.
  if (dragging_) return;
  dragging_ = true;
  if (hooks_.BeginDrag)
    hooks_.BeginDrag(row, dir);
  else
    startDrag(row, dir);
  dragging_ = false;
}

void cDeviceList::startDrag(QTreeWidgetItem* row, const std::shared_ptr<cDirInfo>& dir) {
  // The tree takes the drop as one from "lvTrs" and moves the picked node.
  auto* drag = new QDrag(lv_);
  auto* data = new QMimeData;
  data->setData(DeviceTreeEvents::MimeType(), KeyOf(row).toUtf8());
  data->setData(DeviceTreeEvents::SourceMimeType(), lv_->objectName().toUtf8());
  drag->setMimeData(data);
  drag->setPixmap(gDeviceIcons().Icon16(dir->GetDirIconName()).pixmap(32, 32));
  drag->exec(Qt::MoveAction);
}

void cDeviceList::lvTrs_DblClick() {
  if (!lv_->itemAt(lastMove_)) return;
  QTreeWidgetItem* row = pickedRow();
  if (!row || !hooks_.ShowProperty) return;
  if (const auto dir = GetDirByNodeKey(KeyOf(row))) hooks_.ShowProperty(dir);
}

void cDeviceList::lvTrs_KeyDown(int key) {
  Q_UNUSED(key);
  keyDownRow_ = lv_->currentItem() && lv_->currentItem()->isSelected() ? lv_->currentItem() : nullptr;
}

void cDeviceList::lvTrs_KeyUp(int key) {
  switch (key) {
    case Qt::Key_Backspace:
      // Nothing to go up to: the key-down row stays.
      if (!hooks_.GoUp || !hooks_.GoUp()) return;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // A key that went down elsewhere (a dialog closed by Enter) does nothing here.
      if (!keyDownRow_) return;
      QTreeWidgetItem* row = lv_->currentItem();
      if (!row || !row->isSelected()) return;
      if (hooks_.ShowProperty)
        if (const auto dir = GetDirByNodeKey(KeyOf(row))) hooks_.ShowProperty(dir);
      break;
    }
    case Qt::Key_Delete:
      if (hooks_.DeleteSelectedDevice) hooks_.DeleteSelectedDevice();
      break;
    default:
      break;
  }
  keyDownRow_ = nullptr;
}
