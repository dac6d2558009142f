#pragma once
// The advanced settings ("高级设置"), reached in the maintenance mode: feature switches
// of menus and pages, and the two marker switches (system unlock, remote monitoring
// centre), which ask for their station marker when they are ticked; and, on a page of
// its own, a new head-end controller password, typed twice in masked fields.
#include <QDialog>
#include <map>
#include <optional>

#include "cAdvancedValues.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class cStationOptions;

class frmOptionAdv : public QDialog {
  Q_OBJECT

 public:
  explicit frmOptionAdv(cStationOptions& options, QWidget* parent = nullptr);

  void LoadAdvOptions();
  // Writes the switches and applies them to the run at once.
  void SaveAdvOptions();

  QTabWidget* SSTab1;
  std::map<int, QCheckBox*> chkInfo;  // 10 to 20
  QGroupBox* fraHecPassword;
  QLabel* lblHecState;  // whether the station has a password
  QLabel* lblHecPassword;
  QLineEdit* txtHecPassword;
  QLabel* lblHecConfirm;
  QLineEdit* txtHecConfirm;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdApply;

 protected:
  // The marker typed for a switch (twice when it is being defined); nothing when the
  // operator cancels.
  virtual std::optional<QString> AskMarker(int index, bool defining);

 private:
  void chkInfo_Click(int index);
  // False, after a message, when the two entries of a new password differ: then
  // nothing is saved.
  bool cmdApply_Click();
  void cmdOK_Click();
  // Stores the new head-end controller password typed twice, if any.
  bool saveHecPassword();
  void showHecState();

  cStationOptions& options_;
  cAdvancedValues values_;
};
