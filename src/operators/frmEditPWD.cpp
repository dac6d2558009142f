#include "frmEditPWD.h"

#include "LogOperateRelay.h"
#include "PasswordDialogLayout.h"
#include "TranslateForm.h"
#include "WorkerStore.h"
#include "modBasic.h"
#include "modMain.h"
#include "modlanguage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace TavrelLib {

VELTRIM_LANG_SECTION("frmEditPWD")

namespace {
constexpr int kMaxPassword = 20;
}

frmEditPWD::frmEditPWD(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmEditPWD"));
  setWindowTitle(QStringLiteral("更改密码"));
  BuildPasswordDialog(this, {QStringLiteral("旧密码(&O)："), QStringLiteral("新密码(&P)："), QStringLiteral("确认密码(&C)：")},
                      txt, lblCap, &cmdOK, &cmdCancel, 1);
  connect(cmdOK, &QPushButton::clicked, this, &frmEditPWD::cmdOK_Click);
  TranslateForm(this);
}

bool frmEditPWD::store() {
  const std::optional<WorkerRecord> worker = FindWorker(gLoginState().WorkerID);
  if (!worker) {
    ShowInfo(LangText(1));
    return false;
  }
  if (!PasswordMatches(txt[0]->text(), worker->Password)) {
    ShowInfoAndFocus(txt[0], lblCap[0]->text() + LangText(2));
    return false;
  }
  for (int i : {1, 2}) {
    if (txt[i]->text().size() > kMaxPassword) {
      ShowInfoAndFocus(txt[i], QStringLiteral("New Password is Too Long"));
      return false;
    }
  }
  if (txt[2]->text() != txt[1]->text()) {
    ShowInfoAndFocus(txt[1], LangText(3));
    return false;
  }
  SetWorkerPassword(gLoginState().WorkerID, txt[1]->text());
  ShowInfo(LangText(0));
  // Told only once the password is stored.
  gLogOperateRelay().RaiseLogOperate(QStringLiteral("EditPassword"), QString());
  return true;
}

void frmEditPWD::cmdOK_Click() {
  try {
    if (store()) {
      accept();
      return;
    }
    cmdOK->setDefault(false);
  } catch (...) {
    ShowAndLogCurrentError(objectName(), QStringLiteral("cmdOK"));
  }
}

}  // namespace TavrelLib
