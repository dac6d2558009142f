#include "Manager.h"

#include "DefaultCommunitySource.h"
#include "RaisedError.h"
#include "SnmpLog.h"
#include "SnmpSocket.h"
#include "StatusTextSink.h"
#include "SystemMessageBox.h"
#include "modErr.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"
#include "modlanguage.h"

#include <QDate>
#include <QHostAddress>
#include <QNetworkDatagram>

VELTRIM_LANG_SECTION("Manager")

namespace {

constexpr qint32 kErrOverflow = 6;
constexpr qint32 kErrObjectNotSet = 91;
constexpr qint32 kGetNext = 161, kGetResponse = 162, kTrap = 164, kTrapV2 = 167;
// Answers to SendImmediately messages are routed by the message they answer; this many
// of the latest are remembered (a discovery burst sends a few hundred at most).
constexpr size_t kImmediateRemembered = 4096;
// The kernel's drop count is read from every this many datagrams taken in one go.
constexpr int kDropSampleEvery = 64;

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
      receiveBuffer_(QStringLiteral("Manager"), [] { return LangText(3); },
                     [this] { return statusSink(); }) {
  LocalAddress = Sock.localAddress().isNull() ? QString() : Sock.localAddress().toString();
  LocalPort = Sock.localPort();
  tmrTimeout.setObjectName(QStringLiteral("tmrTimeout"));
  tmrTimeout.setInterval(10);
  tmrTimeout.setTimerType(Qt::PreciseTimer);
  connect(&tmrTimeout, &QTimer::timeout, this, &Manager::tick);
  connect(&Sock, &QUdpSocket::readyRead, this, &Manager::onReadyRead);
  connect(&Sock, &QUdpSocket::errorOccurred, this, &Manager::onSocketError);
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

cSnmpMessages& Manager::queue(int level) {
  if (level < 0 || level > 2) level = 3;
  auto& q = queues_[static_cast<size_t>(level)];
  if (!q) {
    q = std::make_unique<cSnmpMessages>();
    if (profile_.OneRequestCounter) q->NumberFrom(immediateNumbers_);
  }
  return *q;
}

quint16 Manager::BoundPort() const {
  return Sock.state() == QAbstractSocket::BoundState ? Sock.localPort() : 0;
}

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
  } catch (const std::exception& e) {
    emit Error(SnmpSocket::FailureNumber(e), SnmpSocket::FailureDescription(e),
               QStringLiteral("Send Err"));
  } catch (...) {
    emit Error(kErrInvalidArgument, QStringLiteral("Unexpected failure"), QStringLiteral("Send Err"));
  }
}

void Manager::SendImmediately() {
  try {
    Message.WaitingInterval = waitingTicks();
    immediateNumbers_.Add(Message);
    immediateNumbers_.Remove(QString::number(Message.ID));
    rememberImmediate(Message);
    transmit(Message);
    emit Send();
    if (SnmpLogEnable)
      logProtocol(QStringLiteral("Send ") + target(Message) + QLatin1Char('|') + firstOid(Message));
  } catch (const std::exception& e) {
    emit Error(SnmpSocket::FailureNumber(e), SnmpSocket::FailureDescription(e),
               QStringLiteral("Send Err"));
  } catch (...) {
    emit Error(kErrInvalidArgument, QStringLiteral("Unexpected failure"), QStringLiteral("Send Err"));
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
                            plainOid(firstOidOrEmpty(msg)), {}});
}

void Manager::supersedeImmediate(const cSnmpMessage& queued) {
  const auto it = immediateSends_.find(queued.ID);
  if (it != immediateSends_.end()) it->Superseded.insert(endpoint(queued.RemoteIP, queued.RemotePort));
}

const Manager::ImmediateSend* Manager::immediateAnswered(const cSnmpMessage& answer,
                                                         const QString& sender) const {
  const auto it = immediateSends_.constFind(answer.ID);
  if (it == immediateSends_.constEnd() || it->Superseded.contains(sender)) return nullptr;
  if (!it->Broadcast && sender != endpoint(it->RemoteIP, it->RemotePort)) return nullptr;
  // A GetNext answer names the next object, so only the others can be held to the name.
  const QString oid = plainOid(firstOidOrEmpty(answer));
  if (it->CommandType != kGetNext && !oid.isEmpty() && oid != it->FirstOid) return nullptr;
  return &*it;
}

void Manager::transmit(const cSnmpMessage& msg) {
  if (Sock.state() != QAbstractSocket::BoundState) OpenCommunication(162);
  const QByteArray bytes = EncodeMessage(msg);
  const QHostAddress destination(msg.RemoteIP);
  if (destination.isNull())
    throw RaisedError(SnmpSocket::kHostNotFound, QStringLiteral("Manager"),
                      QStringLiteral("Invalid address: ") + msg.RemoteIP);
  const quint16 port = SnmpSocket::RemotePort(msg.RemotePort, QStringLiteral("Manager"));
  const qint64 sent = Sock.writeDatagram(bytes, destination, port);
  if (sent != bytes.size())
    throw RaisedError(SnmpSocket::ErrorNumber(Sock.error()), QStringLiteral("Manager"),
                      Sock.errorString());
  const QString hex = BytesToHex(bytes);
  emit SockInfo(true, target(msg), hex);
  if (SnmpLogEnable)
    logProtocol(QStringLiteral("Send ") + target(msg) + QLatin1Char('|') + firstOid(msg));
  if (UdpLogEnable)
    logDatagram(QStringLiteral("UDP Send [") + Sock.localAddress().toString() +
                QLatin1Char(':') + QString::number(Sock.localPort()) + QStringLiteral(" => ") +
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
      emit Send();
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
      emit Retry();
    } else if (remaining <= 0) {
      Message = *request;
      if (SnmpLogEnable) logProtocol(QStringLiteral("TimerOut ") + target(*request));
      emit TimeOut();
      purgeTimedOutDevice(*request);
      endInFlight(request, level);
    }
  } catch (const std::exception& e) {
    if (SnmpLogEnable) logProtocol(QStringLiteral("Error In Timer ") + target(Message));
    emit Error(SnmpSocket::FailureNumber(e), SnmpSocket::FailureDescription(e), QString());
    if (inFlight_) endInFlight(inFlight_, inFlightLevel_);
  } catch (...) {
    if (SnmpLogEnable) logProtocol(QStringLiteral("Error In Timer ") + target(Message));
    emit Error(kErrInvalidArgument, QStringLiteral("Unexpected failure"), QString());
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
  const DefaultCommunitySource* source = communitySource();
  const QString defaultCommunity = source ? source->DefaultReadCommunity() : QString();
  if (community == defaultCommunity) return target(request);
  if (IsMacHex(request.Community)) return QStringLiteral("0X") + request.Community;
  if (IsMacHex(community)) return community;
  return target(request);
}

void Manager::purgeTimedOutDevice(const cSnmpMessage& request) {
  const QString key = timedOutDeviceKey(request);
  if (!IsMacHex(key)) {
    for (auto& q : queues_)
      if (q) q->RemoveByTrsIndex(key);
    return;
  }
  // A MAC key is the device behind a head-end, reached at the head-end's address. Any
  // community of six characters reads as one, so the device is also held to the
  // request's address and port: another device that merely shares the community keeps
  // its requests.
  for (auto& q : queues_) {
    if (!q) continue;
    QStringList keys;
    for (const cSnmpMessagePtr& m : *q)
      if (m->RemoteIP == request.RemoteIP && m->RemotePort == request.RemotePort &&
          belongsTo(*m, key))
        keys << QString::number(m->ID);
    for (const QString& k : keys) q->Remove(k);
  }
}

void Manager::ClsRndBuffer(const QString& TrsIndex) {
  if (queues_[1]) queues_[1]->RemoveByTrsIndex(TrsIndex);
  if (inFlight_ && belongsTo(*inFlight_, TrsIndex)) {
    inFlight_.reset();
    inFlightLevel_ = -1;
  }
}

void Manager::ClsAllBufferByTrs(const QString& TrsIndex) {
  for (auto& q : queues_)
    if (q) q->RemoveByTrsIndex(TrsIndex);
  if (inFlight_ && belongsTo(*inFlight_, TrsIndex)) {
    inFlight_.reset();
    inFlightLevel_ = -1;
  }
}

bool Manager::bindOnce(quint16 port) {
  if (Sock.state() != QAbstractSocket::UnconnectedState) Sock.close();
  // Not shared: on Linux two sockets that both allow address reuse may bind one UDP
  // port, and the trap port would then look free while another program holds it.
  if (!Sock.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress)) return false;
  receiveBuffer_.Apply(Sock);
  return true;
}

void Manager::OpenCommunication(qint32 localPort) {
  const quint16 port = static_cast<quint16>(localPort);
  if (bindOnce(port) || bindOnce(port)) {
    emit PortBading(Sock.localPort(), true);
    return;
  }
  if (!bindOnce(0)) {
    const qint32 number = SnmpSocket::ErrorNumber(Sock.error());
    const QString description = Sock.errorString();
    Sock.close();
    throw RaisedError(number, QStringLiteral("Manager"), description);
  }
  reportPortFallback(localPort, Sock.localPort());
  emit PortBading(Sock.localPort(), true);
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

void Manager::onReadyRead() {
  for (int taken = 0; Sock.hasPendingDatagrams(); ++taken) {
    if (taken % kDropSampleEvery == 0) receiveBuffer_.Sample(Sock);
    const QNetworkDatagram datagram = Sock.receiveDatagram();
    if (!datagram.isValid()) break;
    DataArrival(datagram.data(), SnmpSocket::PlainAddress(datagram.senderAddress().toString()),
                static_cast<quint16>(datagram.senderPort()));
  }
  receiveBuffer_.Report();
}

void Manager::onSocketError(QAbstractSocket::SocketError error) {
  // A datagram sent earlier drew a port-unreachable reply. Other socket errors are
  // reported by the operation that met them.
  if (error == QAbstractSocket::ConnectionRefusedError) emit RemotePortFail();
}

void Manager::DataArrival(const QByteArray& datagram, const QString& senderAddress,
                          quint16 senderPort) {
  const QString hex = BytesToHex(datagram);
  const QString sender = senderAddress + QLatin1Char(':') + QString::number(senderPort);
  if (UdpLogEnable)
    logDatagram(QStringLiteral("UDP Rcv  [") + Sock.localAddress().toString() +
                QLatin1Char(':') + QString::number(Sock.localPort()) + QStringLiteral(" <= ") +
                sender + QStringLiteral("] ") + hex);
  emit SockInfo(false, sender, hex);
  try {
    processDatagram(datagram, senderAddress, senderPort);
  } catch (const std::exception& e) {
    ++receiveErrors_;
    emit Error(SnmpSocket::FailureNumber(e), SnmpSocket::FailureDescription(e),
               QStringLiteral("Receive Err: ") + senderAddress + QLatin1Char(',') + hex);
  } catch (...) {
    ++receiveErrors_;
    emit Error(kErrInvalidArgument, QStringLiteral("Unexpected failure"),
               QStringLiteral("Receive Err: ") + senderAddress + QLatin1Char(',') + hex);
  }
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
    case kGetResponse: {
      cSnmpMessage answer;
      DecodeRequestPdu(parts.PduContent, answer, profile_.Decode);
      Message.ID = answer.ID;
      if (inFlight_) {
        const cSnmpMessagePtr request = inFlight_;
        const int level = inFlightLevel_;
        // Only the request's target can answer it, whatever ChkAgentAddress says: an
        // answer from any other host or port is not this request's answer.
        const bool fromTarget = SnmpSocket::PlainAddress(senderAddress) == SnmpSocket::PlainAddress(request->RemoteIP) &&
                                senderPort == request->RemotePort;
        if (!ChkAgentAddress) {
          Message.RemoteIP = request->RemoteIP;
          Message.RemotePort = request->RemotePort;
        }
        if (!fromTarget || answer.ID != request->ID) return;
        Message.SnmpCommandType = request->SnmpCommandType;
        Message.Tag = request->Tag;
        Message.PollingLevel = request->PollingLevel;
        // The request's own free text, not whatever a caller filled Message with since.
        Message.LogicInfo = request->LogicInfo;
        Message.Exception = answer.Exception;
        Message.ExceptionIndex = answer.ExceptionIndex;
        Message.Variables = answer.Variables;
        emit Response();
        endInFlight(request, level);
        return;
      }
      if (!profile_.RouteImmediateAnswers) return;
      Message.Exception = answer.Exception;
      Message.ExceptionIndex = answer.ExceptionIndex;
      Message.Variables = answer.Variables;
      // With nothing in flight the answer is routed by the SendImmediately message it
      // answers; a late answer to an ended request carries no routing at all, rather
      // than that of whatever message went through Message last.
      if (const ImmediateSend* sent = immediateAnswered(answer, endpoint(senderAddress, senderPort))) {
        Message.Tag = sent->Tag;
        Message.LogicInfo = sent->LogicInfo;
        Message.PollingLevel = sent->PollingLevel;
      } else {
        Message.Tag.clear();
        Message.LogicInfo.clear();
        Message.PollingLevel = 0;
      }
      emit Response();
      return;
    }
    case kTrap: {
      const QString hex = BytesToHex(datagram);
      if (profile_.IgnoreRepeatedTrap && hex == lastTrapHex_) return;
      lastTrapHex_ = hex;
      DecodeTrap(parts, Message, profile_.Decode);
      if (SnmpLogEnable)
        logProtocol(QStringLiteral("Trap ") + target(Message) + QLatin1Char('|') +
                    HexToString(Message.Community));
      emit Trap();
      return;
    }
    case kTrapV2: {
      if (!profile_.RaiseTrapV2) return;
      DecodeRequestPdu(parts.PduContent, Message, profile_.Decode);
      if (SnmpLogEnable)
        logProtocol(QStringLiteral("Response ") + target(Message) + QLatin1Char('|') +
                    HexToString(Message.Community) + QLatin1Char(',') + firstOidOrEmpty(Message));
      emit TrapV2();
      return;
    }
    default:
      return;
  }
}
