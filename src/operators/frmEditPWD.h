#pragma once
// The current operator changes his own password after giving the old one.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace TavrelLib {

class frmEditPWD : public QDialog {
  Q_OBJECT
 public:
  explicit frmEditPWD(QWidget* parent = nullptr);

  QLineEdit* txt[3];  // old, new, confirmation
  QLabel* lblCap[3];
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 private slots:
  void cmdOK_Click();

 private:
  bool store();
};

}  // namespace TavrelLib
