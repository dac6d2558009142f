#include "frmWorker.h"

#include "MembershipStore.h"
#include "PropertyDialogButtons.h"
#include "TranslateForm.h"
#include "frmMain.h"
#include "frmSelGroup.h"
#include "modBasic.h"
#include "modMain.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace TavrelLib {

VELTRIM_LANG_SECTION("frmWorker")

namespace {
const QString kWindow = QStringLiteral("frmWorker");
constexpr int kLimit = 20;
}  // namespace

frmWorker::frmWorker(QWidget* parent) : QDialog(parent) {
  setObjectName(kWindow);
  setWindowTitle(QStringLiteral("操作员属性"));
  const PropertyDialogTabs tabs = BuildPropertyTabs(this, QStringLiteral("操作组"));
  SSTab1 = tabs.SSTab1;
  QWidget* page0 = tabs.page0;
  QWidget* page1 = tabs.page1;

  lblLoginName = new QLabel(QStringLiteral("LoginName"), page0);
  lblLoginName->setObjectName(QStringLiteral("lblLoginName"));
  const char* caps[2] = {"工号(&W)：", "姓名(&N)："};
  auto* g0 = new QGridLayout(page0);
  g0->addWidget(lblLoginName, 0, 0, 1, 2);
  for (int i = 0; i < 2; ++i) {
    lblCap[i] = new QLabel(QString::fromUtf8(caps[i]), page0);
    lblCap[i]->setObjectName(QStringLiteral("lblCap"));
    lblCap[i]->setProperty("Index", i);
    txt[i] = new QLineEdit(page0);
    txt[i]->setObjectName(QStringLiteral("txt"));
    txt[i]->setProperty("Index", i);
    lblCap[i]->setBuddy(txt[i]);
    g0->addWidget(lblCap[i], i + 1, 0);
    g0->addWidget(txt[i], i + 1, 1);
  }
  chkPause = new QCheckBox(QStringLiteral("帐号已停用"), page0);
  chkPause->setObjectName(QStringLiteral("chkPause"));
  g0->addWidget(chkPause, 3, 0, 1, 2);

  const MembershipList groups = BuildMembershipList(page1, QStringLiteral("添加."), QStringLiteral("移除"));
  lvw = groups.lvw;
  cmdAddnew = groups.cmdAddnew;
  cmdRemove = groups.cmdRemove;
  auto* g1 = new QVBoxLayout(page1);
  g1->addWidget(lvw);
  g1->addLayout(groups.buttons);

  const PropertyDialogButtons face = BuildPropertyDialog(this, SSTab1, {cmdAddnew, cmdRemove});
  cmdOK = face.cmdOK;
  cmdCancel = face.cmdCancel;
  cmdApply = face.cmdApply;

  for (QLineEdit* box : txt) connect(box, &QLineEdit::textChanged, this, [this] { cmdApply->setEnabled(true); });
  connect(chkPause, &QCheckBox::clicked, this, [this] { cmdApply->setEnabled(true); });
  connect(cmdRemove, &QPushButton::clicked, this, &frmWorker::cmdRemove_Click);
  connect(cmdAddnew, &QPushButton::clicked, this, &frmWorker::cmdAddnew_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmWorker::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdApply, &QPushButton::clicked, this, [this] {
    try {
      Save();
    } catch (...) {
      ShowAndLogCurrentError(kWindow, QStringLiteral("cmd"));
    }
  });
  TranslateForm(this);
  cmdApply->setEnabled(false);
}

void frmWorker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (loaded_) return;
  try {
    activate();
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("Form_Active"));
  }
}

void frmWorker::activate() {
  if (workerId_ == 0) workerId_ = Tag.toInt();
  const std::optional<WorkerRecord> worker = FindWorker(workerId_);
  if (!worker) return;
  txt[0]->setText(worker->WorkerNo);
  txt[1]->setText(worker->WorkerName);
  chkPause->setChecked(worker->Paused);
  savedNo_ = txt[0]->text();
  loadedName_ = txt[1]->text();
  loadedPause_ = chkPause->isChecked();
  // The built-in administrator cannot be disabled.
  if (workerId_ == 1) chkPause->setEnabled(false);
  loaded_ = true;
  cmdApply->setEnabled(false);
  listGroups();
}

void frmWorker::listGroups() {
  FillGroupList(lvw, WorkerGroups(workerId_));
  ClearMemberChoice(lvw, cmdRemove);
}

bool frmWorker::Save() {
  for (int i = 0; i < 2; ++i)
    if (!ValidateTextBox(txt[i], true, kValidateText, kLimit, 0, lblCap[i]->text())) return false;
  const QString number = txt[0]->text();
  if (number != savedNo_ && WorkerNoTaken(number)) {
    ShowInfoAndFocus(txt[0], LangText(0));
    return false;
  }
  UpdateWorker(workerId_, number, txt[1]->text(), chkPause->isChecked());
  savedNo_ = number;
  Tag = txt[1]->text() != loadedName_ || chkPause->isChecked() != loadedPause_ ? QStringLiteral("Edited") : QString();
  cmdApply->setEnabled(false);
  frmMain::RaiseLogOperate(QStringLiteral("EditUser"),
                           QStringLiteral("For User [") + lblLoginName->text() + QLatin1Char(']'));
  return true;
}

void frmWorker::cmdOK_Click() {
  try {
    // A refused edit keeps the window open with its message, so the edit is not lost.
    if (cmdApply->isEnabled() && !Save()) return;
    accept();
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("cmd"));
  }
}

void frmWorker::cmdRemove_Click() {
  try {
    RemoveChosenMember(lvw, cmdRemove, [this](int group) { RemoveMembership(workerId_, group); });
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("cmdRemove"));
  }
}

void frmWorker::cmdAddnew_Click() {
  try {
    frmSelGroup picker(this);
    picker.ShowSelGroup(workerId_, lblLoginName->text());
    picker.exec();
    listGroups();
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("cmdAddnew"));
  }
}

}  // namespace TavrelLib
