#pragma once
// Creates operators, one after another.
#include "AddRecordDialog.h"

class QCheckBox;

namespace TavrelLib {

class frmAddWorker : public AddRecordDialog {
  Q_OBJECT
 public:
  explicit frmAddWorker(QWidget* parent = nullptr);
  QCheckBox* chkPause;

 protected:
  bool Create() override;

 private:
  bool CheckNewWorker();
};

}  // namespace TavrelLib
