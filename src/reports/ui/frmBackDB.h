#pragma once
// The backup settings: the folder the backups go under, the plan at the end of a run,
// and a backup at once. Closing only hides it; the plan is stored by OK, the folder as
// soon as it is chosen or typed.
#include <QDate>
#include <QDialog>
#include <functional>

class BkFile;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmBackDB : public QDialog {
  Q_OBJECT
 public:
  explicit frmBackDB(BkFile& backup, QWidget* parent = nullptr);

  // The stored settings shown again (texts translated anew).
  void ShowInfo();
  void txtBackUpPath_LostFocus();
  void cmdBackUpPath_Click();
  void cmdBackupDB_Click();
  void cmdOK_Click();

  // The folder choice; the system's folder dialog unless replaced (tests).
  std::function<QString(QWidget*, const QString&)> ChooseFolder;
  // The day a backup is made for (tests give their own).
  std::function<QDate()> Today = [] { return QDate::currentDate(); };

  QGroupBox* fraBackDB;
  QGroupBox* Frame9;
  QLineEdit* txtBackUpPath;
  QPushButton* cmdBackUpPath;
  QGroupBox* Frame8;
  QRadioButton* optBackUp[3];
  QPushButton* cmdBackupDB;
  QPushButton* cmdOK;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  BkFile& backup_;
};
