#pragma once
// Byte, hex and address conversions shared by the codec, the transports and windows.
#include <QByteArray>
#include <QString>
#include <QStringView>

struct IpPort {
  QString Ip;    // "" when the input was refused
  qint32 Port = 0;
};

// Raises a type mismatch (13) for a pair that is not hex, an error for < 2 digits.
QByteArray HexToBytes(const QString& hex);
// The same, written at out (room for hex.size() / 2 bytes): the encoder's form, which
// needs no array of its own. Returns the number of bytes written.
qsizetype HexToBytes(QStringView hex, char* out);
QString BytesToHex(const QByteArray& bytes);
// Whether HexToString drops blanks before reading pairs; the detection tool keeps them,
// so a blank between pairs makes the text unreadable there.
enum class HexBlanks { Remove, Keep };
// Every two hex digits one byte, the bytes read in the ANSI code page; "" when a pair
// is not hex or a digit is left over.
QString HexToString(const QString& hex, HexBlanks blanks = HexBlanks::Remove);
QString StringToHex(const QString& text);
QByteArray JoinBytes(const QByteArray& first, const QByteArray& second);
QByteArray LongToBerIntBytes(qint32 n);
// The same bytes written at out (room for 4); returns their count.
int LongToBerIntBytes(qint32 n, char* out);
// "address[:port]": port 161 when none is given; a malformed address, a port that is
// not a number or lies outside 1..65535 give Ip "" and Port 0. Never raises.
IpPort ParseIpPort(const QString& text);
// Whether a device or head-end key ("address" or "address:port", no port meaning 161, as
// an operator types it) names the peer at ip and port. A key that is no address (a
// device keyed by its MAC) names no peer.
bool KeyNamesEndpoint(const QString& key, const QString& ip, qint32 port);
// Whether two keys name one device: by address and port when both are addresses
// ("10.0.0.1" and "10.0.0.1:161" are one), else by their text, letter case ignored.
bool SameDeviceKey(const QString& a, const QString& b);
// Exactly four dotted bytes; raises the user error 3000 otherwise.
qint32 IpToLongChecked(const QString& text);
bool IsMacHex(const QString& text);
// The four parts of a dotted address as the bytes of a 32-bit value in memory, in the
// order written ("1.2.3.4" is 0x04030201 = 67305985); a part that is no byte, or is
// missing, counts as 0. Never fails.
qint32 IpStringToLong(const QString& address);
QString CleanString(const QString& text);
quint8 Crc8(const QByteArray& bytes);
quint8 Crc8TableEntry(int index);
