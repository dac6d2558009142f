#include "frmAddGroup.h"

#include "GroupStore.h"
#include "TranslateForm.h"
#include "frmMain.h"
#include "modBasic.h"
#include "modlanguage.h"

#include <QLabel>
#include <QLineEdit>

namespace TavrelLib {

VELTRIM_LANG_SECTION("frmAddGroup")

namespace {
constexpr int kLimit = 20;
}

frmAddGroup::frmAddGroup(QWidget* parent)
    : AddRecordDialog(parent, QStringLiteral("frmAddGroup"), QStringLiteral("新建操作组"),
                      {QStringLiteral("组名(&G)："), QStringLiteral("描述(&D)：")}, QStringLiteral("创建(&E)"),
                      QStringLiteral("关闭(&O)"), 0) {
  TranslateForm(this);
}

bool frmAddGroup::CheckNewGroup() {
  if (!ValidateTextBox(txt[0], false, kValidateText, kLimit, 0, lblCap[0]->text())) return false;
  if (!ValidateTextBox(txt[1], true, kValidateText, kLimit, 0, lblCap[1]->text())) return false;
  if (GroupNameTaken(txt[0]->text())) {
    ShowInfoAndFocus(txt[0], lblCap[0]->text() + LangText(1));
    return false;
  }
  return true;
}

bool frmAddGroup::Create() {
  if (!CheckNewGroup()) return false;
  AddGroup(txt[0]->text(), txt[1]->text());
  frmMain::RaiseLogOperate(QStringLiteral("CreateUserGroup"), txt[0]->text());
  Created(LangText(0));
  return true;
}

}  // namespace TavrelLib
