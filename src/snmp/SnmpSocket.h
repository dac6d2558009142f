#pragma once
// What the Manager and Agent controls share about their UDP sockets.
#include <QAbstractSocket>
#include <QString>
#include <exception>

namespace SnmpSocket {

constexpr qint32 kPortUnreachable = 10054;
constexpr qint32 kHostUnreachable = 10065;
constexpr qint32 kHostNotFound = 11001;
constexpr qint32 kInvalidArgument = 10022;

// The UDP port a datagram goes to; a port outside 1..65535 raises RaisedError
// (kInvalidArgument) rather than being cut to 16 bits and sent elsewhere.
quint16 RemotePort(qint32 port, const QString& source);

// A socket error as the socket control numbered it (the Windows Sockets numbers the
// hosts compare with, 10054 for a port found unreachable).
qint32 ErrorNumber(QAbstractSocket::SocketError error);
// One text form for an address: an IPv4 address, also one the socket reported in its
// IPv4-mapped IPv6 form, as a dotted quad; any other text unchanged.
QString PlainAddress(const QString& text);

// The ErrString of a datagram refused on receipt: "Receive Err: " & sender & "," & the
// datagram as hex, of a long one only the first 256 bytes followed by "... (n bytes)",
// so that junk costs little to report.
QString ReceiveErrorText(const QString& senderAddress, const QByteArray& datagram);

// The number and description an Error event reports for the failure being handled
// (call it inside a catch block): a RaisedError's own, else a run-time failure (5)
// with the exception's text, or "Unexpected failure" for what is no std::exception.
struct Failure {
  qint32 Number;
  QString Description;
};
Failure CurrentFailure();

}  // namespace SnmpSocket
