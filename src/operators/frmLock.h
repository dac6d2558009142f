#pragma once
// The lock window: stays over the host's windows until some operator gives a valid
// login name and password; closing it does not unlock.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace TavrelLib {

class frmLock : public QDialog {
  Q_OBJECT
 public:
  explicit frmLock(QWidget* parent = nullptr);
  // "UnloadMe" once an operator has unlocked; while empty the window refuses to close.
  QString Tag;

  // Translates the window, fills the current login name and shows it, blocking the
  // host's windows; returns at once.
  void ShowLocked();

  QLineEdit* txtLoginName;
  QLineEdit* txtPassWord;
  QPushButton* cmdOk;
  QLabel* lblCap[3];
  QGroupBox* fra;

 signals:
  void SystemUnlock();

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void cmdOk_Click();
};

}  // namespace TavrelLib
