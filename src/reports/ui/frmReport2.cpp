#include "frmReport2.h"

#include "DialogHooks.h"
#include "ModFunction.h"
#include "RaisedError.h"
#include "ReportWindows.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "cDeviceIcons.h"
#include "cIniFile.h"
#include "modListView.h"
#include "modlanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmReport2")

namespace {
const QString kSection = QStringLiteral("ReportSetting");

template <class W>
W* member(W* w, const char* name, int page) {
  w->setObjectName(QLatin1String(name));
  w->setProperty("Index", page);
  return w;
}
}  // namespace

frmReport2::frmReport2(QWidget* parent, const QDate& today) : QDialog(parent), today_(today) {
  setObjectName(QStringLiteral("frmReport2"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowTitle(QStringLiteral("报表"));
  auto* top = new QHBoxLayout(this);
  tabReport = new QTabWidget(this);
  tabReport->setObjectName(QStringLiteral("tabReport"));
  top->addWidget(tabReport, 1);
  auto* fraCmd = new QVBoxLayout;
  cmdQuery = new QPushButton(QStringLiteral("查询"), this);
  cmdQuery->setObjectName(QStringLiteral("cmdQuery"));
  cmdPrint = new QPushButton(QStringLiteral("报表打印..."), this);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdPrint->setToolTip(QStringLiteral("打印当前模板中的报表"));
  cmdExit = new QPushButton(QStringLiteral("返回"), this);
  cmdExit->setObjectName(QStringLiteral("cmdExit"));
  for (QPushButton* b : {cmdQuery, cmdPrint, cmdExit}) {
    b->setAutoDefault(false);
    fraCmd->addWidget(b);
  }
  fraCmd->addStretch(1);
  top->addLayout(fraCmd);
  buildPage(0, QStringLiteral("光收日报表"));
  buildPage(2, QStringLiteral("光发日报表"));
  buildPage(4, QStringLiteral("光机日报表"));
  connect(cmdQuery, &QPushButton::clicked, this, &frmReport2::cmdQuery_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmReport2::cmdPrint_Click);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
  TranslateForm(this);
  tabReport->setCurrentIndex(0);
  FillStationLists();
  LoadTitlesAndDates();
  try {
    limits_.Load();
  } catch (const RaisedError& e) {
    MsgBoxEx(e.Description, MsgBoxStyle::kExclamation, QString());
  }
  resize(UiUnits::TwipsToPixels(13000), UiUnits::TwipsToPixels(7000));
}

void frmReport2::buildPage(int page, const QString& caption) {
  Page p;
  p.Tab = new QWidget(tabReport);
  auto* layout = new QVBoxLayout(p.Tab);
  auto* head = new QHBoxLayout;
  p.fraHe = member(new QGroupBox(QStringLiteral("基站选择"), p.Tab), "fraHe", page);
  auto* heLayout = new QHBoxLayout(p.fraHe);
  p.cboHe = member(new QComboBox(p.fraHe), "cboHe", page);
  p.cboHe->setMinimumWidth(UiUnits::TwipsToPixels(3000));
  heLayout->addWidget(p.cboHe);
  head->addWidget(p.fraHe);
  p.fraDate = member(new QGroupBox(QStringLiteral("日期"), p.Tab), "fraDate", page);
  auto* dateLayout = new QHBoxLayout(p.fraDate);
  p.DTPicker1 = member(new QDateEdit(p.fraDate), "DTPicker1", page);
  p.DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  p.DTPicker1->setCalendarPopup(true);
  dateLayout->addWidget(p.DTPicker1);
  head->addWidget(p.fraDate);
  head->addStretch(1);
  layout->addLayout(head);
  auto* title = new QHBoxLayout;
  p.lblCaption = member(new QLabel(QStringLiteral("报表标题"), p.Tab), "lblCaption", page);
  p.txtCaption = member(new QLineEdit(p.Tab), "txtCaption", page);
  p.cmdSaveCaption = member(new QPushButton(QStringLiteral("保存"), p.Tab), "cmdSaveCaption", page);
  p.cmdSaveCaption->setAutoDefault(false);
  title->addWidget(p.lblCaption);
  title->addWidget(p.txtCaption, 1);
  title->addWidget(p.cmdSaveCaption);
  layout->addLayout(title);
  p.lvRpt = member(new QTreeWidget(p.Tab), "lvRpt", page);
  p.lvRpt->setRootIsDecorated(false);
  p.lvRpt->setUniformRowHeights(true);
  QStringList headers{QStringLiteral("MAC")};
  for (const auto& c : SummaryReport::Columns(page)) headers << c.Header;
  p.lvRpt->setHeaderLabels(headers);
  for (int i = 0; i < headers.size(); ++i) p.lvRpt->setColumnWidth(i, UiUnits::TwipsToPixels(1440));
  layout->addWidget(p.lvRpt, 1);
  tabReport->addTab(p.Tab, caption);
  connect(p.cmdSaveCaption, &QPushButton::clicked, this, [this, page] { cmdSaveCaption_Click(page); });
  Pages[page] = p;
}

int frmReport2::CurrentPage() const { return SummaryReport::kPages[std::max(0, tabReport->currentIndex())]; }

void frmReport2::SetCurrentPage(int page) { tabReport->setCurrentIndex(page / 2); }

void frmReport2::FillStationLists() {
  for (auto& [page, p] : Pages) {
    for (const auto& s : SummaryReport::Stations(page)) p.cboHe->addItem(gDeviceIcons().Icon16(s.Icon), s.Text, s.HEIP);
    if (p.cboHe->count() > 0) p.cboHe->setCurrentIndex(0);
  }
}

void frmReport2::LoadTitlesAndDates() {
  for (auto& [page, p] : Pages) {
    p.txtCaption->setText(gIniFile().GetString(kSection, QStringLiteral("Caption%1").arg(page), QString()));
    p.DTPicker1->setDate(today_);
  }
}

void frmReport2::cmdQuery_Click() {
  const int page = CurrentPage();
  Page& p = Pages[page];
  if (p.cboHe->currentIndex() < 0) {
    MsgBoxEx(LangText(1), MsgBoxStyle::kOkOnly, QString());
    return;
  }
  QApplication::setOverrideCursor(Qt::BusyCursor);
  cmdQuery->setEnabled(false);
  p.lvRpt->clear();
  SummaryReport::Table table(page, p.cboHe->currentData().toString(), p.DTPicker1->date(), limits_, today_);
  QString failed;
  try {
    table.Query();
  } catch (const RaisedError& e) {
    failed = e.Description;
  }
  // What was placed before a failure stays in the list.
  showTable(page, table);
  QApplication::restoreOverrideCursor();
  cmdQuery->setEnabled(true);
  if (!failed.isEmpty()) MsgBoxEx(failed, MsgBoxStyle::kOkOnly, QString());
}

void frmReport2::showTable(int page, const SummaryReport::Table& table) {
  QTreeWidget* list = Pages[page].lvRpt;
  QList<QTreeWidgetItem*> items;
  for (const auto& r : table.Rows()) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, r.Text);
    item->setData(0, kListItemKeyRole, r.Key);
    for (int c = 0; c < r.Cells.size(); ++c) {
      item->setText(c + 1, r.Cells[c].Text);
      if (r.Cells[c].Bold) {
        QFont f = list->font();
        f.setBold(true);
        item->setFont(c + 1, f);
      }
    }
    items << item;
  }
  list->addTopLevelItems(items);
}

QString frmReport2::ReportCaption(int page) const {
  const Page& p = Pages.at(page);
  return p.txtCaption->text() + QLatin1Char('-') + p.cboHe->currentText() + QLatin1Char('-') +
         p.DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void frmReport2::cmdPrint_Click() {
  const int page = CurrentPage();
  if (ReportWindows* r = gReportWindows())
    r->ShowReport(Pages[page].lvRpt, QStringLiteral("Report2-%1").arg(page), ReportCaption(page), this);
}

void frmReport2::cmdSaveCaption_Click(int page) {
  gIniFile().SetString(kSection, QStringLiteral("Caption%1").arg(page), Pages[page].txtCaption->text());
}
