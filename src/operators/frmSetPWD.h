#pragma once
// An administrator sets another operator's password without knowing the old one.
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

  qint32 myWorkerId = 0;
  QString myLoginName;
  QLineEdit* txt[2];  // new, confirmation
  QLabel* lblCap[2];
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 private slots:
  void cmdOK_Click();
};

}  // namespace TavrelLib
