#pragma once
// The debug-information window of an equipment-room device proxy (HECH): the SNMP
// message switch and two message streams of the one device the proxy debugs.
#include "HecMacInfoBase.h"

#include <array>

class QListWidget;

class frmHechMacInfo : public HecMacInfoBase {
  Q_OBJECT

 public:
  explicit frmHechMacInfo(SnmpEngine& engine, QWidget* parent = nullptr);

  // Opens debugging of the proxy and names the device (its number in the proxy) to
  // debug; the caller then shows the window modally.
  void NewDebug(const QString& HEIP, qint16 TrsIndex);

  std::array<QListWidget*, 2> lstInfo{};

 protected:
  QString debugModeOid() const override;
  QString snmpMessagesOid() const override;
  std::vector<QString> firstReading() const override;
  void applyAnswer(const QString& oid, const QString& value) override;
  void applyTrap(const QString& oid, const QString& value) override;
  int streamCount(int n) const override;
  void clearStream(int n) override;
  void appendStream(int n, const QString& line) override;

 private:
  void layOut();
};
