#pragma once
// The engine's window: hidden for the whole run, shown at the operator's request from
// the main window. It holds the protocol list and the counter labels; the engine
// itself, with its transports and events, is SnmpEngine. Its close box hides it.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class SnmpEngine;

class frmSnmp : public QWidget {
  Q_OBJECT

 public:
  explicit frmSnmp(SnmpEngine& engine, QWidget* parent = nullptr);

  SnmpEngine& Engine() { return engine_; }

  QListWidget* lstSnmp = nullptr;
  QLineEdit* txtSnmp = nullptr;
  QCheckBox* chkShowMessage = nullptr;
  // Sent, received, SNMP errors, decoding errors, time-outs, retries, traps.
  QLabel* lblSend = nullptr;
  QLabel* lblReceive = nullptr;
  QLabel* lblErrSNMP = nullptr;
  QLabel* lblErrReceive = nullptr;
  QLabel* lblTimeOut = nullptr;
  QLabel* lblRetry = nullptr;
  QLabel* lblTrap = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  SnmpEngine& engine_;
};
