#pragma once
// The manager-side SNMP transport: one UDP socket, four send queues and at most one
// request in flight. A 10 ms pump (tmrTimeout) sends the oldest request of the most
// urgent non-empty queue, resends it after each time-out period and gives it up after
// the last; every datagram received is decoded into Message and raised as an event.
//
// Events are signals raised synchronously from inside the control's own operations, so
// a handler may call back into it (queue the next request, purge queues); the control
// finishes its step with the references it took before raising the event.
#include "DefaultCommunitySource.h"
#include "ControlEvents.h"
#include "UdpEndpoint.h"
#include "StatusTextSink.h"
#include "cSnmpMessage.h"
#include "cSnmpMessages.h"
#include "cSnmpVariable.h"
#include "modSnmpUNPack.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <array>
#include <deque>
#include <memory>
#include <optional>

// Where a control departs from the station's rules. The detection tool runs the same
// control with Tool(): the strict decoding rule, every trap raised, SNMPv2 traps and every
// answer but the one in flight ignored, one request counter for all its messages, and the
// time-out purge keyed by a MAC community text alone.
struct ManagerProfile {
  SnmpDecodeOptions Decode;
  bool IgnoreRepeatedTrap = true;       // a trap identical to the previous one raises nothing
  bool RaiseTrapV2 = true;              // else an SNMPv2 trap is ignored
  bool RouteImmediateAnswers = true;    // else only the answer in flight is raised
  bool OneRequestCounter = false;       // queued and immediate messages share one counter
  // Else a timed-out request's device is the community text when that is a MAC (the
  // tool has no default community, and six characters are no MAC to it), and the
  // purge drops every request carrying that MAC, whatever its address.
  bool StationTimeOutKey = true;

  static ManagerProfile Station() { return {}; }
  static ManagerProfile Tool() {
    ManagerProfile p;
    p.Decode = SnmpDecodeOptions::Strict();
    p.IgnoreRepeatedTrap = false;
    p.RaiseTrapV2 = false;
    p.RouteImmediateAnswers = false;
    p.OneRequestCounter = true;
    p.StationTimeOutKey = false;
    return p;
  }
};

class Manager : public QObject {
  Q_OBJECT
  Q_PROPERTY(qint16 TimeOut READ GetTimeOut WRITE SetTimeOut)
  Q_PROPERTY(bool SendEnable READ SendEnable WRITE SetSendEnable)

 public:
  explicit Manager(QObject* parent = nullptr);
  ~Manager() override;

  // Public variables, in interface order.
  cSnmpVariable AgentVariable;  // not used otherwise
  bool Blocked = false;         // not used
  QString LocalAddress;         // the socket's local address when the control started
  qint32 LocalPort = 0;         // the socket's local port when the control started
  cSnmpMessage Message;         // filled before Send; after an event, what it is about
  qint32 DatagramCount = 0;     // not used
  qint16 RetryTimes = 0;        // resends after the first transmission
  bool SnmpLogEnable = false;   // protocol lines to "SnmpLog.Log"
  bool UdpLogEnable = false;    // datagram lines to "SnmpLog.Log"
  bool ChkAgentAddress = false; // an answer keeps the sender's address (else the request's)
  // Set by whoever relays SockInfo: whether anyone listens beyond the relay. Without
  // it a connection to SockInfo is a listener.
  std::function<bool()> SockInfoListened;

  // Seconds per try; the pump runs only while it is at least 1. (The member shares its
  // name with the TimeOut event, hence the accessors.)
  qint16 GetTimeOut() const { return timeOut_; }
  void SetTimeOut(qint16 seconds) { timeOut_ = seconds; }

  // The pump runs only while SendEnable is True; False stops it where it stands.
  bool SendEnable() const { return sendEnable_; }
  void SetSendEnable(bool on);

  // Messages waiting in levels 0..3, the one in flight included when it came from there.
  qint32 SetBufferCount() const { return count(0); }
  qint32 RndBufferCount() const { return count(1); }
  qint32 RegBufferCount() const { return count(2); }
  qint32 NomBufferCount() const { return count(3); }
  // The messages of one device waiting in a level (0..3), the one in flight included.
  qint32 BufferCountOf(int level, const QString& TrsIndex) const;

  void About();
  // Empties all four queues and drops the request in flight; no event.
  void Abort();
  // Binds the socket to LocalPort, or when it is taken to a port the system chooses
  // (reported on the status text and in "SnmpErr.Log"). Raises RaisedError when no
  // port can be bound.
  void OpenCommunication(qint32 localPort);
  // Queues a copy of Message on level PRI (0 set, 1 on-demand read, 2 registration,
  // anything else background polling); Message gets its ID. Failures raise Error.
  void Send(qint16 PRI);
  // Sends Message at once, outside the queues: no retry or time-out. It is remembered
  // (the latest few thousand), so that its target's answer is raised with its routing,
  // also while a queued request is in flight.
  void SendImmediately();
  // Drops a device's level-1 requests and stops waiting for its request in flight.
  // Each request dropped raises Withdrawn.
  void ClsRndBuffer(const QString& TrsIndex);
  // Drops all the device's queued requests and stops waiting for its request in flight.
  // Each request dropped raises Withdrawn.
  void ClsAllBufferByTrs(const QString& TrsIndex);

  // One step of the pump; tmrTimeout calls it every 10 ms. Tests call it themselves
  // after SetManualTick(true), so timing is counted exactly.
  void tick();
  // True: tmrTimeout never runs and only tick() drives the pump.
  void SetManualTick(bool manual);

  // A datagram from the socket: logged, raised as SockInfo, then decoded. The socket's
  // notification calls it; it is public so a host can feed it datagrams of its own.
  void DataArrival(const QByteArray& datagram, const QString& senderAddress,
                   quint16 senderPort);

  // Where the default read community and the status notices come from: one set here,
  // while it lives, else the one installed at the moment of use
  // in the station context. nullptr unsets.
  void SetDefaultCommunitySource(const DefaultCommunitySource* source) {
    community_ = ServiceRef<DefaultCommunitySource>(source);
  }
  void SetStatusTextSink(StatusTextSink* sink) { status_ = ServiceRef<StatusTextSink>(sink); }

  // Set before the first message; the station's profile until then.
  void SetProfile(const ManagerProfile& profile) { profile_ = profile; }
  const ManagerProfile& Profile() const { return profile_; }

  // The port the socket is bound to now (0 when it is not bound).
  quint16 BoundPort() const;

  // Datagrams refused since the control started: each raised Error "Receive Err".
  qint64 ReceiveErrorCount() const { return receiveErrors_; }
  // GetResponses dropped since the control started because they answer no request: not
  // the one in flight, nor a remembered SendImmediately message (a late answer to a
  // request that timed out, a second answer, a forgery). Each raised AnswerDropped.
  qint64 DroppedAnswerCount() const { return droppedAnswers_; }
  // Datagrams the kernel dropped, its receive buffer full, since the control started;
  // and the receive buffer it granted at the last bind.
  qint64 DroppedDatagramCount() const { return Sock.ReceiveBuffer().Dropped(); }
  qint64 ReceiveBufferBytes() const { return Sock.ReceiveBuffer().GrantedBytes(); }

 signals:
  // Events carry the message they are about; Message is set to it first, for callers
  // that read it there. A subscriber's failure is reported through HandleError and goes
  // no further: the step that raised the event goes on.
  void Response(const cSnmpMessage& answer);
  void Send(const cSnmpMessage& request);
  void Trap(const cSnmpMessage& trap);
  void TrapV2(const cSnmpMessage& trap);
  void TimeOut(const cSnmpMessage& request);
  void Retry(const cSnmpMessage& request);
  void Error(qint32 ErrNumber, const QString& ErrDescription, const QString& ErrString);
  // A datagram sent earlier found no listener. The message is the request in flight when
  // it went there (raised once per request, however often it is resent), else holds the
  // target's address and port in RemoteIP and RemotePort.
  void RemotePortFail(const cSnmpMessage& request);
  void PortBading(qint32 PortNO, bool State);
  // Every datagram sent or received, as hex with its community masked (CommunityMask).
  void SockInfo(bool IsSend, const QString& SockAddress, const QString& HexInfo);
  // Not an event of the control's hosts: the counter of DroppedAnswerCount went up.
  void AnswerDropped();
  // A queued request left its queue unanswered, without a time-out of its own: its
  // device's requests were dropped (ClsRndBuffer, ClsAllBufferByTrs, or the purge after
  // another of its requests timed out). Raised once per request, after the purge.
  void Withdrawn(const cSnmpMessage& request);

 private:
  friend struct ManagerTestPeer;  // lets tests reach a queue's counter near its wrap

  // What an answer to a SendImmediately message is routed by. Queued requests are
  // numbered apart and may carry the same ID, so the ID alone does not say whose answer
  // it is: the sender and the object asked for must fit too.
  struct ImmediateSend {
    QString Tag;
    QString LogicInfo;
    qint32 PollingLevel = 0;
    QString RemoteIP;       // the target, which alone can answer it ...
    qint32 RemotePort = 0;
    bool Broadcast = false; // ... unless it went to everyone
    qint32 CommandType = 0;
    QString FirstOid;       // a Get or Set answer names the object asked for
    // Targets ("address:port") a queued request of the same ID went to since: an answer
    // of theirs with that ID is the queued request's.
    QSet<QString> Superseded;
    bool Answered = false;  // its target has answered it: a second answer answers nothing
  };

  qint32 count(int level) const;
  cSnmpMessages& queue(int level);
  qint16 waitingTicks() const;
  void transmit(const cSnmpMessage& msg);
  void processDatagram(const QByteArray& datagram, const QString& senderAddress,
                       quint16 senderPort);
  // A datagram sent to the address and port drew a port-unreachable reply.
  void portUnreachable(const QString& address, quint16 port);
  // True while anyone listens to SockInfo (beyond a relay, as the relay tells), which
  // alone needs every datagram as hex.
  bool sockInfoWanted() const;
  void endInFlight(const cSnmpMessagePtr& request, int level);
  void purgeTimedOutDevice(const cSnmpMessage& request);
  // Raises Withdrawn for each request a purge took, but the one whose own end (its
  // answer or time-out) is being raised.
  void withdraw(const std::vector<cSnmpMessagePtr>& removed);
  QString timedOutDeviceKey(const cSnmpMessage& request) const;
  void rememberImmediate(const cSnmpMessage& msg);
  void supersedeImmediate(const cSnmpMessage& queued);
  // The SendImmediately message the answer from sender ("address:port") answers, if any.
  std::optional<ImmediateSend> takeImmediateAnswer(const cSnmpMessage& answer, const QString& sender);
  const DefaultCommunitySource* communitySource() const;
  StatusTextSink* statusSink() const;
  void reportPortFallback(qint32 wanted, quint16 got);
  void logProtocol(const QString& text) const;
  void logDatagram(const QString& text) const;
  // Raises the events through the guard: a subscriber's failure stays the subscriber's.
  ControlEvents<Manager> events_{this, QStringLiteral("Manager")};

  UdpEndpoint Sock;
  QTimer tmrTimeout;
  std::array<std::unique_ptr<cSnmpMessages>, 4> queues_;
  cSnmpMessages immediateNumbers_;  // numbers SendImmediately messages; holds nothing
  cSnmpMessagePtr inFlight_;
  int inFlightLevel_ = -1;
  cSnmpMessagePtr ending_;  // the request whose answer or time-out is being raised
  QByteArray lastTrap_;  // the last SNMPv1 trap datagram accepted
  std::weak_ptr<cSnmpMessage> portFailReported_;  // the request a RemotePortFail was raised for
  QHash<qint32, ImmediateSend> immediateSends_;
  std::deque<qint32> immediateOrder_;
  ManagerProfile profile_;
  qint16 timeOut_ = 0;
  qint64 receiveErrors_ = 0;
  qint64 droppedAnswers_ = 0;
  bool sendEnable_ = false;
  bool manualTick_ = false;
  ServiceRef<DefaultCommunitySource> community_;
  ServiceRef<StatusTextSink> status_;
};
