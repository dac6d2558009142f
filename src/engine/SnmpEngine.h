#pragma once
// The polling engine: it owns the station's SNMP transports (element 0 for devices
// reached directly, the explicit addresses and the trap port; one element per
// head-end, numbered by HeID; Manager2 for the reachability test), queues every
// request on the transport that serves its device, and turns every answer into
// stored values, alarm-table cells, device fields and link states. Windows learn of
// it all through the signals, which are raised synchronously: a handler runs to its
// end before the engine goes on, and may queue requests itself.
//
// Everything runs on the thread that made the engine; nothing is locked.
#include "AlarmRecorder.h"
#include "EngineOptions.h"
#include "EngineTransport.h"
#include "HeTransports.h"
#include "RequestPurpose.h"
#include "TrafficLamps.h"
#include "WriteGroup.h"
#include "cSnmpMessage.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

class AlarmTableStore;
class AnswerHandling;
class CmtsView;
class cTrsInfo;
class cHeInfo;
class HeTransponderSync;
class LinkMonitor;
class RegistrationWalk;
class StartAlarmCheck;
class TrapDispatch;
using TrsPtr = std::shared_ptr<cTrsInfo>;

// PDU types the request routines send.
namespace SnmpPdu {
constexpr qint32 kGet = 160;
constexpr qint32 kGetNext = 161;
constexpr qint32 kSet = 163;
}  // namespace SnmpPdu

class SnmpEngine : public QObject, public HeTransports {
  Q_OBJECT

 public:
  // Makes a transport; the default makes a Manager control.
  using TransportFactory = std::function<std::unique_ptr<EngineTransport>()>;

  explicit SnmpEngine(EngineOptions options, TransportFactory factory = {}, QObject* parent = nullptr);
  ~SnmpEngine() override;

  // Configures element 0 (on SNMPSetting/LocalPort) and Manager2, takes over the
  // head-end transports of gHEInfos and makes one for each head-end already held.
  void Load();
  // The transports: element 0, a head-end's element by HeID, nullptr when none.
  EngineTransport* ManagerAt(qint32 element) const;
  EngineTransport* Manager2() const { return manager2_.get(); }
  // Starts the registration watchdog and the reachability test.
  void StartTimers();
  // The registration walk with its watchdog, and the link state with its test.
  RegistrationWalk& Walk() { return *walk_; }
  LinkMonitor& Links() { return *link_; }
  // The head-ends' transponder lists brought into the model, and the background poll.
  HeTransponderSync& HeSync() { return *heSync_; }
  // The check of each device's alarms once after the start.
  StartAlarmCheck& AlarmChecks() { return *checks_; }

  // Head-end transports, as the head-end collection asks for them.
  void LoadHeManager(cHeInfo& MyHe) override;
  void RemoveHeManager(cHeInfo& MyHe) override;

  // ---- Requests ----
  // A request to a known device on its own transport; an unknown key sends nothing.
  void SendTrsSnmp(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                   const QString& Value, qint32 PduType, qint16 Level, RequestPurpose Purpose);
  // A request to an address ("address" or "address:port") on element 0, one try; a
  // failure is shown as a status text.
  void SendSnmp(const QString& Address, const QString& Community, const QString& MibOid,
                const QString& MibIndex, const QString& Value, qint32 PduType, qint16 Level,
                RequestPurpose Purpose);
  // The same request for a window that shows its own errors: what stops it (the engine
  // not loaded, an object a Set cannot type, a malformed address) raises. Returns the
  // request's ID, by which the window knows its own answer and time-out.
  qint32 QueueSnmp(const QString& Address, const QString& Community, const QString& MibOid,
                   const QString& MibIndex, const QString& Value, qint32 PduType, qint16 Level,
                   RequestPurpose Purpose);
  void SendHeSnmp(const QString& HeAddress, const cSnmpVariableSPtr& Variables, qint32 PduType,
                  RequestPurpose Purpose);
  void SendSnmpToAddress(const QString& Address, qint32 Port, const QString& Community,
                         const cSnmpVariableSPtr& Variables, qint32 PduType, RequestPurpose Purpose,
                         const QString& LogicInfo);
  void SendSnmpImmediately(const QString& Address, qint32 Port, const QString& Community,
                           const cSnmpVariableSPtr& Variables, qint32 PduType, RequestPurpose Purpose,
                           const QString& LogicInfo);
  void SendCmtsSnmp(const cTrsInfo& Trs, const cSnmpVariableSPtr& Variables, qint32 PduType,
                    RequestPurpose Purpose, const QString& LogicInfo);
  void SendHeTrsListQuery(const QString& HeAddress, qint32 TypeID, RequestPurpose Purpose);
  // The head-end segments' routes in the station's addressing mode: none are touched
  // when every device goes through its head-end's shared address.
  void RebuildHeRoutes();
  void DeleteHeRoute(const cHeInfo& he);
  EngineTransport* GetManagerOfTrs(const cTrsInfo& Trs) const;
  EngineTransport* GetManagerByHeIp(const QString& HeAddress) const;
  // The foreground poll of an open device window: one cycle at most per device.
  void RefreshTrsVariables(const QString& TrsIndex);
  // Reads the alarm thresholds and states of every stored alarm-table row.
  void RefreshTrsProperties(const QString& TrsIndex);
  // Drops the device's queued on-demand reads; false for an unknown key.
  bool ClearTrsRndBuffer(const QString& TrsIndex);
  // The device's on-demand reads still waiting on its transport (0 for an unknown key).
  qint32 WaitingReads(const QString& TrsIndex) const;
  TrsPtr GetTrsOfMessage(const cSnmpMessage& Message) const;
  // The syntax of a request's binding of Oid: NULL but for a Set, whose value goes with
  // the syntax the dictionary gives its object (MibOid when the dictionary knows it,
  // else the object Oid names). Raises for a Set of an object the dictionary lacks.
  // SendHeSnmp, SendSnmpToAddress and SendSnmpImmediately type their callers' bindings
  // with it, so every routine sends a Set's values alike.
  static qint16 BindingSyntax(const QString& Oid, qint32 PduType, const QString& MibOid = QString());

  // ---- Answers ----
  // An answer on a transport: routed by its purpose to the windows, the CMTS view or
  // the device handling (AnswerHandling).
  void Manager_Response(qint32 element, const cSnmpMessage& Message);
  static QString SnmpErrorText(qint32 errorStatus);

  // ---- Device state ----
  // The one place a device's link state changes: saved and announced on a change.
  void UpdateLinkState(const TrsPtr& Trs, bool IsOnline);
  // A new registration of the device: its registered rows go (its alarm history and
  // current alarms stay), the walk takes it up again.
  void TrsRegRequest(const TrsPtr& Trs, bool IsAuto);
  void RaiseUpDateEvalue(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex,
                         const QString& EValue);

  // ---- Traps and alarm recording ----
  TrapDispatch& Traps() { return *traps_; }
  AlarmRecorder& Alarms() { return alarms_; }

  // Status lines: (text, forced). Unset: none shown.
  std::function<void(const QString&, bool)> StatusMessage;
  // The alert tone of an event ("LinkUp", "LinkDown", "OIDAlarm", "NewTrs"). Unset: silent.
  std::function<void(const QString&)> AlertBeep;
  // The options the reachability test reads at every tick; the head-end service too.
  bool DetectIpNeEnable() const;
  int DetectIpNeInteval() const;
  // Ticks of the registration watchdog since the last transport activity.
  qint16 RegIdleTicks = 0;

  // Counters of the answers handled, for the engine window and the benchmark.
  struct Counters {
    qint64 Received = 0;
    qint64 ErrReceive = 0;  // empty answers, transport errors, unreachable ports
    qint64 SnmpErrors = 0;
    qint64 TimeOuts = 0;
    qint64 Retries = 0;
    qint64 Sent = 0;
    qint64 Traps = 0;
    qint64 DroppedAnswers = 0;  // answers to no request, on any transport (Manager2 too)
    qint64 DroppedTraps = 0;    // traps dropped, refused or matching several devices
  };
  const Counters& Count() const { return counters_; }
  // Kinds 0 received, 1 SNMP error, 2 bad datagram, 3 time-out, 4 sent, 6 retry,
  // 7 trap, 8 answer dropped, 9 trap dropped (no lamp for these two): one more on the
  // kind's counter, its lamp lit, SnmpEventCounted raised. Any other kind counts nothing.
  static constexpr qint16 kDroppedAnswer = 8;
  static constexpr qint16 kDroppedTrap = 9;
  void CountSnmpEvent(qint16 kind);
  qint64 CounterOf(qint16 kind) const;
  // The lamps of the counters; they fade from the moment the engine loads.
  TrafficLamps& Lamps() { return lamps_; }

  // Asks a head-end controller for the state of a device behind it that timed out;
  // the head-end service sets it. Unset: the device's state waits for the head-end's
  // next list.
  std::function<void(const TrsPtr&)> SendChkTrsInfo;

  // The grouped database writes of answers and time-outs.
  WriteGroup& Writes() { return writes_; }

 signals:
  void HETrsListFail(const TrsPtr& TrsHe);
  void UpDateTrsState(const TrsPtr& myTrs);
  void UpDateEvalue(const TrsPtr& myTrs, const QString& MibOid, const QString& MibIndex, const QString& EValue);
  void UpDatePrpValue(const TrsPtr& myTrs, qint32 EntryName, const QString& MibOid, const QString& MibIndex,
                      const QString& EValue, qint16 DscAlarmValue);
  void UpDateMessage(const cSnmpMessage& myMessage);
  void HELinkUp(const QString& HEIP);
  void ConfigChanged(const TrsPtr& myTrs);
  void SNMPTimeout(const TrsPtr& myTrs, const QString& MibOid, const QString& MibIndex);
  // A request to the device was dropped before it was answered (the device went off
  // line, is registered anew, left its head-end's list, or another request of it timed
  // out): the windows that wait for it end their wait, as on SNMPTimeout.
  void SNMPWithdrawn(const TrsPtr& myTrs, const QString& MibOid, const QString& MibIndex);
  void HecDebugTrap(const cSnmpMessage& myMessage);
  void HecDebugResponse(const cSnmpMessage& myMessage);
  void TrsSnmpSetting(const cSnmpMessage& myMessage);
  // The device answered with a non-zero error status (a refused Set, an off-line
  // device behind its head-end): the windows that sent it show the failure.
  void TrsSnmpError(const TrsPtr& myTrs, const cSnmpMessage& myMessage);
  void TrsListNew(const cSnmpMessage& myMessage);
  void TrsRegRequested(const TrsPtr& myTrs);
  // Not events of the station's windows: the engine window's counters, queue display
  // and protocol list follow them.
  void SnmpEventCounted(qint16 kind);
  void ManagerStateChanged(qint32 element);
  void SockInfo(qint32 element, bool IsSend, const QString& SockAddress, const QString& HexInfo);

 private:
  // The engine's parts reach the device handling, the alarm tables and what follows;
  // nothing else does (the tests through their peer).
  friend class HeTransponderSync;
  friend class LinkMonitor;
  friend class RegistrationWalk;
  friend class TrapDispatch;
  friend struct SnmpEngineTestPeer;
  AnswerHandling& answers() { return *answers_; }
  AlarmTableStore& alarmTables() { return *tables_; }
  // Where a device request goes and with which community.
  void SetMessageTarget(const cTrsInfo& Trs, cSnmpMessage& Message) const;
  qint16 GetSnmpRetryTimes() const;
  // A binding of an object and instance: the bare object for an empty instance; a
  // Set carries its value with the syntax the dictionary gives the object.
  static cSnmpVariablePtr MakeBinding(const QString& MibOid, const QString& MibIndex,
                                      const QString& Value, qint32 PduType);
  void SpTrsRegend(const TrsPtr& Trs);
  // Records a state of one parameter of a device (AlarmRecorder): a changed state
  // closes the open alarm of the parameter, a state other than 1 (nominal) opens a
  // new one.
  void OnTrapAlarm(const TrsPtr& Trs, const QString& MibOid, const QString& MibIndex, const QString& EValue,
                   qint16 State);
  // A key of section SNMPSetting, as the engine reads its own.
  QString Setting(const QString& key, const QString& dflt) const { return setting(key, dflt); }
  // The option the watchdog reads at every tick.
  QString WatchdogTimeOutText() const;
  // ---- Transport events other than answers ----
  void Manager_Send(qint32 element, const cSnmpMessage& Message);
  void Manager_Retry(qint32 element, const cSnmpMessage& Message);
  void Manager_TimeOut(qint32 element, const cSnmpMessage& Message);
  // A request dropped unanswered by a purge: its windows hear of it, and that is all.
  // Not a time-out of the device: nothing is counted and its link state stays.
  void Manager_Withdrawn(qint32 element, const cSnmpMessage& Message);
  void Manager_RemotePortFail(qint32 element, const cSnmpMessage& Message);
  void Manager_PortBading(qint32 element, qint32 PortNO, bool State);
  void Manager_Error(qint32 element, qint32 ErrNumber, const QString& ErrDescription, const QString& ErrString);

  std::unique_ptr<EngineTransport> makeTransport();
  void wire(qint32 element, EngineTransport* t);
  TransportSettings elementSettings(bool head) const;
  bool sharedProxyOnly() const;
  QString setting(const QString& key, const QString& dflt) const;
  bool settingBool(const QString& key, const QString& dflt) const;
  void status(const QString& text, bool forced) const;
  void showResponseStatus(const TrsPtr& Trs, const cSnmpMessage& Message);
  void raiseUpDateMessage(const TrsPtr& Trs, const cSnmpMessage& Message);
  // One step of the installed CMTS view; nothing when none is installed.
  void cmtsStep(const std::function<void(CmtsView&)>& step);
  void queueOn(EngineTransport* t, cSnmpMessage msg, qint16 level, qint16 retries);

  EngineOptions options_;
  TransportFactory factory_;
  std::map<qint32, std::unique_ptr<EngineTransport>> managers_;
  std::unique_ptr<EngineTransport> manager2_;
  QTimer tmrRegMonitor_;
  TrafficLamps lamps_;
  QTimer tmrTestIpNe_;
  Counters counters_;
  WriteGroup writes_;
  std::unique_ptr<AlarmTableStore> tables_;
  std::unique_ptr<AnswerHandling> answers_;
  std::unique_ptr<RegistrationWalk> walk_;
  std::unique_ptr<LinkMonitor> link_;
  std::unique_ptr<HeTransponderSync> heSync_;
  std::unique_ptr<StartAlarmCheck> checks_;
  AlarmRecorder alarms_;
  std::unique_ptr<TrapDispatch> traps_;
  bool loaded_ = false;
};
