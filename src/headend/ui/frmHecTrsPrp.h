#pragma once
// One entry of a controller's transponder table, edited or added: the MAC and the
// communication port are written to the controller, then the row is read back so that
// the debugging window's list shows what the controller holds.
#include "HeTrsPrpBase.h"

class QLabel;
class QLineEdit;
class frmHecDebug;

class frmHecTrsPrp : public HeTrsPrpBase {
  Q_OBJECT

 public:
  frmHecTrsPrp(SnmpEngine& engine, const frmHecDebug& list, QWidget* parent = nullptr);

  // An existing row (table index MyIndex), or a new transponder; the caller then shows
  // the dialog modally.
  void ShowProperty(const QString& HEIP, qint16 MyIndex, const QString& MacAddress, const QString& RxPort);
  void ShowNewProperty(const QString& HEIP);

  QLabel* lblPrp = nullptr;
  QLineEdit* txtMac = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtRX = nullptr;

 protected:
  void write() override;

 private:
  void AddTransponder(const QString& mac);
  void UpdateTransponder(const QString& mac);
  void sendEntry(const QString& mac, qint32 number);
  void sendPort(qint32 index, const QString& port);
};
