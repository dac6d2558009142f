#include "DeviceTreeEvents.h"

#include "ModFunction.h"
#include "UiUnits.h"
#include "cCrtInfo.h"
#include "cDeviceIcons.h"
#include "cDeviceTree.h"
#include "cDirInfo.h"
#include "cRsDir.h"
#include "cTrsInfo.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <cmath>

namespace {

bool isSelected(const QTreeWidgetItem* node) {
  const auto* held = std::get_if<QTreeWidgetItem*>(&gCrtInfo().objDrag);
  return held && *held == node;
}

QString sourceName(const QDropEvent* event) {
  const QObject* source = event->source();
  if (!source)
    return event->mimeData() ? QString::fromUtf8(event->mimeData()->data(DeviceTreeEvents::SourceMimeType()))
                             : QString();
  // A drag from an item view starts on its viewport.
  if (source->objectName().isEmpty() && source->parent()) return source->parent()->objectName();
  return source->objectName();
}

}  // namespace

DeviceTreeEvents::DeviceTreeEvents(QTreeWidget* tvTrs, Hooks hooks)
    : QObject(tvTrs), tv_(tvTrs), viewport_(tvTrs->viewport()), hooks_(std::move(hooks)) {
  tv_->setAcceptDrops(true);
  tv_->viewport()->setAcceptDrops(true);
  tv_->setDragEnabled(false);  // the tree's own item moves stay off: a drop moves the model
  tv_->setMouseTracking(true);
  tv_->installEventFilter(this);
  tv_->viewport()->installEventFilter(this);
  // The tree stays from here on: a node removed under the highlight leaves with it.
  connect(tv_->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { highlight_ = nullptr; });
  connect(tv_->model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { highlight_ = nullptr; });
}

QString DeviceTreeEvents::MimeType() { return QStringLiteral("application/x-veltrim-node"); }
QString DeviceTreeEvents::SourceMimeType() { return QStringLiteral("application/x-veltrim-source"); }

std::shared_ptr<cDirInfo> DeviceTreeEvents::dirOf(const QTreeWidgetItem* node) {
  return node ? GetDirByNodeKey(KeyOf(node)) : nullptr;
}

void DeviceTreeEvents::tvTrs_NodeClick(QTreeWidgetItem* node) {
  if (node && !isSelected(node) && hooks_.SelectTreeNode) hooks_.SelectTreeNode(node);
}

void DeviceTreeEvents::tvTrs_MouseDown(Qt::MouseButton button, const QPoint& at) {
  QTreeWidgetItem* node = tv_->itemAt(at);
  if (!node) return;
  tvTrs_NodeClick(node);
  if (button == Qt::LeftButton) {
    gCrtInfo().CoordXDown = static_cast<float>(UiUnits::PixelsToTwips(at.x()));
    gCrtInfo().CoordYDown = static_cast<float>(UiUnits::PixelsToTwips(at.y()));
  } else if (button == Qt::RightButton && hooks_.PopupMenu) {
    hooks_.PopupMenu(dirOf(node));
  }
}

void DeviceTreeEvents::tvTrs_MouseMove(Qt::MouseButtons buttons, const QPoint& at) {
  const float x = static_cast<float>(UiUnits::PixelsToTwips(at.x()));
  const float y = static_cast<float>(UiUnits::PixelsToTwips(at.y()));
  gCrtInfo().CoordXMove = x;
  gCrtInfo().CoordYMove = y;
  QTreeWidgetItem* node = tv_->itemAt(at);
  UpdateTreeToolTip(node);
  if (!node || !(buttons & Qt::LeftButton) || !isSelected(node)) return;
  const auto dir = dirOf(node);
  if (!dir || dir->DirType == cDirInfo::kRoot) return;
  if (std::fabs(gCrtInfo().CoordXDown - x) >= kDragTwips || std::fabs(gCrtInfo().CoordYDown - y) >= kDragTwips)
    startDrag(node);
}

void DeviceTreeEvents::startDrag(QTreeWidgetItem* node) {
  if (dragging_) return;
  dragging_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{dragging_};
  if (hooks_.StartDrag) {
    hooks_.StartDrag(node);
    return;
  }
  auto* drag = new QDrag(tv_);
  auto* data = new QMimeData;
  data->setData(MimeType(), KeyOf(node).toUtf8());
  data->setData(SourceMimeType(), tv_->objectName().toUtf8());
  drag->setMimeData(data);
  if (const auto dir = dirOf(node)) drag->setPixmap(gDeviceIcons().Icon16(dir->GetDirIconName()).pixmap(32, 32));
  drag->exec(Qt::MoveAction);
}

void DeviceTreeEvents::UpdateTreeToolTip(QTreeWidgetItem* node) {
  try {
    QString tip;
    if (const auto dir = dirOf(node);
        dir && (dir->DirType == cDirInfo::kDevice || dir->DirType == cDirInfo::kProxyTransponder))
      if (const auto trs = dir->IncludedTrs()) tip = GetTrsStateText(*trs);
    tv_->setToolTip(tip);
  } catch (...) {
    // The tip stays as it was.
  }
}

void DeviceTreeEvents::tvTrs_DblClick() {
  const QPoint at(UiUnits::TwipsToPixels(gCrtInfo().CoordXMove), UiUnits::TwipsToPixels(gCrtInfo().CoordYMove));
  QTreeWidgetItem* node = tv_->itemAt(at);
  const auto* held = std::get_if<QTreeWidgetItem*>(&gCrtInfo().objDrag);
  if (node && held && *held && (*held)->childCount() == 0 && hooks_.ShowProperty) hooks_.ShowProperty(dirOf(node));
}

void DeviceTreeEvents::tvTrs_KeyUp(int key) {
  const auto* held = std::get_if<QTreeWidgetItem*>(&gCrtInfo().objDrag);
  // Only a tree node: a list row held by the selection has its own keys.
  if (!held || !*held || (*held)->treeWidget() != tv_) return;
  QTreeWidgetItem* node = *held;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (node->childCount() == 0 && hooks_.ShowProperty) hooks_.ShowProperty(dirOf(node));
      break;
    case Qt::Key_P:
      if (hooks_.ShowProperty) hooks_.ShowProperty(dirOf(node));
      break;
    case Qt::Key_Delete:
      if (hooks_.DeleteSelectedDevice) hooks_.DeleteSelectedDevice();
      break;
    default: break;
  }
}

void DeviceTreeEvents::setHighlight(QTreeWidgetItem* node) {
  if (highlight_ == node) return;
  if (highlight_) highlight_->setBackground(0, QBrush());
  highlight_ = node;
  if (highlight_) highlight_->setBackground(0, tv_->palette().highlight().color().lighter(160));
}

void DeviceTreeEvents::tvTrs_DragOver(const QPoint& at) { setHighlight(tv_->itemAt(at)); }

void DeviceTreeEvents::tvTrs_DragDrop(const QString& source, const QPoint& at) {
  QTreeWidgetItem* node = tv_->itemAt(at);
  if (!node) return;
  if (source == QLatin1String("tvTrs") || source == QLatin1String("lvTrs")) {
    const auto* held = std::get_if<QTreeWidgetItem*>(&gCrtInfo().objDrag);
    if (!held || !*held) return;  // the highlight stays
    if (hooks_.DropToDir) hooks_.DropToDir(dirOf(*held), dirOf(node));
  }
  setHighlight(nullptr);
}

bool DeviceTreeEvents::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tv_) {
    if (event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!key->isAutoRepeat()) tvTrs_KeyUp(key->key());
    }
    return false;
  }
  // Compared by the pointer kept: while the tree is destroyed its parts send events.
  if (watched != viewport_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      tvTrs_MouseDown(m->button(), m->position().toPoint());
      return false;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      tvTrs_MouseMove(m->buttons(), m->position().toPoint());
      return false;
    }
    case QEvent::MouseButtonDblClick:
      tvTrs_DblClick();
      return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* d = static_cast<QDragMoveEvent*>(event);
      d->acceptProposedAction();
      tvTrs_DragOver(d->position().toPoint());
      return true;
    }
    case QEvent::DragLeave:
      setHighlight(nullptr);
      return true;
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(event);
      d->acceptProposedAction();
      tvTrs_DragDrop(sourceName(d), d->position().toPoint());
      return true;
    }
    default: return false;
  }
}
