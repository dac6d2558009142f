#pragma once
// One entry of a controller's transponder table, edited or added: the MAC and the
// communication port are written to the controller, then the row is read back so that
// the debugging window's list shows what the controller holds.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SnmpEngine;
class frmHecDebug;

class frmHecTrsPrp : public QDialog {
  Q_OBJECT

 public:
  frmHecTrsPrp(SnmpEngine& engine, const frmHecDebug& list, QWidget* parent = nullptr);

  // An existing row (table index MyIndex), or a new transponder; the caller then shows
  // the dialog modally.
  void ShowProperty(const QString& HEIP, qint16 MyIndex, const QString& MacAddress, const QString& RxPort);
  void ShowNewProperty(const QString& HEIP);

  qint16 Index() const { return myIndex_; }

  QTabWidget* SSTab1 = nullptr;
  QLabel* lblPrp = nullptr;
  QLineEdit* txtMac = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtRX = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 public slots:
  void cmdOK_Click();

 private:
  void AddTransponder(const QString& mac);
  void UpdateTransponder(const QString& mac);
  void sendEntry(const QString& mac, qint32 number);
  void sendPort(qint32 index, const QString& port);
  void ReadBackRow(qint32 index);

  SnmpEngine& engine_;
  const frmHecDebug& list_;
  QString heip_;
  qint16 myIndex_ = -1;
  bool written_ = false;
};
