#pragma once
// What the two debug-information windows share: the controller's address, debug mode
// asserted every 4990 ms while open and switched off however the window closes, the
// first reading, the SNMP message switch, the message streams with their clearing at
// 3000 lines, the "Message Rcv" switch and its key G, and only this controller's
// answers and debug traps.
#include <QDialog>
#include <QMetaObject>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class SnmpEngine;
class cSnmpMessage;
class cSnmpVariableS;

class HecMacInfoBase : public QDialog {
  Q_OBJECT

 public:
  ~HecMacInfoBase() override;

  // The controller's key ("address:port").
  const QString& HEIP() const { return heip_; }

  // A stream never holds more lines than this: the next line clears it first.
  static constexpr int kStreamLines = 3000;
  static constexpr int kDebugHoldMs = 4990;
  // The pictures of a switch's state, keyed "Run" and "Stop".
  static QPixmap StatePicture(const QString& key);

  QGroupBox* fraInfo0 = nullptr;  // "Snmp"
  QFrame* fraInfo2 = nullptr;  // the buttons, without a caption
  QPushButton* cmdSnmpStop = nullptr;
  QLabel* imgSnmp = nullptr;
  QPushButton* cmdReturn = nullptr;
  QCheckBox* chkShowMessage = nullptr;
  QTimer tmrSendDebug;

 public slots:
  void done(int result) override;
  void cmdSnmpStop_Click();

 protected:
  HecMacInfoBase(SnmpEngine& engine, const QString& name, QWidget* parent);

  // Keeps the address, names the window after it, runs a tick at once and sends the
  // first reading.
  void startDebug(const QString& HEIP);

  // The window's objects.
  virtual QString debugModeOid() const = 0;
  virtual QString snmpMessagesOid() const = 0;
  // The reads of a tick besides the debug-mode Set, and the variables of the first
  // reading (without ".0").
  virtual void tickReads() {}
  virtual std::vector<QString> firstReading() const = 0;
  // One variable of a success answer (its whole OID) and one of a debug trap.
  virtual void applyAnswer(const QString& oid, const QString& value) = 0;
  virtual void applyTrap(const QString& oid, const QString& value) = 0;
  // The message streams: 0, 1, (2).
  virtual int streamCount(int n) const = 0;
  virtual void clearStream(int n) = 0;
  virtual void appendStream(int n, const QString& line) = 0;

  // A line for stream n: dropped unless "Message Rcv" is ticked.
  void addStreamLine(int n, const QString& line);
  // The switch's button and picture from the value read.
  void showSwitch(QPushButton* button, QLabel* picture, const QString& value, bool mac);
  // A Set at the set level with tag 7 to the controller, index "0".
  void sendSet(const QString& oid, const QString& value);
  void sendGet(const QString& oid);

  void keyReleaseEvent(QKeyEvent* event) override;

  SnmpEngine& engine_;

 private:
  void tmrSendDebug_Timer();
  void onResponse(const cSnmpMessage& message);
  void onTrap(const cSnmpMessage& message);

  QString heip_;
  QString offOid_;  // the debug-mode object, kept for the destructor
  bool debugOffSent_ = false;
  std::vector<QMetaObject::Connection> subscriptions_;
};
