#include "cAlarmLists.h"

#include "AlarmStore.h"
#include "AlarmTag.h"
#include "DbConnection.h"
#include "ListColumnFit.h"
#include "RaisedError.h"
#include "ModFunction.h"
#include "cAlarmHandelMessages.h"
#include "cDba.h"
#include "cDeviceIcons.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "modFlashFace.h"
#include "modListView.h"
#include "modlanguage.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

VELTRIM_LANG_SECTION("modFrmMain")

namespace {


struct ColumnSpec {
  const char* key;
  int text;  // 0: the fixed heading "ID"
  bool unhandled;  // also a column of the unhandled list
  // Free texts grow with their cells up to this many pixels (longer cells show their
  // whole text as a tip); 0: the column always shows its cells whole, as the alarm
  // text an operator reads first.
  int widestPixels;
};

// LangText numbers: 8, 13, 25-28, 31-34, 61
// The columns take the width of what they show, not a stored design width: the time,
// the device and the alarm text then fit beside the tree in a 1000-pixel window.
const ColumnSpec kColumns[] = {{"LogID", 0, true, 0},      {"IP", 25, true, 0},
                               {"MAC", 13, true, 0},       {"TypeName", 26, true, 130},
                               {"LogicID", 8, true, 170},  {"OccTime", 27, true, 0},
                               {"RcvTime", 31, true, 0},   {"VarName", 28, true, 0},
                               {"LoginName", 32, false, 0}, {"HndMessage", 33, false, 260},
                               {"TimeHandel", 34, false, 0}};

const ColumnSpec* specOf(const QString& key) {
  const QString k = key == QLatin1String("Message") ? QStringLiteral("VarName") : key;
  for (const ColumnSpec& c : kColumns)
    if (k == QLatin1String(c.key)) return &c;
  return nullptr;
}

// A stored time as the lists show it; other texts as they stand.
QString shownTime(const QString& text) {
  if (text.isEmpty()) return text;
  QDateTime t = QDateTime::fromString(text, Qt::ISODate);
  if (!t.isValid()) t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : text;
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

cAlarmLists::cAlarmLists(QTreeWidget* lvAlarm, QTreeWidget* lvLogAlarm) : lvAlarm_(lvAlarm), lvLogAlarm_(lvLogAlarm) {
  // Several alarms are confirmed at once.
  lvAlarm_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  track(lvAlarm_, unhandled_);
  track(lvLogAlarm_, log_);
  // A text cut at its column's width or at the window's edge is read whole in its tip.
  ListColumnFit::TipCutCells(lvAlarm_);
  ListColumnFit::TipCutCells(lvLogAlarm_);
  QObject::connect(lvAlarm_->header(), &QHeaderView::sectionClicked, &connections_,
                   [this](int column) { lvAlarm_ColumnClick(column); });
  QObject::connect(lvAlarm_, &QTreeWidget::itemDoubleClicked, &connections_, [this] { lvAlarm_DblClick(); });
  QObject::connect(lvLogAlarm_, &QTreeWidget::itemDoubleClicked, &connections_, [this] { lvLogAlarm_DblClick(); });
  // The pop-up comes when the right button is released, as the list's context menu.
  lvAlarm_->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(lvAlarm_, &QWidget::customContextMenuRequested, &connections_, [this](const QPoint& at) {
    lvAlarm_MouseUp(Qt::RightButton, lvAlarm_->viewport()->mapToGlobal(at));
  });
  StationContext::Current().Install<AlarmListSink>(this);
}

cAlarmLists::~cAlarmLists() = default;

// Rows removed by anyone leave the look-up with them.
void cAlarmLists::track(QTreeWidget* list, QHash<QString, QTreeWidgetItem*>& rows) {
  QObject::connect(list->model(), &QAbstractItemModel::rowsAboutToBeRemoved, &connections_,
                   [list, &rows](const QModelIndex& parent, int first, int last) {
                     if (parent.isValid()) return;
                     for (int i = first; i <= last; ++i)
                       if (QTreeWidgetItem* item = list->topLevelItem(i))
                         rows.remove(item->data(0, kListItemKeyRole).toString());
                   });
  QObject::connect(list->model(), &QAbstractItemModel::modelAboutToBeReset, &connections_, [&rows] { rows.clear(); });
}

QTreeWidgetItem* cAlarmLists::find(const QTreeWidget* list, const QHash<QString, QTreeWidgetItem*>& rows,
                                   const QString& key) {
  Q_UNUSED(list);
  return rows.value(key);
}

void cAlarmLists::RetranslateColumns() {
  for (QTreeWidget* list : {lvAlarm_, lvLogAlarm_}) {
    QTreeWidgetItem* header = list->headerItem();
    for (int i = 0; i < list->columnCount(); ++i)
      if (const ColumnSpec* c = specOf(header->data(i, kColumnKeyRole).toString())) {
        header->setText(i, c->text ? LangText(c->text) : QStringLiteral("ID"));
        fitCaption(list, i);
      }
  }
}

void cAlarmLists::RetranslateRows() {
  for (const auto& [list, rows] : {std::pair{lvAlarm_, &unhandled_}, std::pair{lvLogAlarm_, &log_}}) {
    const int c = Column(list, QStringLiteral("TypeName"));
    if (c < 0) continue;
    for (auto it = rows->cbegin(); it != rows->cend(); ++it) {
      const auto trs = gTrsInfos().Item(SplitAlarmTag(it.key()).TrsIndex);
      const auto type = trs ? trs->TypeInfo() : nullptr;
      if (type) it.value()->setText(c, type->TypeName());
    }
  }
}

int cAlarmLists::Column(const QTreeWidget* list, const QString& key) {
  const QTreeWidgetItem* header = list->headerItem();
  for (int c = 0; c < list->columnCount(); ++c)
    if (header->data(c, kColumnKeyRole).toString() == key) return c;
  return -1;
}

void cAlarmLists::fitCaption(QTreeWidget* list, int column) {
  ListColumnFit::Widen(list, column, ListColumnFit::CaptionWidth(list, column));
}

void cAlarmLists::fitCells(QTreeWidget* list, QTreeWidgetItem* item) {
  for (int c = 0; c < list->columnCount(); ++c) {
    const QString text = item->text(c);
    if (text.isEmpty()) continue;
    const ColumnSpec* spec = specOf(list->headerItem()->data(c, kColumnKeyRole).toString());
    const int wanted = ListColumnFit::CellWidth(list, c, text);
    const int widest = spec && spec->widestPixels ? spec->widestPixels : wanted;
    ListColumnFit::Widen(list, c, std::min(wanted, widest));
  }
}

void cAlarmLists::setColumns(QTreeWidget* list, Kind kind) {
  list->clear();
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setSortingEnabled(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setIconSize(QSize(16, 16));
  std::vector<const ColumnSpec*> columns;
  for (const ColumnSpec& c : kColumns)
    if (kind == Kind::Log || c.unhandled) columns.push_back(&c);
  list->setColumnCount(static_cast<int>(columns.size()));
  // The alarm text is always as wide as its longest cell (the list scrolls to show it
  // whole): a stretched last column would end it at the window's edge.
  list->header()->setStretchLastSection(false);
  QTreeWidgetItem* header = list->headerItem();
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const ColumnSpec& c = *columns[i];
    const QString caption = c.text ? LangText(c.text) : QStringLiteral("ID");
    // The alarm text is "VarName" in the unhandled list, "Message" in the log.
    const QString key = kind == Kind::Log && QLatin1String(c.key) == QLatin1String("VarName")
                            ? QStringLiteral("Message")
                            : QString::fromLatin1(c.key);
    header->setText(i, caption);
    header->setData(i, kColumnKeyRole, key);
    list->header()->resizeSection(i, 0);
    fitCaption(list, i);
  }
  header->setData(0, kColumnTagRole, QStringLiteral("Number"));
  header->setData(1, kColumnTagRole, QStringLiteral("IP"));
}

QTreeWidgetItem* cAlarmLists::addRow(QTreeWidget* list, QHash<QString, QTreeWidgetItem*>& rows,
                                     const AlarmListRow& row, Kind kind) {
  const auto trs = gTrsInfos().Item(row.TrsIndex);
  if (!trs || row.AlarmState == 1) return nullptr;
  const QString key = AlarmTag{row.LogId, row.TrsIndex, row.OID, row.Index}.Key();
  auto* item = new QTreeWidgetItem;
  item->setData(0, kListItemKeyRole, key);
  item->setData(0, kAlarmStateRole, static_cast<int>(row.AlarmState));
  item->setText(0, QString::number(row.LogId));
  item->setIcon(0, gDeviceIcons().Icon16(TrapOidKey(row.AlarmState)));
  const auto type = trs->TypeInfo();
  const std::pair<const char*, QString> cells[] = {
      {"IP", trs->IpAddress()},
      {"MAC", trs->MacAddress},
      {"TypeName", type ? type->TypeName() : QString()},
      {"LogicID", trs->LogicName()},
      {"OccTime", shownTime(row.OccTime)},
      {"RcvTime", shownTime(row.RcvTime)},
      {kind == Kind::Log ? "Message" : "VarName", row.Message},
      {"LoginName", row.LoginName},
      {"HndMessage", row.HndMessage},
      {"TimeHandel", shownTime(row.TimeHandel)},
  };
  for (const auto& [column, value] : cells) {
    const int c = Column(list, QLatin1String(column));
    if (c >= 0) item->setText(c, value);
  }
  list->insertTopLevelItem(0, item);
  fitCells(list, item);
  rows.insert(key, item);
  list->scrollToItem(item);
  return item;
}

void cAlarmLists::AddUnhandledAlarmItem(const AlarmListRow& row) {
  if (row.OID == QLatin1String(cOidMib::kRegistrationTrap)) return;
  addRow(lvAlarm_, unhandled_, row, Kind::Unhandled);
}

void cAlarmLists::AddAlarmLogItem(const AlarmListRow& row) {
  QTreeWidgetItem* item = addRow(lvLogAlarm_, log_, row, Kind::Log);
  if (!item) return;
  lvLogAlarm_->setCurrentItem(item);
  while (lvLogAlarm_->topLevelItemCount() > kLogRows) delete lvLogAlarm_->takeTopLevelItem(kLogRows);
}

void cAlarmLists::ShowAlarmRecovered(const QString& key, const QString& time) {
  QTreeWidgetItem* unhandled = UnhandledRow(key);
  if (!unhandled) return;
  unhandled->setText(Column(lvAlarm_, QStringLiteral("RcvTime")), time);
  fitCells(lvAlarm_, unhandled);
  if (QTreeWidgetItem* logged = LogRow(key)) {
    logged->setText(Column(lvLogAlarm_, QStringLiteral("RcvTime")), time);
    fitCells(lvLogAlarm_, logged);
  }
}

AlarmListRow cAlarmLists::rowOf(const QVariantList& values, const QStringList& names) {
  const auto at = [&](const char* name) {
    const qsizetype i = names.indexOf(QLatin1String(name));
    return i < 0 ? QString() : text(values.value(i));
  };
  AlarmListRow r;
  r.LogId = at("LogId").toInt();
  r.TrsIndex = at("TrsIndex");
  r.OID = at("OID");
  r.Index = at("Index");
  r.EValue = at("EValue");
  r.AlarmState = static_cast<qint16>(at("AlarmState").toInt());
  r.OccTime = at("OccTime");
  r.RcvTime = at("RcvTime");
  r.Message = at("Message");
  r.LoginName = at("LoginName");
  r.HndMessage = at("HndMessage");
  r.TimeHandel = at("TimeHandel");
  return r;
}

namespace {

// The columns of AlarmStore's alarm rows.
const QStringList kRowNames = {"LogId",   "TrsIndex", "OID",     "Index",     "EValue",     "AlarmState",
                               "OccTime", "RcvTime",  "Message", "LoginName", "HndMessage", "TimeHandel"};

}  // namespace

void cAlarmLists::LoadUnhandledAlarms() {
  setColumns(lvAlarm_, Kind::Unhandled);
  unhandled_.clear();
  DbRows r;
  try {
    // The newest unconfirmed alarms, read newest first and added oldest first, so that
    // the newest ends at the top.
    r = AlarmStore::NewestUnhandledAlarms(kUnhandledLoadRows);
  } catch (const RaisedError&) {
    return;
  }
  for (auto it = r.Rows.crbegin(); it != r.Rows.crend(); ++it) AddUnhandledAlarmItem(rowOf(*it, kRowNames));
}

void cAlarmLists::LoadAlarmLog() {
  setColumns(lvLogAlarm_, Kind::Log);
  log_.clear();
  DbRows r;
  try {
    r = AlarmStore::NewestAlarms(kLogRows);
  } catch (const RaisedError&) {
    return;
  }
  for (auto it = r.Rows.crbegin(); it != r.Rows.crend(); ++it) {
    QTreeWidgetItem* item = addRow(lvLogAlarm_, log_, rowOf(*it, kRowNames), Kind::Log);
    if (item) lvLogAlarm_->setCurrentItem(item);
  }
}

int cAlarmLists::ConfirmSelected(const QString& text, const QString& loginName, const QDateTime& now) {
  // Keys first, in list order: confirmed rows leave the list.
  QStringList keys;
  QList<qint32> ids;
  for (int i = 0; i < lvAlarm_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvAlarm_->topLevelItem(i);
    if (!item->isSelected()) continue;
    const QString key = item->data(0, kListItemKeyRole).toString();
    try {
      ids << SplitAlarmTag(key).LogID;
      keys << key;
    } catch (const RaisedError&) {
      // A row without an alarm key has nothing to confirm.
    }
  }
  if (keys.isEmpty()) return 0;
  try {
    gDba().LogTrapSaveSure(ids, text, loginName);
  } catch (const RaisedError& e) {
    ShowStatusMessage(LangText(61) + e.Description, true);
    return 0;
  }
  const QString handled = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  for (const QString& key : keys) {
    QTreeWidgetItem* logged = LogRow(key);
    delete UnhandledRow(key);
    if (!logged) continue;
    logged->setText(Column(lvLogAlarm_, QStringLiteral("LoginName")), loginName);
    logged->setText(Column(lvLogAlarm_, QStringLiteral("HndMessage")), text);
    logged->setText(Column(lvLogAlarm_, QStringLiteral("TimeHandel")), handled);
    fitCells(lvLogAlarm_, logged);
  }
  return static_cast<int>(keys.size());
}

void cAlarmLists::LoadAlarmHandelMessages(QComboBox* cboAlarmHandel) {
  const std::optional<QStringList> messages = cAlarmHandelMessages::Load();
  if (!messages) return;
  cboAlarmHandel->clear();
  cboAlarmHandel->addItems(*messages);
  cboAlarmHandel->setEditText(QString());
}

void cAlarmLists::lvAlarm_ColumnClick(int column) { SortListView(lvAlarm_, column); }

void cAlarmLists::lvAlarm_MouseUp(Qt::MouseButton button, const QPoint& globalAt) {
  if (button != Qt::RightButton || lvAlarm_->selectedItems().isEmpty()) return;
  if (hooks_.PopupLogMenu) hooks_.PopupLogMenu(globalAt);
}

const QTreeWidgetItem* cAlarmLists::selectedRow(const QTreeWidget* list) {
  // The current row when it is selected, else the first selected one.
  const QTreeWidgetItem* row = list->currentItem();
  if (row && row->isSelected()) return row;
  const auto selected = list->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

std::optional<AlarmTag> cAlarmLists::SelectedAlarm() const {
  const QTreeWidgetItem* row = selectedRow(lvAlarm_);
  if (!row) return std::nullopt;
  try {
    return SplitAlarmTag(row->data(0, kListItemKeyRole).toString());
  } catch (const RaisedError&) {
    return std::nullopt;
  }
}

void cAlarmLists::locateSelected(const QTreeWidget* list) {
  const QTreeWidgetItem* row = selectedRow(list);
  if (!row || !hooks_.LocateTrs) return;
  try {
    hooks_.LocateTrs(SplitAlarmTag(row->data(0, kListItemKeyRole).toString()).TrsIndex);
  } catch (const RaisedError&) {
  }
}
