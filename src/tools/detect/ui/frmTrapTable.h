#pragma once
// The trap-receiver table of one device, walked with GetNext; a double click on a cell
// opens the value-setting dialog for it.
#include "TrapTableLogic.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace sondrel {

class frmTrapTable : public QDialog {
  Q_OBJECT

 public:
  frmTrapTable(DetectorHub& hub, QWidget* parent = nullptr);

  void ShowTrapTable(const cTrsInfo& trs, const QString& tag);
  TrapTableLogic& Logic() { return logic_; }
  // Opens the value-setting dialog for a grid cell (row = table row), modally.
  // Replaceable in tests.
  std::function<void(int row, int column)> OpenSetting;

  QTableWidget* Fgid;
  QLabel* imgDown;
  QPushButton* OKButton;
  QPushButton* CancelButton;

 private:
  void resetGrid();
  void setCell(int row, int column, const QString& text);
  void openSettingDialog(int row, int column);

  DetectorHub& hub_;
  TrapTableLogic logic_;
};

}  // namespace sondrel
