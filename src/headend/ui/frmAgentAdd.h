#pragma once
// Adds one transponder behind a head-end, addressed through it by its MAC: the
// head-end's address shown and locked, the MAC typed (with "0X" in front when it is
// marked hexadecimal). OK checks the address, the MAC and that no device holds the key,
// each refusal said in a box that leaves the dialog open; then the device is filed
// under the head-end's own node and its registration starts at once.
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class cHeInfo;

class frmAgentAdd : public QDialog {
  Q_OBJECT
 public:
  explicit frmAgentAdd(QWidget* parent = nullptr);

  // Prepares the dialog for the head-end; the caller then shows it modally.
  void MacTrsAddNew(const cHeInfo& MyHe);

  QGroupBox* fra1;
  QGroupBox* fra2;
  std::array<QLabel*, 3> lblInfo{};
  std::array<QLineEdit*, 3> txtInfo{};  // head-end address, MAC, (unused) write community
  QCheckBox* chkHex;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // The device key of a typed MAC: upper case, "0X" in front when hex is ticked.
  static QString MacKey(const QString& typed, bool hex);

 private:
  void cmdOK_Click();
  void refuse(int text);

  QString heKey_;  // MyHe.HEIP: the new device's head-end, whatever the box's port says
};
