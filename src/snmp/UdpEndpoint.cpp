#include "UdpEndpoint.h"

#include "RaisedError.h"
#include "SnmpSocket.h"

#include <QNetworkDatagram>

namespace {

// The kernel's drop count is read from every this many datagrams taken in one go.
constexpr int kDropSampleEvery = 64;

}  // namespace

UdpEndpoint::UdpEndpoint(const QString& control, std::function<QString()> dropNotice,
                         std::function<StatusTextSink*()> sink, QObject* parent)
    : QObject(parent), control_(control), receiveBuffer_(control, std::move(dropNotice), std::move(sink)) {
  connect(&socket_, &QUdpSocket::readyRead, this, &UdpEndpoint::onReadyRead);
  // Other socket errors are reported by the operation that met them.
  connect(&socket_, &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::ConnectionRefusedError) emit PortUnreachable();
  });
}

bool UdpEndpoint::Bind(quint16 port, const QHostAddress& address) {
  if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.close();
  if (!socket_.bind(address, port, QAbstractSocket::DontShareAddress)) return false;
  receiveBuffer_.Apply(socket_);
  return true;
}

QString UdpEndpoint::LocalAddressText() const { return socket_.localAddress().toString(); }

void UdpEndpoint::Send(const QByteArray& bytes, const QString& address, qint32 port) {
  const QHostAddress destination(address);
  if (destination.isNull())
    throw RaisedError(SnmpSocket::kHostNotFound, control_, QStringLiteral("Invalid address: ") + address);
  const quint16 checked = SnmpSocket::RemotePort(port, control_);
  if (socket_.writeDatagram(bytes, destination, checked) != bytes.size()) RaiseLastError();
}

void UdpEndpoint::RaiseLastError() const {
  throw RaisedError(LastErrorNumber(), control_, socket_.errorString());
}

qint32 UdpEndpoint::LastErrorNumber() const { return SnmpSocket::ErrorNumber(socket_.error()); }

void UdpEndpoint::onReadyRead() {
  for (int taken = 0; socket_.hasPendingDatagrams(); ++taken) {
    if (taken % kDropSampleEvery == 0) receiveBuffer_.Sample(socket_);
    const QNetworkDatagram datagram = socket_.receiveDatagram();
    if (!datagram.isValid()) break;
    emit DatagramReceived(datagram.data(), SnmpSocket::PlainAddress(datagram.senderAddress().toString()),
                          static_cast<quint16>(datagram.senderPort()));
  }
  receiveBuffer_.Report();
}
