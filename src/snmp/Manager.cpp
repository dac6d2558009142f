#include "Manager.h"

#include "CommunityMask.h"
#include "DefaultCommunitySource.h"
#include "RaisedError.h"
#include "SnmpLog.h"
#include "SnmpSocket.h"
#include "SnmpTags.h"
#include "StatusTextSink.h"
#include "SystemMessageBox.h"
#include "modErr.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"
#include "modlanguage.h"

#include <QDate>
#include <QHostAddress>
#include <QMetaMethod>
#include <QScopeGuard>
#include <utility>

VELTRIM_LANG_SECTION("Manager")

namespace {

constexpr qint32 kErrOverflow = 6;
constexpr qint32 kErrObjectNotSet = 91;
// A transport that sends before it was opened listens on the trap port.
constexpr qint32 kTrapPort = 162;
// Answers to SendImmediately messages are routed by the message they answer; this many
// of the latest are remembered (a discovery burst sends a few hundred at most).
constexpr size_t kImmediateRemembered = 4096;

QString firstOid(const cSnmpMessage& msg) {
  const cSnmpVariablePtr first = msg.Variables ? msg.Variables->Item(1) : nullptr;
  if (!first)
    throw RaisedError(kErrObjectNotSet, QStringLiteral("Manager"),
                      QStringLiteral("Object variable or With block variable not set"));
  return first->OID;
}

// For lines of received datagrams, which a missing binding must not fail.
QString firstOidOrEmpty(const cSnmpMessage& msg) {
  const cSnmpVariablePtr first = msg.Variables ? msg.Variables->Item(1) : nullptr;
  return first ? first->OID : QString();
}

QString target(const cSnmpMessage& msg) {
  return msg.RemoteIP + QLatin1Char(':') + QString::number(msg.RemotePort);
}

// One text form of "address:port" for comparing a sender with a target.
QString endpoint(const QString& address, qint32 port) {
  return SnmpSocket::PlainAddress(address) + QLatin1Char(':') + QString::number(port);
}

// An OID as written with or without its leading dot.
QString plainOid(const QString& oid) {
  return oid.startsWith(QLatin1Char('.')) ? oid.mid(1) : oid;
}

// True when RemoveByTrsIndex(TrsIndex) would take the message: the one rule for a
// message's device key lives in cSnmpMessages.
bool belongsTo(const cSnmpMessage& msg, const QString& TrsIndex) {
  cSnmpMessages probe;
  cSnmpMessage copy = msg;
  probe.Add(copy);
  probe.RemoveByTrsIndex(TrsIndex);
  return probe.Count() == 0;
}

}  // namespace

Manager::Manager(QObject* parent)
    : QObject(parent),
      Sock(QStringLiteral("Manager"), [] { return LangText(3); }, [this] { return statusSink(); }) {
  LocalAddress = Sock.LocalAddressText();
  LocalPort = Sock.LocalPortNumber();
  tmrTimeout.setObjectName(QStringLiteral("tmrTimeout"));
  tmrTimeout.setInterval(10);
  tmrTimeout.setTimerType(Qt::PreciseTimer);
  connect(&tmrTimeout, &QTimer::timeout, this, &Manager::tick);
  connect(&Sock, &UdpEndpoint::DatagramReceived, this, &Manager::DataArrival);
  connect(&Sock, &UdpEndpoint::PortUnreachable, this, &Manager::portUnreachable);
  const QDate today = QDate::currentDate();
  SnmpLog::Rotate(QStringLiteral("SnmpLog"), today);
  SnmpLog::Rotate(QStringLiteral("SnmpErr"), today);
}

Manager::~Manager() = default;

void Manager::SetSendEnable(bool on) {
  sendEnable_ = on;
  if (on && !manualTick_)
    tmrTimeout.start();
  else
    tmrTimeout.stop();
}

void Manager::SetManualTick(bool manual) {
  manualTick_ = manual;
  SetSendEnable(sendEnable_);
}

qint32 Manager::count(int level) const {
  return queues_[static_cast<size_t>(level)] ? queues_[static_cast<size_t>(level)]->Count() : 0;
}

qint32 Manager::BufferCountOf(int level, const QString& TrsIndex) const {
  if (level < 0 || level > 2) level = 3;
  const auto& q = queues_[static_cast<size_t>(level)];
  return q ? q->CountByTrsIndex(TrsIndex) : 0;
}

cSnmpMessages& Manager::queue(int level) {
  if (level < 0 || level > 2) level = 3;
  auto& q = queues_[static_cast<size_t>(level)];
  if (!q) {
    q = std::make_unique<cSnmpMessages>();
    if (profile_.OneRequestCounter) q->NumberFrom(immediateNumbers_);
  }
  return *q;
}

quint16 Manager::BoundPort() const { return Sock.BoundPort(); }

void Manager::About() {
  SystemMessageBox::Show(LangText(1), QString(), SystemMessageBox::Icon::Information);
}

void Manager::Abort() {
  for (auto& q : queues_) {
    if (!q) continue;
    QStringList keys;
    for (const cSnmpMessagePtr& m : *q) keys << QString::number(m->ID);
    for (const QString& k : keys) q->Remove(k);
  }
  inFlight_.reset();
  inFlightLevel_ = -1;
}

qint16 Manager::waitingTicks() const {
  // 16-bit arithmetic as the queued request's WaitingInterval holds it: a budget that
  // does not fit is refused rather than wrapped.
  auto checked = [](qint32 v) {
    if (v > 32767 || v < -32768)
      throw RaisedError(kErrOverflow, QStringLiteral("Manager"), QStringLiteral("Overflow"));
    return v;
  };
  qint32 v = checked(qint32(RetryTimes) + 1);
  v = checked(v * timeOut_);
  v = checked(v * 100);
  return static_cast<qint16>(v);
}

void Manager::Send(qint16 PRI) {
  try {
    Message.WaitingInterval = waitingTicks();
    queue(PRI).Add(Message);
    if (SnmpLogEnable)
      logProtocol(QStringLiteral("SendRequest ") + target(Message) + QLatin1Char('|') +
                  firstOid(Message));
  } catch (...) {
    events_.Failure(QStringLiteral("Send Err"));
  }
}

void Manager::SendImmediately() {
  try {
    Message.WaitingInterval = waitingTicks();
    immediateNumbers_.Add(Message);
    immediateNumbers_.Remove(QString::number(Message.ID));
    rememberImmediate(Message);
    transmit(Message);
    const cSnmpMessage sent = Message;
    events_(qOverload<const cSnmpMessage&>(&Manager::Send), sent);
    if (SnmpLogEnable)
      logProtocol(QStringLiteral("Send ") + target(Message) + QLatin1Char('|') + firstOid(Message));
  } catch (...) {
    events_.Failure(QStringLiteral("Send Err"));
  }
}

const DefaultCommunitySource* Manager::communitySource() const {
  if (const DefaultCommunitySource* own = community_.get()) return own;
  return StationContext::Current().Get<DefaultCommunitySource>();
}

StatusTextSink* Manager::statusSink() const {
  if (StatusTextSink* own = status_.get()) return own;
  return StationContext::Current().Get<StatusTextSink>();
}

void Manager::rememberImmediate(const cSnmpMessage& msg) {
  if (!immediateSends_.contains(msg.ID)) {
    immediateOrder_.push_back(msg.ID);
    if (immediateOrder_.size() > kImmediateRemembered) {
      immediateSends_.remove(immediateOrder_.front());
      immediateOrder_.pop_front();
    }
  }
  immediateSends_.insert(
      msg.ID, ImmediateSend{msg.Tag, msg.LogicInfo, msg.PollingLevel,
                            SnmpSocket::PlainAddress(msg.RemoteIP), msg.RemotePort,
                            QHostAddress(msg.RemoteIP).isBroadcast(), msg.SnmpCommandType,
                            plainOid(firstOidOrEmpty(msg)), {}, false});
}

void Manager::supersedeImmediate(const cSnmpMessage& queued) {
  const auto it = immediateSends_.find(queued.ID);
  if (it != immediateSends_.end()) it->Superseded.insert(endpoint(queued.RemoteIP, queued.RemotePort));
}

std::optional<Manager::ImmediateSend> Manager::takeImmediateAnswer(const cSnmpMessage& answer,
                                                                   const QString& sender) {
  const auto it = immediateSends_.find(answer.ID);
  if (it == immediateSends_.end() || it->Answered || it->Superseded.contains(sender)) return std::nullopt;
  if (!it->Broadcast && sender != endpoint(it->RemoteIP, it->RemotePort)) return std::nullopt;
  // A GetNext answer names the next object, so only the others can be held to the name.
  const QString oid = plainOid(firstOidOrEmpty(answer));
  if (it->CommandType != PduTag::kGetNextRequest && !oid.isEmpty() && oid != it->FirstOid) return std::nullopt;
  // One target answers once; a message to everyone is answered by each that hears it.
  if (!it->Broadcast) it->Answered = true;
  return *it;
}

bool Manager::sockInfoWanted() const {
  static const QMetaMethod sockInfo = QMetaMethod::fromSignal(&Manager::SockInfo);
  return isSignalConnected(sockInfo) && (!SockInfoListened || SockInfoListened());
}

void Manager::transmit(const cSnmpMessage& msg) {
  if (!Sock.IsBound()) OpenCommunication(kTrapPort);
  const QByteArray bytes = EncodeMessage(msg);
  Sock.Send(bytes, msg.RemoteIP, msg.RemotePort);
  // The hex text only for whoever reads it, its community masked for them all.
  const QString hex = sockInfoWanted() || UdpLogEnable ? CommunityMask::DatagramHex(bytes) : QString();
  if (sockInfoWanted()) events_(&Manager::SockInfo, true, target(msg), hex);
  if (SnmpLogEnable)
    logProtocol(QStringLiteral("Send ") + target(msg) + QLatin1Char('|') + firstOid(msg));
  if (UdpLogEnable)
    logDatagram(QStringLiteral("UDP Send [") + Sock.LocalAddressText() + QLatin1Char(':') +
                QString::number(Sock.LocalPortNumber()) + QStringLiteral(" => ") +
                msg.RemoteIP + QLatin1Char(':') + QString::number(msg.RemotePort) +
                QStringLiteral("] ") + hex);
}

void Manager::tick() {
  if (!sendEnable_ || timeOut_ < 1) return;
  try {
    if (!inFlight_) {
      for (int level = 0; level < 4; ++level) {
        if (count(level) == 0) continue;
        inFlight_ = queues_[static_cast<size_t>(level)]->Item(1);
        inFlightLevel_ = level;
        inFlight_->PollingLevel = level;
        break;
      }
      if (!inFlight_) return;
      const cSnmpMessagePtr request = inFlight_;
      supersedeImmediate(*request);
      transmit(*request);
      Message = *request;
      events_(qOverload<const cSnmpMessage&>(&Manager::Send), *request);
      return;
    }
    const cSnmpMessagePtr request = inFlight_;
    const int level = inFlightLevel_;
    const qint16 remaining = --request->WaitingInterval;
    const int period = timeOut_ * 100;
    if (remaining > 0 && remaining % period == 0) {
      transmit(*request);
      Message = *request;
      if (SnmpLogEnable) logProtocol(QStringLiteral("Retry ") + target(*request));
      events_(&Manager::Retry, *request);
    } else if (remaining <= 0) {
      Message = *request;
      if (SnmpLogEnable) logProtocol(QStringLiteral("TimerOut ") + target(*request));
      const cSnmpMessagePtr outer = std::exchange(ending_, request);
      const auto restore = qScopeGuard([&] { ending_ = outer; });
      events_(&Manager::TimeOut, *request);
      purgeTimedOutDevice(*request);
      endInFlight(request, level);
    }
  } catch (...) {
    if (SnmpLogEnable) logProtocol(QStringLiteral("Error In Timer ") + target(Message));
    events_.Failure(QString());
    if (inFlight_) endInFlight(inFlight_, inFlightLevel_);
  }
}

// The request leaves its queue (unless a handler removed it already) and nothing is in
// flight any more, unless a handler has meanwhile let another request go out.
void Manager::endInFlight(const cSnmpMessagePtr& request, int level) {
  if (level >= 0 && queues_[static_cast<size_t>(level)]) {
    cSnmpMessages& q = *queues_[static_cast<size_t>(level)];
    const QString key = QString::number(request->ID);
    for (const cSnmpMessagePtr& m : q)
      if (m == request) {
        q.Remove(key);
        break;
      }
  }
  if (inFlight_ == request) {
    inFlight_.reset();
    inFlightLevel_ = -1;
  }
}

QString Manager::timedOutDeviceKey(const cSnmpMessage& request) const {
  const QString community = HexToString(request.Community);
  if (!profile_.StationTimeOutKey) return IsMacHex(community) ? community : target(request);
  const DefaultCommunitySource* source = communitySource();
  const QString defaultCommunity = source ? source->DefaultReadCommunity() : QString();
  if (community == defaultCommunity) return target(request);
  if (IsMacHex(request.Community)) return QStringLiteral("0X") + request.Community;
  if (IsMacHex(community)) return community;
  return target(request);
}

void Manager::purgeTimedOutDevice(const cSnmpMessage& request) {
  const QString key = timedOutDeviceKey(request);
  std::vector<cSnmpMessagePtr> removed;
  // An address and port is the device; so is the tool's MAC, which only a MAC text
  // makes, wherever it is reached.
  if (!IsMacHex(key) || !profile_.StationTimeOutKey) {
    for (auto& q : queues_)
      if (q) {
        const auto taken = q->RemoveByTrsIndex(key);
        removed.insert(removed.end(), taken.begin(), taken.end());
      }
    withdraw(removed);
    return;
  }
  // At the station a MAC key is the device behind a head-end, reached at the head-end's
  // address. Any community of six characters reads as one, so the device is also held to the
  // request's address and port: another device that merely shares the community keeps
  // its requests.
  for (auto& q : queues_) {
    if (!q) continue;
    std::vector<cSnmpMessagePtr> taken;
    for (const cSnmpMessagePtr& m : *q)
      if (m->RemoteIP == request.RemoteIP && m->RemotePort == request.RemotePort &&
          belongsTo(*m, key))
        taken.push_back(m);
    for (const cSnmpMessagePtr& m : taken) q->Remove(QString::number(m->ID));
    removed.insert(removed.end(), taken.begin(), taken.end());
  }
  withdraw(removed);
}

void Manager::withdraw(const std::vector<cSnmpMessagePtr>& removed) {
  // Whoever waits for one of them hears of it: a window would otherwise wait for an
  // answer that never comes. The queues are in their final state first, so a handler
  // may queue again or purge again without meeting these.
  for (const cSnmpMessagePtr& request : removed) {
    if (request == ending_) continue;
    Message = *request;
    if (SnmpLogEnable) logProtocol(QStringLiteral("Withdrawn ") + target(*request));
    events_(&Manager::Withdrawn, *request);
  }
}

void Manager::ClsRndBuffer(const QString& TrsIndex) {
  std::vector<cSnmpMessagePtr> removed;
  if (queues_[1]) removed = queues_[1]->RemoveByTrsIndex(TrsIndex);
  if (inFlight_ && belongsTo(*inFlight_, TrsIndex)) {
    inFlight_.reset();
    inFlightLevel_ = -1;
  }
  withdraw(removed);
}

void Manager::ClsAllBufferByTrs(const QString& TrsIndex) {
  std::vector<cSnmpMessagePtr> removed;
  for (auto& q : queues_)
    if (q) {
      const auto taken = q->RemoveByTrsIndex(TrsIndex);
      removed.insert(removed.end(), taken.begin(), taken.end());
    }
  if (inFlight_ && belongsTo(*inFlight_, TrsIndex)) {
    inFlight_.reset();
    inFlightLevel_ = -1;
  }
  withdraw(removed);
}

void Manager::OpenCommunication(qint32 localPort) {
  const quint16 port = static_cast<quint16>(localPort);
  if (Sock.Bind(port) || Sock.Bind(port)) {
    events_(&Manager::PortBading, qint32(Sock.LocalPortNumber()), true);
    return;
  }
  if (!Sock.Bind(0)) {
    const qint32 number = Sock.LastErrorNumber();
    const QString description = Sock.LastErrorText();
    Sock.Close();
    throw RaisedError(number, QStringLiteral("Manager"), description);
  }
  reportPortFallback(localPort, Sock.LocalPortNumber());
  events_(&Manager::PortBading, qint32(Sock.LocalPortNumber()), true);
}

void Manager::reportPortFallback(qint32 wanted, quint16 got) {
  // Traps sent to the wanted port will not arrive: the operator has to know.
  if (StatusTextSink* sink = statusSink()) sink->ShowStatusMessage(LangText(2).arg(wanted).arg(got));
  SnmpLog::WriteErrLine(QStringLiteral("Port %1 in use, bound to port %2 instead: "
                                       "traps sent to port %1 will not arrive")
                            .arg(wanted)
                            .arg(got));
}

void Manager::logProtocol(const QString& text) const { SnmpLog::WriteManagerLine(text); }

void Manager::logDatagram(const QString& text) const { SnmpLog::WriteManagerLine(text); }

void Manager::DataArrival(const QByteArray& datagram, const QString& senderAddress,
                          quint16 senderPort) {
  const QString sender = senderAddress + QLatin1Char(':') + QString::number(senderPort);
  // The hex text of the whole datagram only for whoever reads it: a flood of large junk
  // must not cost its full rendering per datagram.
  const bool traced = sockInfoWanted();
  const QString hex = traced || UdpLogEnable ? CommunityMask::DatagramHex(datagram) : QString();
  if (UdpLogEnable)
    logDatagram(QStringLiteral("UDP Rcv  [") + Sock.LocalAddressText() + QLatin1Char(':') +
                QString::number(Sock.LocalPortNumber()) + QStringLiteral(" <= ") + sender +
                QStringLiteral("] ") + hex);
  if (traced) events_(&Manager::SockInfo, false, sender, hex);
  try {
    processDatagram(datagram, senderAddress, senderPort);
  } catch (...) {
    // The datagram's own failure; a subscriber's never reaches here.
    ++receiveErrors_;
    events_.Failure(SnmpSocket::ReceiveErrorText(senderAddress, datagram));
  }
}

void Manager::portUnreachable(const QString& address, quint16 port) {
  // The reply is about the request in flight when that went there; its retries draw
  // the same reply, which is said once for the request.
  const cSnmpMessagePtr request = inFlight_;
  if (request && SnmpSocket::PlainAddress(request->RemoteIP) == address && request->RemotePort == port) {
    if (portFailReported_.lock() == request) return;
    portFailReported_ = request;
    Message = *request;
  } else {
    Message.RemoteIP = address;
    Message.RemotePort = port;
  }
  const cSnmpMessage failed = Message;
  events_(&Manager::RemotePortFail, failed);
}

void Manager::processDatagram(const QByteArray& datagram, const QString& senderAddress,
                              quint16 senderPort) {
  if (datagram.size() < 21) return;
  const SnmpDatagramParts parts = SplitDatagram(datagram, profile_.Decode);
  Message.Reset();
  Message.RemoteIP = senderAddress;
  Message.RemotePort = senderPort;
  Message.Community = parts.Community;
  Message.SnmpCommandType = parts.PduTag;

  switch (parts.PduTag) {
    case PduTag::kGetResponse: {
      cSnmpMessage answer;
      DecodeRequestPdu(parts.PduContent, answer, profile_.Decode);
      Message.ID = answer.ID;
      const QString sender = endpoint(senderAddress, senderPort);
      if (inFlight_) {
        const cSnmpMessagePtr request = inFlight_;
        const int level = inFlightLevel_;
        // Only the request's target can answer it, whatever ChkAgentAddress says: an
        // answer from any other host or port is not this request's answer.
        if (sender == endpoint(request->RemoteIP, request->RemotePort) && answer.ID == request->ID) {
          if (!ChkAgentAddress) {
            Message.RemoteIP = request->RemoteIP;
            Message.RemotePort = request->RemotePort;
          }
          Message.SnmpCommandType = request->SnmpCommandType;
          Message.Tag = request->Tag;
          Message.PollingLevel = request->PollingLevel;
          // The request's own free text, not whatever a caller filled Message with since.
          Message.LogicInfo = request->LogicInfo;
          Message.Exception = answer.Exception;
          Message.ExceptionIndex = answer.ExceptionIndex;
          Message.Variables = answer.Variables;
          const cSnmpMessage raised = Message;
          const cSnmpMessagePtr outer = std::exchange(ending_, request);
          events_(&Manager::Response, raised);
          ending_ = outer;
          endInFlight(request, level);
          return;
        }
        // Not its answer: it may still answer a message sent at once meanwhile.
      }
      // Every other answer is one to a SendImmediately message or to nothing at all (a
      // request that timed out, or a forgery): only the former is raised, with the
      // routing its message had.
      const std::optional<ImmediateSend> sent =
          profile_.RouteImmediateAnswers ? takeImmediateAnswer(answer, sender) : std::nullopt;
      if (!sent) {
        ++droppedAnswers_;
        events_(&Manager::AnswerDropped);
        return;
      }
      Message.Tag = sent->Tag;
      Message.LogicInfo = sent->LogicInfo;
      Message.PollingLevel = sent->PollingLevel;
      Message.Exception = answer.Exception;
      Message.ExceptionIndex = answer.ExceptionIndex;
      Message.Variables = answer.Variables;
      const cSnmpMessage raised = Message;
      events_(&Manager::Response, raised);
      return;
    }
    case PduTag::kTrap: {
      if (profile_.IgnoreRepeatedTrap && datagram == lastTrap_) return;
      lastTrap_ = datagram;
      DecodeTrap(parts, Message, profile_.Decode);
      if (SnmpLogEnable)
        logProtocol(QStringLiteral("Trap ") + target(Message) + QLatin1Char('|') +
                    CommunityMask::Text(HexToString(Message.Community)));
      const cSnmpMessage raised = Message;
      events_(&Manager::Trap, raised);
      return;
    }
    case PduTag::kTrapV2: {
      if (!profile_.RaiseTrapV2) return;
      DecodeRequestPdu(parts.PduContent, Message, profile_.Decode);
      if (SnmpLogEnable)
        logProtocol(QStringLiteral("Response ") + target(Message) + QLatin1Char('|') +
                    CommunityMask::Text(HexToString(Message.Community)) + QLatin1Char(',') +
                    firstOidOrEmpty(Message));
      const cSnmpMessage raised = Message;
      events_(&Manager::TrapV2, raised);
      return;
    }
    default:
      return;
  }
}
