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
// Every trap that is not handled (no device matches it, its enterprise, specific number
// or alarmed object is not known, its handling failed), refused (a sender that is not
// the device, an alarm state out of range) or that matches several devices counts in
// the engine window (SnmpEngine::kDroppedTrap) and writes a line in "SnmpErr.Log", at
// most one a minute for each sender and kind. Devices that share the agent address are
// told apart by the MAC a binding carries and by the trap's tree; a trap that still
// matches several is filed on none of them (a guess would put its alarm on the wrong
// device) and its line names them.
//
// Arrival only queues the trap, so a burst is taken off the socket at the rate it comes.
// The queue is handled in slices: each slice runs in one transaction, on SQLite and
// PostgreSQL alike, each trap a unit of it (DbConnection::BeginUnit), its alarms
// written together (AlarmRecorder's batch), and the alarm lists and pop-ups learn of
// its alarms only once it is committed.
//
// The queue holds at most `TrapQueueLimit` traps (AppSet.INI section SNMPSetting,
// default 200,000), each packed into one buffer. What arrives while it is full is
// dropped and counted: "SnmpErr.Log" and the status text say so at most once a
// second, and when an overflow is over (a second without a drop) it is recorded as
// one alarm row under AlarmRecorder::kTrapsDroppedOid, whose value is the number of
// traps dropped. The lists show rows of devices only, so the row belongs to the
// device that lost the most traps; it is closed at once, the overflow being over.
// Traps of no known device are counted and logged, and recorded nothing anyway.
#include "AlarmTableCell.h"
#include "cSnmpMessage.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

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
  // Traps handled to the end, refused for their sender or their content, and dropped
  // because the queue was full, since the start.
  qint64 Handled() const { return handled_; }
  qint64 Refused() const { return refused_; }
  qint64 Dropped() const { return dropped_; }
  static constexpr qint64 kDefaultQueueLimit = 200'000;
  // The most traps the queue holds (read from the settings at the first arrival).
  qint64 QueueLimit();

  // One trap handled at once, outside the queue.
  void HandleTrap(const cSnmpMessage& msg);
  void HandleTrapV2(const cSnmpMessage& msg);

  bool IsHecDebugTrap(const cSnmpMessage& msg);
  // The devices an SNMPv1 trap may be of: none, one, or several it cannot tell apart.
  std::vector<TrsPtr> TrapCandidates(const cSnmpMessage& msg);
  // The one device of the trap; nothing when none or several match.
  TrsPtr GetTrsOfTrap(const cSnmpMessage& msg);
  // The same for an SNMPv2 notification, by the datagram's sender.
  std::vector<TrsPtr> TrapV2Candidates(const cSnmpMessage& msg);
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
  // What the traps tell the windows; the engine raises each as its own event.
  void HecDebugTrap(const cSnmpMessage& myMessage);
  void HELinkUp(const QString& HEIP);
  void ConfigChanged(const TrsPtr& myTrs);
  void UpDatePrpValue(const TrsPtr& myTrs, qint32 EntryName, const QString& MibOid, const QString& MibIndex,
                      const QString& EValue, qint16 DscAlarmValue);
  void UpDateEvalue(const TrsPtr& myTrs, const QString& MibOid, const QString& MibIndex, const QString& EValue);
  void UpDateTrsState(const TrsPtr& myTrs);

 private:
  struct Arrival {
    bool V2 = false;
    QByteArray Message;  // packed: a decoded message takes several times the room
  };
  // A sender or device whose refusals were logged, with when; the log keeps this many
  // at most, so a flood of forged senders cannot fill the memory.
  class RefusalLog {
   public:
    static constexpr qsizetype kKept = 1024;
    // True when a line for `key` is due now (none in the last minute).
    bool Due(const QString& key, qint64 now);
    // Refusals of senders beyond the kept ones, not yet logged.
    qint64 Unkept = 0;
    qint64 UnkeptLoggedAt = -1;
    qsizetype Size() const { return logged_.size(); }

   private:
    QHash<QString, qint64> logged_;
    qint64 purgedAt_ = -1;
  };
  void enqueue(bool v2, const cSnmpMessage& msg);
  void overflow(bool v2, const cSnmpMessage& msg);
  void reportOverflow();
  void endOverflow();
  void recordOverflow();
  void logRefusal(const QString& key, const QString& line);
  void handleTrap(cSnmpMessage& msg);
  void handleTrapV2(const cSnmpMessage& msg);
  bool stateInRange(const TrsPtr& Trs, const TrapAlarmInfo& info);
  void drainSlice(qint64 budgetMs);
  void status(const QString& text, bool forced) const;
  void unknownTrap(const TrsPtr& Trs, const cSnmpMessage& msg);
  // A trap not handled: counted, and logged once a minute for the sender and reason.
  void dropped(const char* reason, const QString& sender, const QString& line);
  void ambiguous(const char* reason, const cSnmpMessage& msg, const QString& what,
                 const std::vector<TrsPtr>& candidates);
  void failedTrap(const cSnmpMessage& msg, const QString& what, const QString& why);
  bool knownObject(const TrsPtr& Trs, const TrapAlarmInfo& info);
  void configChanged(const TrsPtr& Trs);
  void refuse(const TrsPtr& Trs, const cSnmpMessage& msg);
  void queueFreshReading(const TrsPtr& Trs, const TrapAlarmInfo& info);
  void storeAndAnnounce(const TrsPtr& Trs, const TrapAlarmInfo& info, qint32 mibType, bool announceValue);
  std::vector<TrsPtr> devicesByHost(const QString& host);

  SnmpEngine& engine_;
  Options options_;
  std::deque<Arrival> pending_;
  QTimer slice_;
  bool draining_ = false;
  qint64 handled_ = 0;
  qint64 refused_ = 0;
  // Devices by the host part of their address, in collection order; rebuilt when the
  // collection changed or an entry went stale.
  QHash<QString, std::vector<std::weak_ptr<cTrsInfo>>> byHost_;
  qint32 byHostCount_ = -1;
  QElapsedTimer byHostBuilt_;
  // When each refused sender was last written to the log, so a flood writes one line
  // a minute.
  RefusalLog refusedLogged_;
  QElapsedTimer clock_;

  qint64 limit_ = -1;
  qint64 dropped_ = 0;
  qint64 droppedLogged_ = 0;  // of dropped_, reported
  // The overflow under way: its traps dropped, since when, and per device.
  qint64 overflowDropped_ = 0;
  QString overflowSince_;
  QHash<QString, qint64> overflowByDevice_;
  QTimer overflowReport_;
  // An overflow that is over, waiting for the next slice to record it.
  struct OverflowRow {
    QString TrsIndex;
    qint64 Dropped = 0;
  };
  std::vector<OverflowRow> overflowsDue_;
};
