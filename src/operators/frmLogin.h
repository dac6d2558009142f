#pragma once
// The login dialog: a login name and password checked against WorkerInfo, with the
// last login name remembered in Tavrel.INI when the operator asks for it. A remembered
// name is selected whenever its box gets the focus, so that typing replaces it.
#include "IniFile.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace TavrelLib {

class frmLogin : public QDialog {
  Q_OBJECT
 public:
  explicit frmLogin(QWidget* parent = nullptr);
  // The outcome: "False" from the load on, "True" after a successful check.
  QString Tag;

  // Translates the window and reads Tavrel.INI section Worker; raises for a
  // malformed DispLoginName.
  void Load();

  QLineEdit* txtUserName;
  QLineEdit* txtPassWord;
  QCheckBox* chk;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QLabel* lblCap[2];
  IniFile iniFile;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void chk_Click();
  void cmdOK_Click();

 private:
  // The remembered name put into the name box, until the operator changes it.
  QString prefilled_;
};

}  // namespace TavrelLib
