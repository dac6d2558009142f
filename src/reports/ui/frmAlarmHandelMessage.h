#pragma once
// The modal editor of the ready-made alarm-handling texts. It reads the list when it
// opens, stores it again at once (empty entries dropped, the rest numbered without
// gaps) and after every change; closing it keeps what was stored.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class frmAlarmHandelMessage : public QDialog {
  Q_OBJECT
 public:
  explicit frmAlarmHandelMessage(QWidget* parent = nullptr);

  // 0: Update adds Text1 as a new last entry; n: Update replaces entry n (from 1).
  int Mode() const { return mode_; }

  QListWidget* List1;
  QLineEdit* Text1;
  QPushButton* cmdUpdate;
  QPushButton* cmdAddNew;
  QPushButton* cmdDelete;
  QPushButton* cmdExit;

  void cmdUpdate_Click();
  void cmdAddNew_Click();
  void cmdDelete_Click();
  // A row picked with the mouse (moveFocus) or the keys.
  void List1_Click(bool moveFocus);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void LoadMessages();
  void SaveMessages();
  void SetMode(int mode);

  int mode_ = 0;
  // Rows changed by the window itself are no operator's pick.
  bool filling_ = false;
};
