#pragma once
// The operator picker of the group window: operators moved to the chosen list are
// made members of the group on OK.
#include "PickerDialog.h"

namespace TavrelLib {

class frmSelWorker : public PickerDialog {
  Q_OBJECT
 public:
  explicit frmSelWorker(QWidget* parent = nullptr);
  // Fills every operator; the opener calls it before the modal show.
  void Load(qint32 groupId);

 protected:
  void Store() override;

 private:
  qint32 groupId_ = 0;
};

}  // namespace TavrelLib
