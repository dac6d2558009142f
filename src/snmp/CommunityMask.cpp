#include "CommunityMask.h"

#include "SnmpTags.h"

namespace CommunityMask {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// A BER length at pos (short form, or long form of up to four bytes); false when the
// bytes end first or the form is none of those.
bool readLength(QByteArrayView b, qsizetype& pos, qsizetype& length) {
  if (pos >= b.size()) return false;
  const auto first = static_cast<unsigned char>(b[pos++]);
  if (first < 0x80) {
    length = first;
    return true;
  }
  const int n = first & 0x7F;
  if (n == 0 || n > 4 || pos + n > b.size()) return false;
  length = 0;
  for (int i = 0; i < n; ++i) length = (length << 8) | static_cast<unsigned char>(b[pos++]);
  return true;
}

bool readTag(QByteArrayView b, qsizetype& pos, int tag) {
  if (pos >= b.size() || static_cast<unsigned char>(b[pos]) != tag) return false;
  ++pos;
  return true;
}

}  // namespace

qsizetype Shown(qsizetype length) { return std::min<qsizetype>(2, length / 3); }

QString Text(const QString& community) {
  const qsizetype shown = Shown(community.size());
  return community.left(shown) + QString(community.size() - shown, QLatin1Char('*'));
}

QString Hex(const QString& hex) {
  const qsizetype bytes = hex.size() / 2;
  const qsizetype shown = Shown(bytes);
  return hex.left(2 * shown) + QString(hex.size() - 2 * shown, QLatin1Char('*'));
}

QString DatagramHex(QByteArrayView datagram) {
  // Where the community's bytes lie: after the message's SEQUENCE header and its
  // version. The message's own length is not held to the bytes: a datagram cut short
  // still has its community masked.
  qsizetype from = 0, to = 0, pos = 0, length = 0;
  if (readTag(datagram, pos, BerTag::kSequence) && readLength(datagram, pos, length) &&
      readTag(datagram, pos, BerTag::kInteger) && readLength(datagram, pos, length) &&
      length <= datagram.size() - pos) {
    pos += length;
    if (readTag(datagram, pos, BerTag::kOctetString) && readLength(datagram, pos, length)) {
      from = pos + Shown(length);
      to = std::min(pos + length, datagram.size());
    }
  }
  QString out(2 * datagram.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < datagram.size(); ++i) {
    const bool masked = i >= from && i < to;
    const auto byte = static_cast<unsigned char>(datagram[i]);
    *d++ = masked ? QLatin1Char('*') : QLatin1Char(kDigits[byte >> 4]);
    *d++ = masked ? QLatin1Char('*') : QLatin1Char(kDigits[byte & 0x0F]);
  }
  return out;
}

}  // namespace CommunityMask
