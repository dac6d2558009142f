#include "frmReport.h"

#include "AlarmReport.h"
#include "RaisedError.h"
#include "ReportWindows.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cDeviceIcons.h"
#include "cMIBInfo.h"
#include "cMIBInfos.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "modListView.h"
#include "modlanguage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmReport")

namespace {

struct ColumnSpec {
  const char* Key;
  QString Header;
  int Twips;
  const char* Tag;
};

void addColumns(QTreeWidget* list, const QVector<ColumnSpec>& columns) {
  const int first = list->columnCount();
  list->setColumnCount(first + static_cast<int>(columns.size()));
  for (int i = 0; i < columns.size(); ++i) {
    const int c = first + i;
    list->headerItem()->setText(c, columns[i].Header);
    list->headerItem()->setData(c, kColumnTagRole, QLatin1String(columns[i].Tag));
    list->headerItem()->setData(c, Qt::UserRole + 1, QLatin1String(columns[i].Key));
    list->setColumnWidth(c, UiUnits::TwipsToPixels(columns[i].Twips));
  }
}

}  // namespace

frmReport::frmReport(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmReport"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(QStringLiteral("报警历史－已恢复的报警"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 4, 0, 0);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(6, 0, 6, 0);
  cmdPrint = new QPushButton(QStringLiteral("打印..."), this);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdPrint->setAutoDefault(false);
  cmdReturn = new QPushButton(QStringLiteral("返回"), this);
  cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
  cmdReturn->setAutoDefault(false);
  buttons->addWidget(cmdPrint);
  buttons->addWidget(cmdReturn);
  buttons->addStretch(1);
  top->addLayout(buttons);
  lvInfo = new QTreeWidget(this);
  lvInfo->setObjectName(QStringLiteral("lvInfo"));
  lvInfo->setRootIsDecorated(false);
  lvInfo->setUniformRowHeights(true);
  lvInfo->setColumnCount(0);
  lvInfo->header()->setSectionsClickable(true);
  lvInfo->setIconSize(QSize(16, 16));
  top->addWidget(lvInfo, 1);
  resize(UiUnits::TwipsToPixels(12000), UiUnits::TwipsToPixels(6000));
  connect(cmdPrint, &QPushButton::clicked, this, &frmReport::cmdPrint_Click);
  connect(cmdReturn, &QPushButton::clicked, this, &QDialog::reject);
  connect(lvInfo->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortListView(lvInfo, c); });
  TranslateForm(this);
}

QString frmReport::ReportName() const { return QStringLiteral("frmReport-Cols") + QString::number(lvInfo->columnCount()); }

void frmReport::cmdPrint_Click() {
  if (ReportWindows* r = gReportWindows()) r->ShowReport(lvInfo, ReportName(), windowTitle(), this);
}

// LangText numbers: 1, 2
QString frmReport::deviceCaption(int text, const QString& TrsIndex) const {
  const auto trs = gTrsInfos().Item(TrsIndex);
  if (!trs) throw RaisedError(kErrInvalidArgument, QStringLiteral("frmReport"), QStringLiteral("no device ") + TrsIndex);
  const auto type = trs->TypeInfo();
  return LangText(text) + (type ? type->TypeName() : QString()) + QLatin1Char('[') + TrsIndex + QLatin1Char(']') +
         trs->LogicID;
}

void frmReport::SetAlarmColumns() {
  addColumns(lvInfo, {{"TrsIP", QStringLiteral("IP"), 1600, "IP"},
                      {"TrsMAC", QStringLiteral("MAC"), 1600, ""},
                      {"OccTime", LangText(12), 1940, ""},
                      {"RcvTime", LangText(14), 1940, ""},
                      {"Message", LangText(13), 3440, ""},
                      {"LoginName", LangText(15), 1940, ""},
                      {"HndMessage", LangText(16), 2440, ""},
                      {"TimeHandel", LangText(17), 1940, ""}});
}

void frmReport::showAlarms(int kind, const QString& TrsIndex, const QString& OID, const QString& Index) {
  SetAlarmColumns();
  const auto rows = AlarmReport::AlarmRows(static_cast<AlarmReport::Kind>(kind), TrsIndex, OID, Index);
  QList<QTreeWidgetItem*> items;
  items.reserve(rows.size());
  for (const auto& r : rows) {
    auto* item = new QTreeWidgetItem(
        QStringList{r.Ip, r.Mac, r.OccTime, r.RcvTime, r.Message, r.LoginName, r.HndMessage, r.TimeHandel});
    item->setIcon(0, gDeviceIcons().Icon16(r.Icon));
    item->setData(0, Qt::UserRole + 1, r.Icon);
    items << item;
  }
  lvInfo->addTopLevelItems(items);
  fitColumns();
}

void frmReport::fitColumns() {
  // A time or a caption is read whole: its column widens to it when the font needs more.
  for (int c = 0; c < lvInfo->columnCount(); ++c) {
    const int set = lvInfo->columnWidth(c);
    lvInfo->resizeColumnToContents(c);
    if (lvInfo->columnWidth(c) < set) lvInfo->setColumnWidth(c, set);
  }
}

void frmReport::ShowCrtAlarm(const QString& TrsIndex) {
  setWindowTitle(deviceCaption(1, TrsIndex));
  showAlarms(static_cast<int>(AlarmReport::Kind::CurrentAlarms), TrsIndex, QString(), QString());
}

void frmReport::ShowLogVariable(const QString& TrsIndex, const QString& OID, const QString& Index) {
  const cMIBInfo* mib = gMIBInfos().Item(OID);
  if (!mib) throw RaisedError(kErrInvalidArgument, QStringLiteral("frmReport"), QStringLiteral("no dictionary entry ") + OID);
  setWindowTitle(deviceCaption(2, TrsIndex) + QLatin1Char('@') + mib->DspName());
  showAlarms(static_cast<int>(AlarmReport::Kind::ParameterHistory), TrsIndex, OID, Index);
}

void frmReport::ShowLogTrs(const QString& TrsIndex) {
  setWindowTitle(deviceCaption(2, TrsIndex));
  showAlarms(static_cast<int>(AlarmReport::Kind::DeviceHistory), TrsIndex, QString(), QString());
}

void frmReport::ShowTrsContInfo() {
  setWindowTitle(LangText(3));
  lvInfo->clear();
  lvInfo->setColumnCount(0);
  addColumns(lvInfo, {{"TrsIndex", QStringLiteral("HEIP"), 1600, "IP"},
                      {"Type", LangText(4), 2400, ""},
                      {"LogicID", LangText(5), 2540, ""},
                      {"Count", LangText(6), 1100, "Number"},
                      {"Online", LangText(7), 700, "Number"},
                      {"Normal", LangText(8), 700, "Number"},
                      {"Alarm", LangText(9), 700, "Number"},
                      {"Offline", LangText(10), 700, "Number"},
                      {"RegFail", LangText(11), 700, "Number"}});
  for (const auto& h : AlarmReport::CountDevicesPerHeadEnd()) {
    auto* item = new QTreeWidgetItem(QStringList{h.Ip, h.Type, h.LogicID, QString::number(h.Count),
                                                 QString::number(h.Online), QString::number(h.Normal),
                                                 QString::number(h.Alarm), QString::number(h.Offline),
                                                 QString::number(h.RegFail)});
    item->setData(0, kListItemKeyRole, QStringLiteral("T") + h.TrsIndex);
    if (!h.Icon.isEmpty()) item->setIcon(0, gDeviceIcons().Icon16(h.Icon));
    lvInfo->addTopLevelItem(item);
  }
  fitColumns();
  fitWidthToColumns();
}

void frmReport::fitWidthToColumns() {
  // The count's few short columns are read without scrolling: the window widens to hold
  // them all, the last header with its room, and a vertical scroll bar beside them.
  int columns = 0;
  for (int c = 0; c < lvInfo->columnCount(); ++c) columns += lvInfo->columnWidth(c);
  const QMargins margins = layout()->contentsMargins();
  const int need = columns + 2 * lvInfo->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvInfo) +
                   margins.left() + margins.right();
  if (width() < need) resize(need, height());
}
