#pragma once
// Trap reception and dispatch: every SNMPv1 trap and SNMPv2 notification a transport of
// the engine decodes comes here. The sending device is found, head-end debugging traps
// go to the debugging windows, senders that match no device may start a head-end
// discovery, and the known traps are dispatched: link changes behind a head-end,
// configuration changes, value reports and the three alarm traps, whose alarm is stored
// in the alarm-property tables, recorded (AlarmRecorder) and announced.
//
// A trap is accepted only from its device's own address or from the head-end the device
// sits behind; any other sender is logged in "SnmpErr.Log" and changes nothing.
//
// Arrival only queues the trap, so a burst is taken off the socket at the rate it comes.
// The queue is handled in slices: each slice runs in one transaction on an embedded
// database, and the alarm lists and pop-ups learn of its alarms only once it is
// committed.
#include "AlarmTableCell.h"
#include "cSnmpMessage.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class SnmpEngine;
class cStationOptions;
class cHeInfo;
class cTrsInfo;
using TrsPtr = std::shared_ptr<cTrsInfo>;

// The decoded alarm of an alarm trap.
struct TrapAlarmInfo {
  bool IsValid = false;         // the binding naming the alarmed parameter was present
  bool IsCurrentValue = false;  // the alarm text holds "CURRE": a current value, not an alarm
  QString NeStatusText;         // the device status octet as two hex digits, or "1"
  qint16 AlarmState = 0;
  QString MibOid;
  QString MibIndex;
  bool IsTableColumn = false;
  QString EValue;
};

class TrapDispatch : public QObject {
  Q_OBJECT

 public:
  // What the dispatch reads of the settings dialog and asks of the head-end service
  // and the main window, each read when needed; unset ones read as off or do nothing.
  struct Options {
    std::function<bool()> MaximizeOnTrap;          // chkAlarmMaxForm
    std::function<bool()> DetectByTrap;            // TrsDetectByTrap
    std::function<QString()> DefaultCommunity;     // SnmpCommunity0
    std::function<void()> MaximizeMain;            // maximises the main window when minimised
    std::function<void(const TrsPtr&)> SendChkTrsInfo;                 // asks the head-end for the device's row
    std::function<void(const std::shared_ptr<cHeInfo>&)> RefreshHe;    // re-reads its transponder table
  };

  explicit TrapDispatch(SnmpEngine& engine, QObject* parent = nullptr);

  // The station's own settings; the main window and head-end hooks stay unset.
  static Options StationOptions(cStationOptions& options);

  Options& Settings() { return options_; }

  // Arrival of a trap on a transport: queued and handled in the next slice.
  void Manager_Trap(qint32 element, const cSnmpMessage& Message);
  void Manager_TrapV2(qint32 element, const cSnmpMessage& Message);
  // Handles every queued trap now (tests; the slices do it otherwise).
  void Drain();
  qsizetype Pending() const { return static_cast<qsizetype>(pending_.size()); }
  // Traps handled to the end, and refused for their sender, since the start.
  qint64 Handled() const { return handled_; }
  qint64 Refused() const { return refused_; }

  // One trap handled at once, outside the queue.
  void HandleTrap(const cSnmpMessage& msg);
  void HandleTrapV2(const cSnmpMessage& msg);

  bool IsHecDebugTrap(const cSnmpMessage& msg);
  TrsPtr GetTrsOfTrap(const cSnmpMessage& msg);
  TrsPtr FindTrsByIp(const cSnmpMessage& msg);
  // The datagram came from the device's own address or its head-end's.
  static bool IsTrapSenderOf(const cTrsInfo& Trs, const QString& senderAddress);
  void HandleUnknownTrapSource(const cSnmpMessage& msg);
  void CheckNewHeSource(const cSnmpMessage& msg);
  void MaximizeMainOnTrap();
  void DispatchEnterpriseTrap(const TrsPtr& Trs, cSnmpMessage& msg);
  void DispatchTrapV2(const TrsPtr& Trs, const cSnmpMessage& msg);
  static QString GetTrapV2Oid(const cSnmpMessage& msg);
  void HandleScteAlarmTrap(const TrsPtr& Trs, const cSnmpVariableS& Variables);
  void HandleHmsAlarmTrap(const TrsPtr& Trs, const cSnmpVariableS& Variables);
  void HandleTrapV2Alarm(const TrsPtr& Trs, const cSnmpVariableS& Variables);

  // The decoders, under the family of the device being handled (1 SCTE HMS, 2 NSCRTV).
  static TrapAlarmInfo DecodeScteAlarmVars(const cSnmpVariableS& Variables, qint32 mibType);
  static TrapAlarmInfo DecodeHmsAlarmVars(const cSnmpVariableS& Variables, qint32 mibType);
  // The value inside alarm-log information (hex text), as decimal text; the parameter
  // OID inside it. Information shorter than its own length octets say raises.
  static QString GetAlarmValueFromSnmp(const QString& AlarmLogHEX);
  static QString DecodeAlarmLogOid(const QString& AlarmLogHEX);
  static AlarmTableCell MakeAlarmStateCell(const TrapAlarmInfo& info, qint32 mibType);

 signals:
  // A slice is stored: `handled` traps have been handled to the end since the start.
  void Stored(qint64 handled);

 private:
  struct Arrival {
    bool V2 = false;
    cSnmpMessage Message;
  };
  void enqueue(bool v2, const cSnmpMessage& msg);
  void drainSlice(qint64 budgetMs);
  void status(const QString& text, bool forced) const;
  void unknownTrap(const cSnmpMessage& msg) const;
  void configChanged(const TrsPtr& Trs);
  void refuse(const TrsPtr& Trs, const cSnmpMessage& msg);
  void queueFreshReading(const TrsPtr& Trs, const TrapAlarmInfo& info);
  void storeAndAnnounce(const TrsPtr& Trs, const TrapAlarmInfo& info, qint32 mibType, bool announceValue);
  TrsPtr deviceByHost(const QString& host);

  SnmpEngine& engine_;
  Options options_;
  std::deque<Arrival> pending_;
  QTimer slice_;
  bool draining_ = false;
  qint64 handled_ = 0;
  qint64 refused_ = 0;
  // Devices by the host part of their address, the first in collection order; rebuilt
  // when the collection changed or an entry went stale.
  QHash<QString, std::weak_ptr<cTrsInfo>> byHost_;
  qint32 byHostCount_ = -1;
  QElapsedTimer byHostBuilt_;
  // When each refused sender was last written to the log, so a flood writes one line
  // a minute.
  QHash<QString, qint64> refusedLogged_;
  QElapsedTimer clock_;
};
