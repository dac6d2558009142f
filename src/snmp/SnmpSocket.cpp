#include "SnmpSocket.h"

#include "CommunityMask.h"
#include "RaisedError.h"
#include "modPublicFunction.h"

#include <QHostAddress>

namespace SnmpSocket {

qint32 ErrorNumber(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return kPortUnreachable;
    case QAbstractSocket::HostNotFoundError: return kHostNotFound;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::DatagramTooLargeError: return 10040;
    case QAbstractSocket::NetworkError: return kHostUnreachable;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045;
    default: return kInvalidArgument;
  }
}

quint16 RemotePort(qint32 port, const QString& source) {
  if (port < 1 || port > 65535)
    throw RaisedError(kInvalidArgument, source,
                      QStringLiteral("Invalid remote port: %1 (1 to 65535)").arg(port));
  return static_cast<quint16>(port);
}

QString PlainAddress(const QString& text) {
  const QHostAddress address(text);
  if (address.isNull()) return text;
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  return isV4 ? QHostAddress(v4).toString() : address.toString();
}

QString ReceiveErrorText(const QString& senderAddress, const QByteArray& datagram) {
  constexpr qsizetype kShown = 256;
  QString text = QStringLiteral("Receive Err: ") + senderAddress + QLatin1Char(',');
  if (datagram.size() <= kShown) return text + CommunityMask::DatagramHex(datagram);
  return text + CommunityMask::DatagramHex(datagram.first(kShown)) +
         QStringLiteral("... (%1 bytes)").arg(datagram.size());
}

Failure CurrentFailure() {
  try {
    throw;
  } catch (const RaisedError& e) {
    return {e.Number, e.Description};
  } catch (const std::exception& e) {
    return {kErrInvalidArgument, QString::fromLocal8Bit(e.what())};
  } catch (...) {
    return {kErrInvalidArgument, QStringLiteral("Unexpected failure")};
  }
}

}  // namespace SnmpSocket
