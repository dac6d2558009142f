#include "frmSelWorker.h"

#include "MembershipStore.h"
#include "TranslateForm.h"
#include "frmMain.h"
#include "modBasic.h"
#include "modMain.h"
#include "modlanguage.h"

namespace TavrelLib {

frmSelWorker::frmSelWorker(QWidget* parent)
    : PickerDialog(parent, QStringLiteral("frmSelWorker"), QStringLiteral("选择操作员"), QStringLiteral("lvwWorker"),
                   QStringLiteral("cmdAddnew"), QStringLiteral("Worker")) {}

void frmSelWorker::Load(qint32 groupId) {
  groupId_ = groupId;
  try {
    TranslateForm(this);
    FillWorkerList(ChoiceList(), ListWorkers());
  } catch (...) {
    ShowAndLogCurrentError(objectName(), QStringLiteral("Form_Load"));
  }
}

void frmSelWorker::Store() {
  AddMembers(groupId_, ChosenIds());
  frmMain::RaiseLogOperate(QStringLiteral("SelectWorker"),
                           QStringLiteral("For Group [") + QString::number(groupId_) + QLatin1Char(']'));
}

}  // namespace TavrelLib
