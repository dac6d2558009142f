#include "frmSetPWD.h"

#include "LogOperateRelay.h"
#include "PasswordDialogLayout.h"
#include "TranslateForm.h"
#include "modBasic.h"
#include "modMain.h"
#include "modlanguage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace TavrelLib {

VELTRIM_LANG_SECTION("frmSetPWD")

frmSetPWD::frmSetPWD(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSetPWD"));
  setWindowTitle(QStringLiteral("设置密码"));
  BuildPasswordDialog(this, {QStringLiteral("密码(&P)："), QStringLiteral("确认密码(&C)：")}, txt, lblCap, &cmdOK,
                      &cmdCancel, 0);
  lblNotice = new QLabel(QStringLiteral("必须先设置新密码才能登录。"), this);
  lblNotice->setObjectName(QStringLiteral("lblNotice"));
  lblNotice->setWordWrap(true);
  lblNotice->hide();
  // Between the boxes and the buttons.
  auto* grid = static_cast<QGridLayout*>(layout());
  QLayoutItem* buttons = grid->itemAtPosition(2, 0);
  grid->removeItem(buttons);
  grid->addWidget(lblNotice, 2, 0, 1, 2);
  grid->addItem(buttons, 3, 0, 1, 2);
  connect(cmdOK, &QPushButton::clicked, this, &frmSetPWD::cmdOK_Click);
  TranslateForm(this);
}

void frmSetPWD::start(qint32 workerId, const QString& loginName) {
  myWorkerId = workerId;
  myLoginName = loginName;
  for (QLineEdit* box : txt) box->clear();
  lblNotice->setVisible(firstChange_);
  cmdOK->setDefault(true);
  txt[0]->setFocus();
}

void frmSetPWD::ShowMe(qint32 workerId, const QString& loginName) {
  firstChange_ = false;
  current_.clear();
  start(workerId, loginName);
  exec();
}

bool frmSetPWD::ShowFirstChange(qint32 workerId, const QString& loginName, const QString& current) {
  firstChange_ = true;
  current_ = current;
  start(workerId, loginName);
  const bool stored = exec() == QDialog::Accepted;
  firstChange_ = false;
  current_.clear();
  return stored;
}

// LangText numbers: 0-3
void frmSetPWD::cmdOK_Click() {
  try {
    // 1: differs from its confirmation; 2: empty, 3: the present one (first change only).
    const QString typed = txt[0]->text();
    const int refusal = txt[1]->text() != typed                ? 1
                        : firstChange_ && typed.isEmpty()      ? 2
                        : firstChange_ && typed == current_    ? 3
                                                               : 0;
    if (refusal != 0) {
      ShowInfoAndFocus(txt[0], LangText(refusal));
      cmdOK->setDefault(false);
      return;
    }
    SetWorkerPassword(myWorkerId, typed);
    ShowInfo(LangText(0));
    // The operator's own change is told as one; an administrator's as setting it.
    if (firstChange_)
      gLogOperateRelay().RaiseLogOperate(QStringLiteral("EditPassword"), QString());
    else
      gLogOperateRelay().RaiseLogOperate(QStringLiteral("SetPassword"),
                                         QStringLiteral("For User [") + myLoginName + QLatin1Char(']'));
    accept();
  } catch (...) {
    ShowAndLogCurrentError(objectName(), QStringLiteral("cmdOK"));
  }
}

}  // namespace TavrelLib
