#include "frmBackDB.h"

#include "BkFile.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "TranslateForm.h"
#include "cIniFile.h"
#include "modlanguage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmBackDB")

frmBackDB::frmBackDB(BkFile& backup, QWidget* parent) : QDialog(parent), backup_(backup) {
  setObjectName(QStringLiteral("frmBackDB"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("数据库备份"));
  ChooseFolder = [](QWidget* owner, const QString& start) {
    return QFileDialog::getExistingDirectory(owner, GetLanguageText(QStringLiteral("frmBackDB"), QStringLiteral("fraBackDBPath")),
                                             start);
  };
  auto* top = new QVBoxLayout(this);
  fraBackDB = new QGroupBox(QStringLiteral("选项"), this);
  fraBackDB->setObjectName(QStringLiteral("fraBackDB"));
  auto* options = new QVBoxLayout(fraBackDB);
  Frame9 = new QGroupBox(QStringLiteral("数据库备份路径"), fraBackDB);
  Frame9->setObjectName(QStringLiteral("Frame9"));
  auto* pathRow = new QHBoxLayout(Frame9);
  txtBackUpPath = new QLineEdit(Frame9);
  txtBackUpPath->setObjectName(QStringLiteral("txtBackUpPath"));
  txtBackUpPath->setMinimumWidth(300);
  txtBackUpPath->installEventFilter(this);
  cmdBackUpPath = new QPushButton(QStringLiteral("..."), Frame9);
  cmdBackUpPath->setObjectName(QStringLiteral("cmdBackUpPath"));
  cmdBackUpPath->setAutoDefault(false);
  pathRow->addWidget(txtBackUpPath, 1);
  pathRow->addWidget(cmdBackUpPath);
  options->addWidget(Frame9);
  Frame8 = new QGroupBox(QStringLiteral("备份方案"), fraBackDB);
  Frame8->setObjectName(QStringLiteral("Frame8"));
  auto* plans = new QVBoxLayout(Frame8);
  const QString captions[3] = {QStringLiteral("每天备份一次（每天第一次关闭软件时）"),
                               QStringLiteral("每次关闭软件时都备份"), QStringLiteral("不要备份文件（靠其它方法备份）")};
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    optBackUp[i] = new QRadioButton(captions[i], Frame8);
    optBackUp[i]->setObjectName(QStringLiteral("optBackUp"));
    optBackUp[i]->setProperty("Index", i);
    group->addButton(optBackUp[i], i);
  }
  // "Never" on top, then once a day, then every end.
  for (int i : {2, 0, 1}) plans->addWidget(optBackUp[i]);
  options->addWidget(Frame8);
  top->addWidget(fraBackDB);
  auto* buttons = new QHBoxLayout;
  cmdBackupDB = new QPushButton(QStringLiteral("立即备份"), this);
  cmdBackupDB->setObjectName(QStringLiteral("cmdBackupDB"));
  cmdBackupDB->setAutoDefault(false);
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setAutoDefault(false);
  // Enter stores the plan, as OK does.
  cmdOK->setDefault(true);
  buttons->addWidget(cmdBackupDB);
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  top->addLayout(buttons);
  connect(cmdBackUpPath, &QPushButton::clicked, this, &frmBackDB::cmdBackUpPath_Click);
  connect(cmdBackupDB, &QPushButton::clicked, this, &frmBackDB::cmdBackupDB_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmBackDB::cmdOK_Click);
}

void frmBackDB::ShowInfo() {
  TranslateForm(this);
  txtBackUpPath->setText(BkFile::BackupPath());
  const QString plan = gIniFile().GetString(QStringLiteral("BackUpFile"), QStringLiteral("optBackUp"), QStringLiteral("0"));
  bool ok = false;
  const int n = plan.trimmed().toInt(&ok);
  // A plan that names no button leaves none chosen.
  auto* group = optBackUp[0]->group();
  group->setExclusive(false);
  for (int i = 0; i < 3; ++i) optBackUp[i]->setChecked(ok && i == n);
  group->setExclusive(true);
}

bool frmBackDB::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtBackUpPath && event->type() == QEvent::FocusOut) txtBackUpPath_LostFocus();
  return QDialog::eventFilter(watched, event);
}

void frmBackDB::txtBackUpPath_LostFocus() {
  const QString typed = txtBackUpPath->text();
  if (typed == BkFile::BackupPath()) return;
  if (QFileInfo(typed).isDir()) BkFile::SetBackupPath(typed);
  else MsgBoxEx(LangText(1), MsgBoxStyle::kExclamation, QString());
}

void frmBackDB::cmdBackUpPath_Click() {
  const QString chosen = ChooseFolder(this, txtBackUpPath->text());
  if (chosen.isEmpty()) return;
  txtBackUpPath->setText(chosen);
  BkFile::SetBackupPath(chosen);
}

void frmBackDB::cmdBackupDB_Click() {
  QApplication::setOverrideCursor(Qt::BusyCursor);
  const BackupResult r = backup_.BackupNow(Today());
  QApplication::restoreOverrideCursor();
  // A backup that did not happen must not pass for one made.
  if (r.Failed()) MsgBoxEx(LangText(2) + QStringLiteral("\n") + r.Error, MsgBoxStyle::kExclamation, QString());
}

void frmBackDB::cmdOK_Click() {
  int chosen = 0;
  for (int i = 0; i < 3; ++i)
    if (optBackUp[i]->isChecked()) chosen = i;
  gIniFile().SetString(QStringLiteral("BackUpFile"), QStringLiteral("optBackUp"), QString::number(chosen));
  hide();
}
