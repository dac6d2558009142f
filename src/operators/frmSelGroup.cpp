#include "frmSelGroup.h"

#include "MembershipStore.h"
#include "TranslateForm.h"
#include "frmMain.h"
#include "modBasic.h"
#include "modMain.h"
#include "modlanguage.h"

#include <QTreeWidget>

namespace TavrelLib {

frmSelGroup::frmSelGroup(QWidget* parent)
    : PickerDialog(parent, QStringLiteral("frmSelGroup"), QStringLiteral("选择操作组"), QStringLiteral("lvwGroup"),
                   QStringLiteral("cmdAddNew"), QStringLiteral("Group")) {}

void frmSelGroup::ShowSelGroup(qint32 myWorkerId, const QString& myLoginName) {
  workerId_ = myWorkerId;
  loginName_ = myLoginName;
  Tag.clear();
  try {
    TranslateForm(this);
    lvwSelected->clear();
    FillGroupList(ChoiceList(), ListGroups());
  } catch (...) {
    ShowAndLogCurrentError(objectName(), QStringLiteral("Form_Load"));
  }
}

void frmSelGroup::Store() {
  AddMemberships(workerId_, ChosenIds());
  frmMain::RaiseLogOperate(QStringLiteral("SelectGroup"), QStringLiteral("For User [") + loginName_ + QLatin1Char(']'));
}

}  // namespace TavrelLib
