#pragma once
// Byte, hex and address conversions shared by the codec, the transports and windows.
#include <QByteArray>
#include <QString>

struct IpPort {
  QString Ip;    // "" when the input was refused
  qint32 Port = 0;
};

// Raises a type mismatch (13) for a pair that is not hex, an error for < 2 digits.
QByteArray HexToBytes(const QString& hex);
QString BytesToHex(const QByteArray& bytes);
QString HexToString(const QString& hex);
QString StringToHex(const QString& text);
QByteArray JoinBytes(const QByteArray& first, const QByteArray& second);
QByteArray LongToBerIntBytes(qint32 n);
// "address[:port]": port 161 when none is given; a malformed address, a port that is
// not a number or lies outside 1..65535 give Ip "" and Port 0. Never raises.
IpPort ParseIpPort(const QString& text);
// Exactly four dotted bytes; raises the user error 3000 otherwise.
qint32 IpToLongChecked(const QString& text);
bool IsMacHex(const QString& text);
QString CleanString(const QString& text);
quint8 Crc8(const QByteArray& bytes);
quint8 Crc8TableEntry(int index);
