#pragma once
// The engine's window: hidden for the whole run, shown at the operator's request from
// the main window. It shows the engine's counters with their lamps, the queues of the
// transport last active with the command and address in flight, and the protocol list
// of datagrams; the engine itself, with its transports and events, is SnmpEngine. Its
// close box hides it.
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class SnmpEngine;

class frmSnmp : public QWidget {
  Q_OBJECT

 public:
  explicit frmSnmp(SnmpEngine& engine, QWidget* parent = nullptr);

  SnmpEngine& Engine() { return engine_; }

  // The protocol list holds at most this many lines: the next datagram empties it.
  static constexpr int kMaxProtocolLines = 500;

  QListWidget* lstSnmp = nullptr;
  QLineEdit* txtSnmp = nullptr;
  QCheckBox* chkShowMessage = nullptr;
  // Sent, received, SNMP errors, decoding errors, answers to no request (dropped by any
  // transport, no lamp), time-outs, retries, traps.
  QLabel* lblSend = nullptr;
  QLabel* lblReceive = nullptr;
  QLabel* lblErrSNMP = nullptr;
  QLabel* lblErrReceive = nullptr;
  QLabel* lblDropAnswer = nullptr;
  QLabel* lblTimeOut = nullptr;
  QLabel* lblRetry = nullptr;
  QLabel* lblTrap = nullptr;
  QLabel* lblDropTrap = nullptr;
  // The four queue levels: set commands, on-demand reads, registration, polling.
  QLabel* lblSet = nullptr;
  QLabel* lblRnd = nullptr;
  QLabel* lblReg = nullptr;
  QLabel* lblNom = nullptr;
  // Points at the level being served.
  QFrame* linPolling = nullptr;
  // The command in flight and its address (lblState(5) and lblState(6)).
  QLabel* lblState5 = nullptr;
  QLabel* lblState6 = nullptr;

  // The queue display for the element: the first busy level in the order set,
  // registration, on demand, polling.
  void ShowManagerState(qint32 element);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void countShown(qint16 kind);
  void paintLamps();
  void protocolLine(bool isSend, const QString& address, const QString& hex);
  QMetaObject::Connection protocol_;

  SnmpEngine& engine_;
};
