#pragma once
// Creates operator groups, one after another.
#include "AddRecordDialog.h"

namespace TavrelLib {

class frmAddGroup : public AddRecordDialog {
  Q_OBJECT
 public:
  explicit frmAddGroup(QWidget* parent = nullptr);

 protected:
  bool Create() override;

 private:
  bool CheckNewGroup();
};

}  // namespace TavrelLib
