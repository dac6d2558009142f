#pragma once
// The login dialog: a login name and password checked against WorkerInfo, with the
// last login name remembered in Tavrel.INI when the operator asks for it.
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

 private slots:
  void chk_Click();
  void cmdOK_Click();
};

}  // namespace TavrelLib
