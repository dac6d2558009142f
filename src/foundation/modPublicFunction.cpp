#include "modPublicFunction.h"

#include "AnsiCodec.h"
#include "RaisedError.h"
#include "modErr.h"
#include "modlanguage.h"

#include <QStringList>
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstring>

VELTRIM_LANG_SECTION("modPublicFunction")

namespace {

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}

// CRC-8/MAXIM: reflected polynomial 0x8C, built once.
const std::array<quint8, 256>& crcTable() {
  static const std::array<quint8, 256> table = [] {
    std::array<quint8, 256> t{};
    for (int i = 0; i < 256; ++i) {
      quint8 crc = static_cast<quint8>(i);
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<quint8>((crc >> 1) ^ 0x8C) : static_cast<quint8>(crc >> 1);
      t[i] = crc;
    }
    return t;
  }();
  return table;
}

}  // namespace

QByteArray HexToBytes(const QString& hex) {
  QByteArray out(hex.size() / 2, Qt::Uninitialized);
  HexToBytes(hex, out.data());
  return out;
}

qsizetype HexToBytes(QStringView hex, char* out) {
  const qsizetype n = hex.size() / 2;
  if (n < 1)
    throw RaisedError(kErrSubscriptRange, QStringLiteral("HexToBytes"),
                      QStringLiteral("Subscript out of range"));
  for (qsizetype i = 0; i < n; ++i) {
    const int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0)
      throw RaisedError(kErrTypeMismatch, QStringLiteral("HexToBytes"), QStringLiteral("Type mismatch"));
    out[i] = static_cast<char>(hi * 16 + lo);
  }
  return n;
}

QString BytesToHex(const QByteArray& bytes) {
  if (bytes.isEmpty()) return QString::fromLatin1(bytes.toHex());
  // One pass straight into the text: the transports render whole datagrams with it.
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  QString out(bytes.size() * 2, Qt::Uninitialized);
  QChar* p = out.data();
  for (const char c : bytes) {
    const auto b = static_cast<quint8>(c);
    *p++ = QChar(kDigits[b >> 4]);
    *p++ = QChar(kDigits[b & 0x0F]);
  }
  return out;
}

QString HexToString(const QString& hex, HexBlanks blanks) {
  QString digits = hex;
  if (blanks == HexBlanks::Remove) digits.remove(QLatin1Char(' '));
  if (digits.size() % 2 != 0) return QString();
  QByteArray bytes;
  bytes.reserve(digits.size() / 2);
  for (qsizetype i = 0; i < digits.size(); i += 2) {
    const int hi = hexDigit(digits[i]), lo = hexDigit(digits[i + 1]);
    if (hi < 0 || lo < 0) return QString();
    bytes.append(static_cast<char>(hi * 16 + lo));
  }
  return AnsiCodec::FromAnsi(bytes);
}

QString StringToHex(const QString& text) { return BytesToHex(AnsiCodec::ToAnsi(text)); }

QByteArray JoinBytes(const QByteArray& first, const QByteArray& second) {
  if (first.isEmpty()) return second;
  if (second.isEmpty()) return first;
  return first + second;
}

QByteArray LongToBerIntBytes(qint32 n) {
  char bytes[4];
  return QByteArray(bytes, LongToBerIntBytes(n, bytes));
}

int LongToBerIntBytes(qint32 n, char* out) {
  const quint32 u = static_cast<quint32>(n);
  // Leading bytes that only repeat the sign of the next are left out: count the bytes the
  // magnitude (of the complement, for a negative number) needs below its sign bit.
  const quint32 m = n < 0 ? ~u : u;
  const int count = 1 + (m >= 0x80u) + (m >= 0x8000u) + (m >= 0x800000u);
  // All four bytes are written in one store, the number's first; out has room for four.
  const quint32 bytes = qToBigEndian(u << (8 * (4 - count)));
  memcpy(out, &bytes, sizeof bytes);
  return count;
}

IpPort ParseIpPort(const QString& text) {
  IpPort refused;  // Ip "" and Port 0
  if (text.isEmpty()) return refused;
  const QStringList parts = text.split(QLatin1Char(':'));
  try {
    IpToLongChecked(parts[0]);
  } catch (const RaisedError&) {
    return refused;
  }
  IpPort result;
  result.Ip = parts[0];
  result.Port = 161;
  if (parts.size() >= 2) {
    double value = 0;
    if (!ReadNumber(parts[1], &value)) return refused;
    const double rounded = std::nearbyint(value);  // halves to the even one
    // A port outside 1..65535 cannot be sent to; refuse it like any malformed text.
    if (!(rounded >= 1 && rounded <= 65535)) return refused;
    result.Port = static_cast<qint32>(rounded);
  }
  return result;
}

bool KeyNamesEndpoint(const QString& key, const QString& ip, qint32 port) {
  const IpPort k = ParseIpPort(key);
  const IpPort peer = ParseIpPort(ip);
  return !k.Ip.isEmpty() && !peer.Ip.isEmpty() && k.Port == port && IpToLong(k.Ip) == IpToLong(peer.Ip);
}

bool SameDeviceKey(const QString& a, const QString& b) {
  const IpPort left = ParseIpPort(a);
  const IpPort right = ParseIpPort(b);
  if (left.Ip.isEmpty() || right.Ip.isEmpty()) return a.compare(b, Qt::CaseInsensitive) == 0;
  return left.Port == right.Port && IpToLong(left.Ip) == IpToLong(right.Ip);
}

qint32 IpToLongChecked(const QString& text) {
  if (text.count(QLatin1Char('.')) != 3) RaiseUserError(LangText(1));
  try {
    return IpToLong(text);
  } catch (const RaisedError&) {
    RaiseUserError(LangText(1));
  }
}

qint32 IpStringToLong(const QString& address) {
  const QStringList parts = address.split(QLatin1Char('.'));
  quint32 value = 0;
  for (int i = 0; i < 4 && i < parts.size(); ++i) {
    bool ok = false;
    const int b = parts[i].trimmed().toInt(&ok);
    if (ok && b >= 0 && b <= 255) value |= static_cast<quint32>(b) << (8 * i);
  }
  return static_cast<qint32>(value);
}

bool IsMacHex(const QString& text) {
  // Read in place: every device listed asks it of its key.
  QStringView digits;
  if (text.size() == 12)
    digits = text;
  else if (text.size() == 14 && text.startsWith(QLatin1String("0X")))
    digits = QStringView(text).sliced(2);
  else
    return false;
  for (QChar c : digits) {
    const char16_t u = c.unicode();
    if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F'))) return false;
  }
  return true;
}

QString CleanString(const QString& text) {
  QString out = text;
  out.remove(QChar(0));
  qsizetype start = 0, end = out.size();
  while (start < end && out[start] == QLatin1Char(' ')) ++start;
  while (end > start && out[end - 1] == QLatin1Char(' ')) --end;
  return out.mid(start, end - start);
}

quint8 Crc8(const QByteArray& bytes) {
  quint8 crc = 0;
  for (char b : bytes) crc = crcTable()[static_cast<quint8>(b) ^ crc];
  return crc;
}

quint8 Crc8TableEntry(int index) { return crcTable()[static_cast<quint8>(index)]; }
