#pragma once
// The group picker of the operator window: groups moved to the chosen list are given
// to the operator on OK.
#include "PickerDialog.h"

namespace TavrelLib {

class frmSelGroup : public PickerDialog {
  Q_OBJECT
 public:
  explicit frmSelGroup(QWidget* parent = nullptr);

  // Keeps the operator and fills every group; the caller shows the picker next.
  void ShowSelGroup(qint32 myWorkerId, const QString& myLoginName);

 protected:
  void Store() override;

 private:
  qint32 workerId_ = 0;
  QString loginName_;
};

}  // namespace TavrelLib
