#include "frmLock.h"

#include "EnterKeyFilter.h"
#include "TranslateForm.h"
#include "modBasic.h"
#include "modMain.h"
#include "modlanguage.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace TavrelLib {

namespace {
const QString kWindow = QStringLiteral("frmLock");
const QString kUnloadMe = QStringLiteral("UnloadMe");
}  // namespace

frmLock::frmLock(QWidget* parent) : QDialog(parent) {
  setObjectName(kWindow);
  setWindowTitle(QStringLiteral("系统锁定"));
  setAttribute(Qt::WA_DeleteOnClose);
  // A close box that does nothing would only mislead; the window has none.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);
  fra = new QGroupBox(this);
  fra->setObjectName(QStringLiteral("fra"));
  txtLoginName = new QLineEdit(fra);
  txtLoginName->setObjectName(QStringLiteral("txtLoginName"));
  txtPassWord = new QLineEdit(fra);
  txtPassWord->setObjectName(QStringLiteral("txtPassWord"));
  txtPassWord->setEchoMode(QLineEdit::Password);
  cmdOk = new QPushButton(QStringLiteral("确定(&O)"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setAutoDefault(false);
  cmdOk->setDefault(true);
  const char* caps[3] = {"登录名：", "密  码：", "系统已经锁定，请输入操作员的登录名及密码解锁。"};
  for (int i = 0; i < 3; ++i) {
    lblCap[i] = new QLabel(QString::fromUtf8(caps[i]), i == 2 ? static_cast<QWidget*>(this) : fra);
    lblCap[i]->setObjectName(QStringLiteral("lblCap"));
    lblCap[i]->setProperty("Index", i);
  }
  lblCap[2]->setWordWrap(true);

  auto* inner = new QGridLayout(fra);
  inner->addWidget(lblCap[0], 0, 0);
  inner->addWidget(txtLoginName, 0, 1);
  inner->addWidget(lblCap[1], 1, 0);
  inner->addWidget(txtPassWord, 1, 1);
  auto* grid = new QGridLayout(this);
  grid->addWidget(lblCap[2], 0, 0, 1, 2);
  grid->addWidget(fra, 1, 0, 1, 2);
  grid->addWidget(cmdOk, 2, 1, Qt::AlignRight);

  new EnterKeyFilter(txtLoginName, txtPassWord, cmdOk, true, kWindow, QStringLiteral("txtLoginName_KeyPress"));
  connect(cmdOk, &QPushButton::clicked, this, &frmLock::cmdOk_Click);
}

void frmLock::ShowLocked() {
  TranslateForm(this);
  txtLoginName->setText(gLoginState().LoginName);
  show();
  raise();
  activateWindow();
  // The name of the operator who locked is filled in: what is typed first is a password.
  txtPassWord->setFocus();
}

void frmLock::cmdOk_Click() {
  try {
    // Any operator may unlock; the login state becomes his.
    if (!ShowLoginRefusal(CheckLogin(txtLoginName->text(), txtPassWord->text()), txtLoginName, txtPassWord, cmdOk))
      return;
    Tag = kUnloadMe;
    close();
    emit SystemUnlock();
  } catch (...) {
    ShowAndLogCurrentError(kWindow, QStringLiteral("cmdOk"));
  }
}

void frmLock::reject() {
  if (Tag == kUnloadMe) QDialog::reject();
}

void frmLock::closeEvent(QCloseEvent* event) {
  if (Tag != kUnloadMe) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace TavrelLib
