#include "frmConfigDb.h"

#include "DialogHooks.h"
#include "LogPurge.h"
#include "ModFunction.h"
#include "RaisedError.h"
#include "TranslateForm.h"
#include "modlanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmConfigDb")

frmConfigDb::frmConfigDb(QWidget* parent, const QDate& today) : QDialog(parent) {
  setObjectName(QStringLiteral("frmConfigDb"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("数据库维护"));
  auto* top = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  auto* page = new QWidget(SSTab1);
  auto* pageLayout = new QVBoxLayout(page);
  fraDate = new QGroupBox(QStringLiteral("清除此日期之前的记录"), page);
  fraDate->setObjectName(QStringLiteral("fraDate"));
  auto* dateLayout = new QHBoxLayout(fraDate);
  dtpLog = new QDateEdit(fraDate);
  dtpLog->setObjectName(QStringLiteral("dtpLog"));
  dtpLog->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  dtpLog->setCalendarPopup(true);
  dateLayout->addWidget(dtpLog);
  dateLayout->addStretch(1);
  pageLayout->addWidget(fraDate);
  const QString captions[2] = {QStringLiteral("参数历史"), QStringLiteral("报警历史")};
  for (int i = 0; i < 2; ++i) {
    chkLog[i] = new QCheckBox(captions[i], page);
    chkLog[i]->setObjectName(QStringLiteral("chkLog"));
    chkLog[i]->setProperty("Index", i);
    pageLayout->addWidget(chkLog[i]);
  }
  auto* run = new QHBoxLayout;
  run->addStretch(1);
  cmdDeleteLog = new QPushButton(QStringLiteral("立即清除"), page);
  cmdDeleteLog->setObjectName(QStringLiteral("cmdDeleteLog"));
  cmdDeleteLog->setAutoDefault(false);
  run->addWidget(cmdDeleteLog);
  pageLayout->addLayout(run);
  pageLayout->addStretch(1);
  SSTab1->addTab(page, QStringLiteral("清除历史"));
  top->addWidget(SSTab1, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  cmdExit = new QPushButton(QStringLiteral("退出"), this);
  cmdExit->setObjectName(QStringLiteral("cmdExit"));
  cmdExit->setAutoDefault(false);
  // Enter closes: the purge asks nothing before it deletes, so it is never the default.
  cmdExit->setDefault(true);
  bottom->addWidget(cmdExit);
  top->addLayout(bottom);
  connect(cmdDeleteLog, &QPushButton::clicked, this, &frmConfigDb::cmdDeleteLog_Click);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
  TranslateForm(this);
  dtpLog->setDate(QDate(today.year(), 1, 1));
  setMinimumWidth(360);
}

void frmConfigDb::cmdDeleteLog_Click() {
  cmdDeleteLog->setEnabled(false);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  QString failed;
  try {
    LogPurge::Purge(chkLog[0]->isChecked(), chkLog[1]->isChecked(), dtpLog->date());
  } catch (const RaisedError& e) {
    failed = e.Description;
  } catch (const std::exception& e) {
    failed = QString::fromLocal8Bit(e.what());
  }
  QApplication::restoreOverrideCursor();
  cmdDeleteLog->setEnabled(true);
  if (!failed.isEmpty()) MsgBoxEx(LangText(1) + QStringLiteral("\n") + failed, MsgBoxStyle::kExclamation, QString());
}
