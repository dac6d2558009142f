#pragma once
// The debug-information window of a head-end controller (HEC): its up and down
// frequencies, its SNMP and MAC packet counters, the SNMP and MAC message switches,
// clearing the counters and resetting every transponder, and three message streams.
#include "HecMacInfoBase.h"

#include <array>

class ucListbox;

class frmHecMacInfo : public HecMacInfoBase {
  Q_OBJECT

 public:
  explicit frmHecMacInfo(SnmpEngine& engine, QWidget* parent = nullptr);

  // Opens debugging of the controller; the caller then shows the window modally.
  void NewDebug(const QString& HEIP);

  QGroupBox* frmMac = nullptr;
  QGroupBox* fraInfo1 = nullptr;
  std::array<QLabel*, 6> lblCap{};
  std::array<QLabel*, 6> lblInfo{};
  QPushButton* cmdMacStop = nullptr;
  QLabel* imgMac = nullptr;
  QPushButton* cmdMacClear = nullptr;
  QPushButton* cmdResetall = nullptr;
  std::array<ucListbox*, 3> lstInfo{};

 public slots:
  void cmdMacStop_Click();
  void cmdMacClear_Click();
  void cmdResetall_Click();
  // The frequency labels' double click: the value-setting dialog on the frequency.
  void lblInfo_DblClick(int index);

 protected:
  QString debugModeOid() const override;
  QString snmpMessagesOid() const override;
  void tickReads() override;
  std::vector<QString> firstReading() const override;
  void applyAnswer(const QString& oid, const QString& value) override;
  void applyTrap(const QString& oid, const QString& value) override;
  int streamCount(int n) const override;
  void clearStream(int n) override;
  void appendStream(int n, const QString& line) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layOut();
  // The counter label of a counter object, -1 for any other.
  static int counterLabel(const QString& object);
};
