#include "frmPrpTrsH.h"

#include "AlarmStateRank.h"
#include "DeviceStore.h"
#include "Guarded.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "RaisedError.h"
#include "SnmpEngine.h"
#include "SystemMessageBox.h"
#include "cDeviceIcons.h"
#include "cMIBInfos.h"
#include "cMibTables.h"
#include "cOidMib.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "modErr.h"
#include "modOid.h"
#include "modPublicForm.h"
#include "modSNMP.h"
#include "modlanguage.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>

VELTRIM_LANG_SECTION("frmPrpTrsH")
// LangText numbers: 1-5

using namespace PrpTrsLayout;

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kMarkRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole + 3;
constexpr int kPosRole = Qt::UserRole + 4;

// The image-list key as held, letter case ignored; empty when none is held.
QString heldImageKey(const QString& key) {
  if (gDeviceIcons().Contains(key)) return key;
  for (const QString& k : gDeviceIcons().Keys())
    if (k.compare(key, Qt::CaseInsensitive) == 0) return k;
  return QString();
}

}  // namespace

frmPrpTrsH::frmPrpTrsH(SnmpEngine& engine, QWidget* parent)
    : frmPrpTrs(engine, Kind::Hms, QStringLiteral("frmPrpTrsH"), kWidth, kDesignHeight, parent) {
  tvPhy = new QTreeWidget(fraPrp[0]);
  tvPhy->setObjectName(QStringLiteral("tvPhy"));
  tvPhy->setHeaderHidden(true);
  tvPhy->setColumnCount(1);
  tvPhy->setIconSize(QSize(16, 16));
  tvPhy->setSortingEnabled(false);
  tvPhy->setSelectionMode(QAbstractItemView::SingleSelection);
  // Long descriptions scroll sideways instead of being cut short.
  tvPhy->setTextElideMode(Qt::ElideNone);
  tvPhy->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tvPhy->header()->setStretchLastSection(false);
  tvPhy->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Any mouse button selects the node under the pointer, a right click too.
  tvPhy->viewport()->installEventFilter(this);
  connect(tvPhy, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
    if (node) NodeClick(node);
  });
  applyHeights();
}

void frmPrpTrsH::applyHeights() {
  frmPrpTrs::applyHeights();
  if (tvPhy) place(tvPhy, kPictureLeft, kTreeTop, kPictureSide, heights_.Tree);
}

void frmPrpTrsH::showEvent(QShowEvent* event) {
  frmPrpTrs::showEvent(event);
  tvPhy->setFocus();
}

bool frmPrpTrsH::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tvPhy->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (QTreeWidgetItem* node = tvPhy->itemAt(mouse->position().toPoint())) NodeClick(node);
    // A left press goes on to the tree (expanding, dragging); the others stop here.
    if (mouse->button() != Qt::LeftButton) return true;
  }
  return frmPrpTrs::eventFilter(watched, event);
}

// ---------------------------------------------------------------- filling

bool frmPrpTrsH::ShowTrs(const TrsPtr& myTrs) {
  if (!myTrs) {
    SystemMessageBox::Show(LangText(1), QString(), SystemMessageBox::Icon::Exclamation);
    return false;
  }
  cmdPrpAdvance->hide();
  STab->setTabVisible(1, false);
  try {
    // A window unloaded by its last closing takes the engine's events again.
    if (unloaded_) {
      unloaded_ = false;
      subscribe();
    }
    trsIndex_ = myTrs->TrsIndex;
    selected_ = 0;
    const auto type = myTrs->TypeInfo();
    setWindowTitle(LangText(2) + QStringLiteral("-[") + (type ? type->TypeName() : QString()) + QStringLiteral("] \\") +
                   captionPath(*myTrs) + QLatin1Char('\\') + trsIndex_);
    STab->setCurrentIndex(0);
    txtRemark->setPlainText(myTrs->Remark);
    cmdSaveRemark->setEnabled(false);
    loadTrsPicture();
    loadPhysicalTree();
    root_ = firstRootNode();
    OnUpDateTrsState(myTrs);
    if (!root_) {
      unload();
      return false;
    }
    tvPhy->setCurrentItem(root_);
    NodeClick(root_);
    if (engine_.SendChkTrsInfo) engine_.SendChkTrsInfo(myTrs);
    engine_.RefreshTrsVariables(trsIndex_);
    engine_.RefreshTrsProperties(trsIndex_);
    cmdBegin->setText(LangText(4));
    tmrPolling.start();
    return true;
  } catch (...) {
    SystemMessageBox::Show(LangText(3), QString(), SystemMessageBox::Icon::Exclamation);
    unload();
    return false;
  }
}

void frmPrpTrsH::loadPhysicalTree() {
  const QSignalBlocker quiet(tvPhy);
  tvPhy->clear();
  added_.clear();
  root_ = nullptr;
  struct Row {
    qint32 Index, ConIn, Pos;
    QString Descr, VdType;
    qint16 Class;
  };
  const DbRows rows = DeviceStore::Entities(trsIndex_);
  QList<Row> entities;
  QHash<qint32, QTreeWidgetItem*> nodes;
  // First pass: every entity is a node before any is placed, whatever the row order.
  for (const auto& r : rows.Rows) {
    const qint32 index = r[0].toInt();
    if (nodes.contains(index)) continue;
    entities.push_back(Row{index, r[1].toInt(), r[2].toInt(), r[3].toString(), r[5].toString(),
                           static_cast<qint16>(r[4].toInt())});
    auto* node = new QTreeWidgetItem(tvPhy);
    node->setData(0, kKeyRole, QStringLiteral("P") + QString::number(index));
    node->setData(0, kMarkRole, 0);
    nodes.insert(index, node);
    added_ << node;
  }
  // An entity that contains itself, or a ring of containers, would hang the tree off
  // itself: the ring is logged and its entities are placed under the root instead.
  QHash<qint32, qint32> container;
  for (const Row& e : entities)
    if (nodes.contains(e.ConIn)) container.insert(e.Index, e.ConIn);
  QSet<qint32> inRing;
  for (const Row& e : entities) {
    QList<qint32> path;
    qint32 at = e.Index;
    while (container.contains(at) && !path.contains(at) && !inRing.contains(at)) {
      path << at;
      at = container.value(at);
    }
    if (!path.contains(at)) continue;
    QStringList ring;
    for (qsizetype i = path.indexOf(at); i < path.size(); ++i) {
      inRing.insert(path[i]);
      ring << QString::number(path[i]);
    }
    LogError(objectName(), kErrInvalidArgument,
             trsIndex_ + QStringLiteral(": physical entities contain each other: ") + ring.join(QStringLiteral(", ")));
  }
  // The root: the first entity without a container, else the first of a ring.
  qint32 rootIndex = -1;
  for (const Row& e : entities)
    if (!container.contains(e.Index)) {
      rootIndex = e.Index;
      break;
    }
  if (rootIndex < 0 && !entities.isEmpty()) rootIndex = entities.first().Index;
  // Second pass: place every entity under its container.
  for (const Row& e : entities) {
    QTreeWidgetItem* node = nodes.value(e.Index);
    qint32 parentIndex = container.value(e.Index, -1);
    if (inRing.contains(e.Index)) parentIndex = e.Index == rootIndex ? -1 : rootIndex;
    QTreeWidgetItem* parent = parentIndex >= 0 ? nodes.value(parentIndex) : nullptr;
    if (!parent) {
      node->setText(0, e.Descr);
    } else {
      tvPhy->takeTopLevelItem(tvPhy->indexOfTopLevelItem(node));
      if (QTreeWidgetItem* old = node->parent()) old->removeChild(node);
      node->setText(0, QLatin1Char('[') + QString::number(e.Pos) + QStringLiteral("] ") + e.Descr);
      node->setData(0, kPosRole, e.Pos);
      insertByPosition(parent, node);
    }
    node->setToolTip(0, node->text(0));
    setNodeImage(node, PhyClassName(e.Class, e.VdType));
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
  }
}

void frmPrpTrsH::insertByPosition(QTreeWidgetItem* parent, QTreeWidgetItem* node) {
  // Children go by position as a number (1, 2, 10, 100), then by text.
  const qint64 pos = node->data(0, kPosRole).toLongLong();
  int at = 0;
  for (; at < parent->childCount(); ++at) {
    const QTreeWidgetItem* c = parent->child(at);
    const qint64 cp = c->data(0, kPosRole).toLongLong();
    if (pos < cp || (pos == cp && node->text(0) < c->text(0))) break;
  }
  parent->insertChild(at, node);
}

QTreeWidgetItem* frmPrpTrsH::firstRootNode() const {
  for (QTreeWidgetItem* node : added_)
    if (!node->parent()) return node;
  return nullptr;
}

QTreeWidgetItem* frmPrpTrsH::FindPhysicalNode(qint32 n) const {
  const QString key = QStringLiteral("P") + QString::number(n);
  for (QTreeWidgetItem* node : added_)
    if (node->data(0, kKeyRole).toString() == key) return node;
  return nullptr;
}

qint32 frmPrpTrsH::PhyIndexOf(const QTreeWidgetItem* node) {
  return node ? StripKeyPrefix(node->data(0, kKeyRole).toString()).toInt() : 0;
}

int frmPrpTrsH::MarkOf(const QTreeWidgetItem* node) { return node ? node->data(0, kMarkRole).toInt() : 0; }

QString frmPrpTrsH::ImageOf(const QTreeWidgetItem* node) { return node ? node->data(0, kImageRole).toString() : QString(); }

void frmPrpTrsH::setNodeImage(QTreeWidgetItem* node, const QString& key) {
  node->setData(0, kImageRole, key);
  // A class the image list has no icon for shows as "other" rather than failing the
  // whole window.
  QString held = heldImageKey(key);
  if (held.isEmpty()) {
    const QString variant = key.section(QLatin1Char(','), 1);
    held = heldImageKey(QStringLiteral("Class1") + (variant.isEmpty() ? QString() : QLatin1Char(',') + variant));
  }
  node->setIcon(0, held.isEmpty() ? QIcon() : gDeviceIcons().Icon16(held));
}

QString frmPrpTrsH::PhyClassName(qint16 phyClass, const QString& vendorType) {
  if (phyClass == 9) {
    static const QHash<QString, QString> kModules = {
        {"1.3.6.1.4.1.5591.1.11.1.1.1", "OT"},   {"1.3.6.1.4.1.5591.1.11.1.2.1", "OR"},
        {"1.3.6.1.4.1.5591.1.11.1.3.1", "OA"},   {"1.3.6.1.4.1.5591.1.11.1.4.1", "OS"},
        {"1.3.6.1.4.1.5591.1.11.2.1.1", "Base"}, {"1.3.6.1.4.1.5591.1.11.2.2.1", "Power"},
        {"1.3.6.1.4.1.5591.1.11.2.3.1", "Fan"},  {"1.3.6.1.4.1.5591.1.11.3.2", "HMTS"},
        {"1.3.6.1.4.1.5591.1.11.4.1.1", "RFA"},  {"1.3.6.1.4.1.5591.1.11.4.2.1", "RFS"},
    };
    const auto it = kModules.constFind(vendorType);
    if (it != kModules.constEnd()) return *it;
  }
  return QStringLiteral("Class") + QString::number(phyClass);
}

// ---------------------------------------------------------------- selecting

void frmPrpTrsH::NodeClick(QTreeWidgetItem* node) {
  if (!node || TrsMissing(trsIndex_)) return;
  const qint32 n = PhyIndexOf(node);
  if (n == selected_) return;
  selected_ = n;
  Quietly([&] {
    tvPhy->setCurrentItem(node);
    node->setSelected(true);
  });
  QApplication::setOverrideCursor(Qt::BusyCursor);
  Quietly([&] {
    if (!node->parent()) loadDeviceVariables();
    else showEntity(n);
  });
  QApplication::restoreOverrideCursor();
}

void frmPrpTrsH::clearEntityControls() {
  for (size_t n = 1; n < lblPrp.size(); ++n) delete lblPrp[n];
  for (size_t n = 1; n < txtPrp.size(); ++n) delete txtPrp[n];
  for (size_t g = 1; g < Fgid.size(); ++g) delete Fgid[g];
  lblPrp.resize(1);
  txtPrp.resize(1);
  Fgid.resize(1);
  grids_.resize(1);
}

void frmPrpTrsH::loadDeviceVariables() {
  clearEntityControls();
  const DbRows rows = DeviceStore::Variables(trsIndex_);
  for (const auto& row : rows.Rows) {
    const QString oid = row[0].toString(), index = row[1].toString(), value = row[2].toString();
    if (oid.contains(QLatin1String(cOidMib::kInsidePlantTree))) continue;
    const QString parent = oid.contains(QLatin1Char('.')) ? GetOidParent(oid) : QString();
    if (gMibTables().Item(parent)) addTableVariable(oid, index, value);
    else addScalarVariable(oid, index, value);
  }
}

void frmPrpTrsH::showEntity(qint32 n) {
  clearEntityControls();
  loadEntityVariables(n);
  loadEntityAlarmStates(n);
  loadEntityDiscreteAlarmStates(n);
}

void frmPrpTrsH::loadEntityVariables(qint32 n) {
  const DbRows rows = DeviceStore::InstanceVariables(trsIndex_);
  const QString entity = QString::number(n);
  for (const auto& row : rows.Rows) {
    const QString oid = row[0].toString(), index = row[1].toString(), value = row[2].toString();
    if (index.contains(QLatin1Char('.'))) {
      if (index.section(QLatin1Char('.'), 0, -2) == entity) addTableVariable(oid, index, value);
    } else {
      bool ok = false;
      if (index.toLongLong(&ok) == n && ok) addScalarVariable(oid, index, value);
    }
  }
}

bool frmPrpTrsH::namesEntity(const QString& index, qint32 n) const {
  bool ok = false;
  const QString number = index.contains(QLatin1Char('.')) ? index.section(QLatin1Char('.'), 0, -2) : index;
  return number.toLongLong(&ok) == n && ok;
}

void frmPrpTrsH::loadEntityAlarmStates(qint32 n) {
  const DbRows rows = DeviceStore::AlarmStates(DeviceStore::AlarmTable::Analog, trsIndex_);
  for (const auto& row : rows.Rows) {
    const QString oid = row[0].toString(), index = row[1].toString();
    if (!oid.contains(QLatin1Char('.')) || !gMibTables().Item(GetOidParent(oid))) continue;
    if (namesEntity(index, n)) setAlarmColour(oid, index, static_cast<qint16>(row[2].toInt()));
  }
}

void frmPrpTrsH::loadEntityDiscreteAlarmStates(qint32 n) {
  const auto worst = worstDiscreteStates();
  for (auto it = worst.cbegin(); it != worst.cend(); ++it) {
    const QString& oid = it.key().first;
    if (!oid.contains(QLatin1Char('.')) || !gMibTables().Item(GetOidParent(oid))) continue;
    if (namesEntity(it.key().second, n)) setAlarmColour(oid, it.key().second, static_cast<qint16>(it.value()));
  }
}

void frmPrpTrsH::addScalarVariable(const QString& oid, const QString& index, const QString& value) {
  const cMIBInfo* entry = gMIBInfos().Item(oid);
  if (!entry || !entry->DspEnable) return;
  // Formatted without the device: its own scale rules do not apply to entities.
  addPageBox(oid, index, entry->Access, EValueToDsp(oid, value));
}

void frmPrpTrsH::addTableVariable(const QString& oid, const QString& index, const QString& value) {
  const cMIBInfo* entry = gMIBInfos().Item(oid);
  if (!entry || !entry->DspEnable) return;
  addTableCell(oid, index, entry->Access, EValueToDsp(oid, value));
}

bool frmPrpTrsH::IsShownIndex(const QString& index) const {
  const QTreeWidgetItem* shown = FindPhysicalNode(selected_);
  if (!shown || !shown->parent()) return true;
  bool ok = false;
  const double v = index.toDouble(&ok);
  return ok && std::isfinite(v) && std::trunc(v) == selected_;
}

// ---------------------------------------------------------------- state marks

int frmPrpTrsH::MergeState(int mark, qint32 state) {
  switch (AlarmStateRank(state)) {
    case 3: return 2;
    case 2: return mark == 0 ? 1 : mark;
    default: return mark;
  }
}

QTreeWidgetItem* frmPrpTrsH::nodeOfIndex(const QString& index) const {
  if (index == QLatin1String("0")) return nullptr;
  const QString entity = index.contains(QLatin1Char('.')) ? index.section(QLatin1Char('.'), 0, -2) : index;
  bool ok = false;
  const qint32 n = entity.toInt(&ok);
  return ok ? FindPhysicalNode(n) : nullptr;
}

void frmPrpTrsH::markNodeState(const QString& oid, const QString& index, qint32 state) {
  if (!gMIBInfos().Item(oid) || oid == cOidMib().TrapV2CcorModelAddRemove()) return;
  if (QTreeWidgetItem* node = nodeOfIndex(index)) node->setData(0, kMarkRole, MergeState(MarkOf(node), state));
}

void frmPrpTrsH::RefreshStateMarks() {
  for (QTreeWidgetItem* node : added_) node->setData(0, kMarkRole, 0);
  for (const DeviceStore::AlarmTable table : {DeviceStore::AlarmTable::Analog, DeviceStore::AlarmTable::Discrete}) {
    const DbRows rows = DeviceStore::AlarmStates(table, trsIndex_);
    for (const auto& row : rows.Rows)
      if (!row[2].isNull()) markNodeState(row[0].toString(), row[1].toString(), row[2].toInt());
  }
  auto head = [](const QTreeWidgetItem* node) { return ImageOf(node).section(QLatin1Char(','), 0, 0); };
  for (QTreeWidgetItem* node : added_) setNodeImage(node, head(node) + QLatin1Char(',') + QString::number(MarkOf(node)));
  if (root_)
    if (const TrsPtr trs = device())
      setNodeImage(root_, head(root_) + QLatin1Char(',') + QString::number(GetTrsStateIcon(*trs)));
}

// ---------------------------------------------------------------- events

void frmPrpTrsH::OnUpDateEvalue(const TrsPtr& trs, const QString& oid, const QString& index, const QString& value) {
  Quietly([&] {
    if (!isOurs(trs) || !IsShownIndex(index)) return;
    const cMIBInfo* entry = gMIBInfos().Item(oid);
    if (!entry || !entry->DspEnable) return;
    const QString text = EValueToDsp(oid, value);
    if (!index.contains(QLatin1Char('.'))) {
      if (const int n = FindTextBoxOf(oid + QLatin1Char('.') + index)) {
        txtPrp[n]->setText(text);
        txtPrp[n]->setCursorPosition(0);
      }
    } else {
      setGridCell(FindGridOf(oid), oid, index, entry->Access, text);
    }
  });
}

void frmPrpTrsH::OnUpDatePrpValue(const TrsPtr& trs, qint32 kind, const QString& oid, const QString& index,
                                  const QString& value) {
  if (IsShownIndex(index)) frmPrpTrs::OnUpDatePrpValue(trs, kind, oid, index, value);
}

void frmPrpTrsH::OnUpDateTrsState(const TrsPtr& trs) {
  frmPrpTrs::OnUpDateTrsState(trs);
  Quietly([&] {
    if (isOurs(trs)) RefreshStateMarks();
  });
}

void frmPrpTrsH::OnConfigChanged(const TrsPtr& trs) {
  if (!isOurs(trs)) return;
  // The dialogs opened from here go first; this window follows and unloads at its
  // next tick, unless it is opened again before.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (w->objectName() == QLatin1String("frmPrpAlarm") ||
                           w->objectName() == QLatin1String("frmPrpAlarmDsc") ||
                           w->objectName() == QLatin1String("frmSnmpSet")))
      w->hide();
  hide();
}

void frmPrpTrsH::afterPoll() { Quietly([&] { RefreshStateMarks(); }); }
