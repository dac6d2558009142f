#include "Agent.h"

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

VELTRIM_LANG_SECTION("Agent")

namespace {

constexpr qint32 kGetResponse = 162, kTrap = 164;
// The kernel's drop count is read from every this many datagrams taken in one go.
constexpr int kDropSampleEvery = 64;

}  // namespace

Agent::Agent(QObject* parent)
    : QObject(parent),
      receiveBuffer_(QStringLiteral("Agent"), [] { return LangText(2); },
                     [] { return StationContext::Current().Get<StatusTextSink>(); }) {
  SnmpLog::Rotate(QStringLiteral("SnmpLog"), QDate::currentDate());
  LocalAddress = Sock.localAddress().isNull() ? QString() : Sock.localAddress().toString();
  LocalPort = Sock.localPort();
  connect(&Sock, &QUdpSocket::readyRead, this, &Agent::onReadyRead);
  connect(&Sock, &QUdpSocket::errorOccurred, this, &Agent::onSocketError);
  SnmpLog::WriteAgentLine(QStringLiteral("Snmp Control Initialize"));
}

Agent::~Agent() { SnmpLog::WriteAgentLine(QStringLiteral("Snmp Control Terminate")); }

void Agent::About() {
  SystemMessageBox::Show(QStringLiteral("QV SNMP Agent control"), QString(),
                         SystemMessageBox::Icon::Information);
}

quint16 Agent::BoundPort() const {
  return Sock.state() == QAbstractSocket::BoundState ? Sock.localPort() : 0;
}

void Agent::log(const QString& text) const {
  if (SnmpLogEnable) SnmpLog::WriteAgentLine(text);
}

void Agent::bindPort(qint32 localPort) {
  if (Sock.state() != QAbstractSocket::UnconnectedState) Sock.close();
  const QHostAddress address =
      BindAddress.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(BindAddress);
  if (address.isNull())
    throw RaisedError(SnmpSocket::kHostNotFound, QStringLiteral("Agent"),
                      QStringLiteral("Invalid address: ") + BindAddress);
  if (!Sock.bind(address, static_cast<quint16>(localPort),
                 QAbstractSocket::DontShareAddress))
    throw RaisedError(SnmpSocket::ErrorNumber(Sock.error()), QStringLiteral("Agent"),
                      Sock.errorString());
  receiveBuffer_.Apply(Sock);
}

void Agent::OpenCommunication(qint32 localPort) {
  try {
    bindPort(localPort);
  } catch (const RaisedError& e) {
    emit Error(e.Number, e.Description, QStringLiteral("Comm Err"));
  }
}

void Agent::Send() {
  try {
    if (!Message.Variables || Message.Variables->Count() == 0) RaiseUserError(LangText(1));
    if (!SendEnable) return;
    const QByteArray bytes = EncodeMessage(Message);
    // A bind failure here is this Send's failure, reported once as "Send Err".
    if (Sock.state() != QAbstractSocket::BoundState) bindPort(5161);
    const QHostAddress destination(Message.RemoteIP);
    if (destination.isNull())
      throw RaisedError(SnmpSocket::kHostNotFound, QStringLiteral("Agent"),
                        QStringLiteral("Invalid address: ") + Message.RemoteIP);
    const quint16 port = SnmpSocket::RemotePort(Message.RemotePort, QStringLiteral("Agent"));
    if (Sock.writeDatagram(bytes, destination, port) != bytes.size())
      throw RaisedError(SnmpSocket::ErrorNumber(Sock.error()), QStringLiteral("Agent"),
                        Sock.errorString());
    log(QStringLiteral("Send ") + Message.RemoteIP + QLatin1Char('|') + BytesToHex(bytes));
    emit Sent();
  } catch (const std::exception& e) {
    emit Error(SnmpSocket::FailureNumber(e), SnmpSocket::FailureDescription(e), QStringLiteral("Send Err"));
  } catch (...) {
    emit Error(kErrInvalidArgument, QStringLiteral("Unexpected failure"), QStringLiteral("Send Err"));
  }
}

void Agent::onReadyRead() {
  for (int taken = 0; Sock.hasPendingDatagrams(); ++taken) {
    if (taken % kDropSampleEvery == 0) receiveBuffer_.Sample(Sock);
    const QNetworkDatagram datagram = Sock.receiveDatagram();
    if (!datagram.isValid()) break;
    DataArrival(datagram.data(), SnmpSocket::PlainAddress(datagram.senderAddress().toString()),
                static_cast<quint16>(datagram.senderPort()));
  }
  receiveBuffer_.Report();
}

void Agent::onSocketError(QAbstractSocket::SocketError error) {
  if (error == QAbstractSocket::ConnectionRefusedError) emit RemotePortFail();
}

void Agent::DataArrival(const QByteArray& datagram, const QString& senderAddress,
                        quint16 senderPort) {
  const QString hex = BytesToHex(datagram);
  try {
    log(QStringLiteral("Receive ") + senderAddress + QLatin1Char('|') + hex);
    Message.Reset();
    Message.RemotePort = senderPort;
    Message.RemoteIP = senderAddress;
    const SnmpDatagramParts parts = SplitDatagram(datagram);
    Message.Community = parts.Community;
    Message.SnmpCommandType = parts.PduTag;
    if (parts.PduTag == kGetResponse || parts.PduTag == kTrap) return;
    DecodeRequestPdu(parts.PduContent, Message);
    log(QStringLiteral("Response ") + senderAddress);
    emit Receive();
  } catch (const std::exception& e) {
    if (SnmpSocket::FailureNumber(e) == SnmpSocket::kPortUnreachable) {
      emit RemotePortFail();
      return;
    }
    emit Error(SnmpSocket::FailureNumber(e), SnmpSocket::FailureDescription(e),
               QStringLiteral("Receive Err: ") + senderAddress + QLatin1Char(',') + hex);
  } catch (...) {
    emit Error(kErrInvalidArgument, QStringLiteral("Unexpected failure"),
               QStringLiteral("Receive Err: ") + senderAddress + QLatin1Char(',') + hex);
  }
}
