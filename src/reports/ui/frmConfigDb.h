#pragma once
// The database maintenance dialog: deletes the inspection history, the alarm history
// or both stored before the chosen day, in one transaction. The purge needs a ticked
// box and its own button; a failure is rolled back and shown.
#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTabWidget;

class frmConfigDb : public QDialog {
  Q_OBJECT
 public:
  explicit frmConfigDb(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

  void cmdDeleteLog_Click();

  QTabWidget* SSTab1;
  QGroupBox* fraDate;
  QDateEdit* dtpLog;
  QCheckBox* chkLog[2];
  QPushButton* cmdDeleteLog;
  QPushButton* cmdExit;
};
