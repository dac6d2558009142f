#include "frmAddWorker.h"

#include "TranslateForm.h"
#include "WorkerStore.h"
#include "modBasic.h"
#include "frmMain.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace TavrelLib {

VELTRIM_LANG_SECTION("frmAddWorker")

namespace {
constexpr int kLimit = 20;

QCheckBox* makePause() {
  auto* chk = new QCheckBox(QStringLiteral("帐号已停用"));
  chk->setObjectName(QStringLiteral("chkPause"));
  return chk;
}
}  // namespace

frmAddWorker::frmAddWorker(QWidget* parent)
    : AddRecordDialog(parent, QStringLiteral("frmAddWorker"), QStringLiteral("新建操作员"),
                      {QStringLiteral("登录名"), QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("密码"),
                       QStringLiteral("确认密码")},
                      QStringLiteral("创建"), QStringLiteral("关闭"), 4, makePause()) {
  chkPause = findChild<QCheckBox*>(QStringLiteral("chkPause"));
  for (QLineEdit* box : txt) box->setMaxLength(kLimit);
  txt[3]->setEchoMode(QLineEdit::Password);
  txt[4]->setEchoMode(QLineEdit::Password);
  TranslateForm(this);
}

bool frmAddWorker::CheckNewWorker() {
  for (int i = 0; i < 5; ++i)
    if (!ValidateTextBox(txt[i], i != 0, kValidateText, kLimit, 0, lblCap[i]->text())) return false;
  if (LoginNameTaken(txt[0]->text())) {
    ShowInfoAndFocus(txt[0], LangText(1));
    return false;
  }
  if (WorkerNoTaken(txt[1]->text())) {
    ShowInfoAndFocus(txt[1], LangText(2));
    return false;
  }
  if (txt[3]->text() != txt[4]->text()) {
    ShowInfoAndFocus(txt[3], LangText(3));
    return false;
  }
  return true;
}

bool frmAddWorker::Create() {
  if (!CheckNewWorker()) return false;
  AddWorker({txt[0]->text(), txt[1]->text(), txt[2]->text(), txt[3]->text(), chkPause->isChecked()});
  frmMain::RaiseLogOperate(QStringLiteral("CreateUser"), txt[0]->text());
  Created(LangText(0));
  return true;
}

}  // namespace TavrelLib
