#include "Agent.h"

#include "CommunityMask.h"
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

VELTRIM_LANG_SECTION("Agent")

Agent::Agent(QObject* parent)
    : QObject(parent),
      Sock(QStringLiteral("Agent"), [] { return LangText(2); },
           [] { return StationContext::Current().Get<StatusTextSink>(); }) {
  SnmpLog::Rotate(QStringLiteral("SnmpLog"), QDate::currentDate());
  LocalAddress = Sock.LocalAddressText();
  LocalPort = Sock.LocalPortNumber();
  connect(&Sock, &UdpEndpoint::DatagramReceived, this, &Agent::DataArrival);
  // An answer sent earlier found no listener: Message names where it went.
  connect(&Sock, &UdpEndpoint::PortUnreachable, this, [this](const QString& address, quint16 port) {
    Message.RemoteIP = address;
    Message.RemotePort = port;
    events_(&Agent::RemotePortFail);
  });
  SnmpLog::WriteAgentLine(QStringLiteral("Snmp Control Initialize"));
}

Agent::~Agent() { SnmpLog::WriteAgentLine(QStringLiteral("Snmp Control Terminate")); }

void Agent::About() {
  SystemMessageBox::Show(QStringLiteral("QV SNMP Agent control"), QString(),
                         SystemMessageBox::Icon::Information);
}

quint16 Agent::BoundPort() const { return Sock.BoundPort(); }

void Agent::log(const QString& text) const {
  if (SnmpLogEnable) SnmpLog::WriteAgentLine(text);
}

void Agent::bindPort(qint32 localPort) {
  Sock.Close();
  const QHostAddress address =
      BindAddress.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(BindAddress);
  if (address.isNull())
    throw RaisedError(SnmpSocket::kHostNotFound, QStringLiteral("Agent"),
                      QStringLiteral("Invalid address: ") + BindAddress);
  if (!Sock.Bind(static_cast<quint16>(localPort), address)) Sock.RaiseLastError();
}

void Agent::OpenCommunication(qint32 localPort) {
  try {
    bindPort(localPort);
  } catch (...) {
    events_.Failure(QStringLiteral("Comm Err"));
  }
}

void Agent::Send() {
  try {
    if (!Message.Variables || Message.Variables->Count() == 0) RaiseUserError(LangText(1));
    if (!SendEnable) return;
    const QByteArray bytes = EncodeMessage(Message);
    // A bind failure here is this Send's failure, reported once as "Send Err".
    if (!Sock.IsBound()) bindPort(5161);
    Sock.Send(bytes, Message.RemoteIP, Message.RemotePort);
    if (SnmpLogEnable) log(QStringLiteral("Send ") + Message.RemoteIP + QLatin1Char('|') + CommunityMask::DatagramHex(bytes));
  } catch (...) {
    events_.Failure(QStringLiteral("Send Err"));
    return;
  }
  const cSnmpMessage sent = Message;
  events_(&Agent::Sent, sent);
}

void Agent::DataArrival(const QByteArray& datagram, const QString& senderAddress,
                        quint16 senderPort) {
  try {
    if (SnmpLogEnable) log(QStringLiteral("Receive ") + senderAddress + QLatin1Char('|') + CommunityMask::DatagramHex(datagram));
    Message.Reset();
    Message.RemotePort = senderPort;
    Message.RemoteIP = senderAddress;
    const SnmpDatagramParts parts = SplitDatagram(datagram);
    Message.Community = parts.Community;
    Message.SnmpCommandType = parts.PduTag;
    if (parts.PduTag == PduTag::kGetResponse || parts.PduTag == PduTag::kTrap) return;
    DecodeRequestPdu(parts.PduContent, Message);
    log(QStringLiteral("Response ") + senderAddress);
  } catch (...) {
    const SnmpSocket::Failure failure = SnmpSocket::CurrentFailure();
    if (failure.Number == SnmpSocket::kPortUnreachable)
      events_(&Agent::RemotePortFail);
    else
      events_(&Agent::Error, failure.Number, failure.Description,
              SnmpSocket::ReceiveErrorText(senderAddress, datagram));
    return;
  }
  const cSnmpMessage request = Message;
  events_(&Agent::Receive, request);
}
