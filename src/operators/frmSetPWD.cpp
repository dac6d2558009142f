#include "frmSetPWD.h"

#include "LogOperateRelay.h"
#include "PasswordDialogLayout.h"
#include "TranslateForm.h"
#include "modBasic.h"
#include "modMain.h"
#include "modlanguage.h"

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
  connect(cmdOK, &QPushButton::clicked, this, &frmSetPWD::cmdOK_Click);
  TranslateForm(this);
}

void frmSetPWD::ShowMe(qint32 workerId, const QString& loginName) {
  myWorkerId = workerId;
  myLoginName = loginName;
  for (QLineEdit* box : txt) box->clear();
  cmdOK->setDefault(true);
  txt[0]->setFocus();
  exec();
}

void frmSetPWD::cmdOK_Click() {
  try {
    if (txt[1]->text() != txt[0]->text()) {
      ShowInfoAndFocus(txt[0], LangText(1));
      cmdOK->setDefault(false);
      return;
    }
    SetWorkerPassword(myWorkerId, txt[0]->text());
    ShowInfo(LangText(0));
    gLogOperateRelay().RaiseLogOperate(QStringLiteral("SetPassword"),
                                       QStringLiteral("For User [") + myLoginName + QLatin1Char(']'));
    accept();
  } catch (...) {
    ShowAndLogCurrentError(objectName(), QStringLiteral("cmdOK"));
  }
}

}  // namespace TavrelLib
