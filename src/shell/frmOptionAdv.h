#pragma once
// The advanced settings ("高级设置"), reached in the maintenance mode: feature switches
// of menus and pages, and the two marker switches (system unlock, remote monitoring
// centre), which ask for their station marker when they are ticked.
#include <QDialog>
#include <map>
#include <optional>

#include "cAdvancedValues.h"

class QCheckBox;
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
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdApply;

 protected:
  // The marker typed for a switch; nothing when the operator cancels.
  virtual std::optional<QString> AskMarker(int index, bool defining);

 private:
  void chkInfo_Click(int index);
  void cmdApply_Click();
  void cmdOK_Click();

  cStationOptions& options_;
  cAdvancedValues values_;
};
