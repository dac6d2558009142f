#pragma once
// Finds the SNMP agents of one segment and adds the chosen ones as IP transponders:
// a GetRequest of sysDescr.0 and sysName.0 to host numbers 1 to 254, one every 10 ms,
// sent at once through the engine (no queue, no resend); every agent that answers is
// listed with its description and name, the ones already managed red and not tickable.
// The ticked ones are added below ParentDirId. The inputs come back from what OK
// stored last (InputInfo of AppSet.INI).
#include <QDialog>
#include <QString>
#include <array>

#include <QTimer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SnmpEngine;
class cSnmpMessage;

class frmTrsListNew : public QDialog {
  Q_OBJECT
 public:
  explicit frmTrsListNew(SnmpEngine& engine, QWidget* parent = nullptr);
  ~frmTrsListNew() override;

  // The directory node the devices are added below.
  qint32 ParentDirId = 0;

  QGroupBox* fraSerch;
  std::array<QLabel*, 4> lblPrp{};
  std::array<QLineEdit*, 4> txtPrp{};  // segment, read community, write community, mask
  QPushButton* cmdSerch;
  QTreeWidget* lvTrs;
  QCheckBox* chkAll;
  QProgressBar* pb1;
  QTimer tmrSerch;
  QPushButton* cmdAddNew;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // The icon key of a row: "TrsNew" not yet managed, "TrsReged" managed.
  static QString IconKey(const QTreeWidgetItem* row);
  // The row of an answering address; nullptr when none answered.
  QTreeWidgetItem* RowOf(const QString& address) const;
  // True while a scan runs.
  bool Scanning() const { return tmrSerch.isActive(); }

  // The InputInfo keys of the segment and the two communities.
  static const std::array<const char*, 3> kKeys;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Form_Activate();
  void cmdSerch_Click();
  void tmrSerch_Timer();
  void mSnmp_TrsListNew(const cSnmpMessage& myMessage);
  void chkAll_Click();
  void lvTrs_ItemCheck(QTreeWidgetItem* row);
  void AddTicked();
  void cmdOK_Click();
  void setManaged(QTreeWidgetItem* row, bool managed);
  void setInputsEnabled(bool on);

  SnmpEngine& engine_;
  qint16 host_ = 0;
};
