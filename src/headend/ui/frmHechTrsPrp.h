#pragma once
// One entry of a proxy's device table, edited or added: the device's type (one of the
// enabled types), physical address, communication port, IP address and UDP port go to
// the proxy as one 74-byte entry, then the row is read back so that the debugging
// window's list shows what the proxy holds.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SnmpEngine;
class frmHechDebug;

class frmHechTrsPrp : public QDialog {
  Q_OBJECT

 public:
  frmHechTrsPrp(SnmpEngine& engine, const frmHechDebug& list, QWidget* parent = nullptr);

  // An existing row (table index MyIndex), or a new device; the caller then shows the
  // dialog modally.
  void ShowProperty(const QString& HEIP, qint16 MyIndex, qint16 DvcTypeID, const QString& strPhy,
                    const QString& Comport, const QString& strIp, const QString& UdpPort);
  void ShowNewProperty(const QString& HEIP);

  qint16 Index() const { return myIndex_; }

  QTabWidget* SSTab1 = nullptr;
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
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 public slots:
  void cmdOK_Click();

 private:
  void FillTypeCombo();
  void ValidateInput();
  void sendEntry(qint32 number);
  void ReadBackRow(qint32 index);

  SnmpEngine& engine_;
  const frmHechDebug& list_;
  QString heip_;
  qint16 myIndex_ = -1;
  bool written_ = false;
};
