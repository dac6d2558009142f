#pragma once
// One entry of a proxy's device table, edited or added: the device's type (one of the
// enabled types), physical address, communication port, IP address and UDP port go to
// the proxy as one 74-byte entry, then the row is read back so that the debugging
// window's list shows what the proxy holds.
#include "HeTrsPrpBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class frmHechDebug;

class frmHechTrsPrp : public HeTrsPrpBase {
  Q_OBJECT

 public:
  frmHechTrsPrp(SnmpEngine& engine, const frmHechDebug& list, QWidget* parent = nullptr);

  // An existing row (table index MyIndex), or a new device; the caller then shows the
  // dialog modally.
  void ShowProperty(const QString& HEIP, qint16 MyIndex, qint16 DvcTypeID, const QString& strPhy,
                    const QString& Comport, const QString& strIp, const QString& UdpPort);
  void ShowNewProperty(const QString& HEIP);

  QLabel* lblPrp = nullptr;
  QComboBox* cboType = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtPhy = nullptr;
  QLabel* lblComport = nullptr;
  QLineEdit* txtCom = nullptr;
  QLabel* lblIp = nullptr;
  QLineEdit* txtIP = nullptr;
  QLabel* lblUdpPort = nullptr;
  QLineEdit* txtUdpPort = nullptr;

 protected:
  void write() override;

 private:
  void FillTypeCombo();
  void ValidateInput();
  void sendEntry(qint32 number);

  const frmHechDebug& debug_;
};
