#pragma once
// The device IP property window: address, mask, gateway and name of one detected
// transponder, read one second after opening and set by Apply; TrapTable opens the
// trap-receiver table once the device has shown it has one.
#include "TrsPrpLogic.h"

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sondrel {

class frmTrsPrp : public QDialog {
  Q_OBJECT

 public:
  frmTrsPrp(DetectorHub& hub, QWidget* parent = nullptr);

  void ShowTrsPrp(const cTrsInfo& trs, const QString& tag);
  TrsPrpLogic& Logic() { return logic_; }

  // Opens the trap-table window, modally. Replaceable in tests.
  std::function<void(const cTrsInfo& trs, const QString& tag)> OpenTrapTable;

  QGroupBox* Frame1;
  std::array<QLineEdit*, TrsPrpLogic::FieldCount> txtPrp;
  std::array<QLabel*, TrsPrpLogic::FieldCount> lblPrp;
  QLabel* imgDown;
  QLabel* lblArp;
  QPushButton* cmdApply;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdTrapTable;
  QTimer tmrGetSnmp;

 public slots:
  // Closing, by any way, removes the neighbour entry the window wrote.
  void done(int result) override;
  void cmdApply_Click();
  void cmdOK_Click();
  void cmdTrapTable_Click();

 private:
  DetectorHub& hub_;
  TrsPrpLogic logic_;
};

}  // namespace sondrel
