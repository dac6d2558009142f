#pragma once
// Asks for one IP transponder: its address and its read and write communities. It
// checks nothing; the caller validates the address and creates the device. It is
// hidden, never unloaded, by its buttons, and every showing fills it again from what
// was last typed (InputInfo of AppSet.INI), which OK alone stores.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class frmTrsNew : public QDialog {
  Q_OBJECT
 public:
  explicit frmTrsNew(QWidget* parent = nullptr);

  // True after Cancel (and the close box), False after OK.
  bool IsCancel = true;

  std::array<QLabel*, 3> lblPrp{};
  std::array<QLineEdit*, 3> txtPrp{};  // address, read community, write community
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // The InputInfo keys of the three boxes.
  static const std::array<const char*, 3> kKeys;

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void Form_Activate();
  void cmdOK_Click();
};
