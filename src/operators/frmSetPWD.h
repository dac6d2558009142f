#pragma once
// An administrator sets another operator's password without knowing the old one; the
// login also opens it for the operator himself when his password must be changed first.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace TavrelLib {

class frmSetPWD : public QDialog {
  Q_OBJECT
 public:
  explicit frmSetPWD(QWidget* parent = nullptr);

  // Keeps the operator and shows the dialog modally with empty boxes.
  void ShowMe(qint32 myWorkerId, const QString& myLoginName);
  // The operator's own change before a login lets him in (his password is empty, or
  // the first one the station seeded): the new one may be neither empty nor the one he
  // logged in with. True once it is stored; Cancel stores nothing.
  bool ShowFirstChange(qint32 myWorkerId, const QString& myLoginName, const QString& current);

  qint32 myWorkerId = 0;
  QString myLoginName;
  QLineEdit* txt[2];  // new, confirmation
  QLabel* lblCap[2];
  QLabel* lblNotice;  // why the password must be changed; shown only then
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 private slots:
  void cmdOK_Click();

 private:
  void start(qint32 workerId, const QString& loginName);
  bool firstChange_ = false;
  QString current_;
};

}  // namespace TavrelLib
