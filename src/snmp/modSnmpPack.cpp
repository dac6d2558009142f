#include "modSnmpPack.h"

#include "SnmpCodecSupport.h"
#include "SnmpTags.h"
#include "modPublicFunction.h"

#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr const char* kSource = "modSnmpPack";
constexpr qsizetype kMaxContent = 32767;  // lengths are 16-bit signed on both sides

[[noreturn]] void fail(int number, const char* description) {
  RaiseSnmpCodecError(number, kSource, description);
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A typed number rounded to a whole one, halves to the even neighbour.
double roundedNumber(QStringView text) {
  // Plain digits, the usual case, need no general number reading.
  if (!text.isEmpty() && text.size() <= 15) {
    bool negative = text[0] == QLatin1Char('-');
    qsizetype i = negative ? 1 : 0;
    if (i < text.size()) {
      qint64 v = 0;
      for (; i < text.size() && isDigit(text[i]); ++i) v = v * 10 + (text[i].unicode() - '0');
      if (i == text.size()) return static_cast<double>(negative ? -v : v);
    }
  }
  return std::nearbyint(LeadingNumber(text));
}

quint8 tagByte(qint32 tag) {
  if (tag < 0 || tag > 255) fail(kErrSnmpOverflow, "SNMP tag outside 0..255");
  return static_cast<quint8>(tag);
}

// Counter, Gauge and TimeTicks are unsigned 32-bit types: values from 2^31 on need the
// leading zero byte that BER gives a positive number with its top bit set.
bool isUnsigned32Tag(qint32 tag) {
  return tag == BerTag::kCounter || tag == BerTag::kGauge || tag == BerTag::kTimeTicks;
}

// The length field of a content length, at out; returns its size (1 to 3 bytes).
int lengthField(char* out, qsizetype length) {
  if (length < 0) fail(kErrSnmpOverflow, "negative SNMP length");
  if (length > kMaxContent) fail(kErrSnmpOverflow, "SNMP TLV longer than 32767 bytes");
  if (length < 128) {
    out[0] = static_cast<char>(length);
    return 1;
  }
  if (length < 256) {
    out[0] = '\x81';
    out[1] = static_cast<char>(length);
    return 2;
  }
  out[0] = '\x82';
  out[1] = static_cast<char>((length >> 8) & 0xFF);
  out[2] = static_cast<char>(length & 0xFF);
  return 3;
}

// Base-128 digits of an arc at out, most significant first; returns their count (1..5).
[[gnu::always_inline]] inline int subIdDigits(char* out, quint32 arc) {
  // Seven bits a digit: the count follows from the arc's highest set bit.
  const int n = arc == 0 ? 1 : (32 - __builtin_clz(arc) + 6) / 7;
  out[n - 1] = static_cast<char>(arc & 0x7F);
  for (int i = n - 2; i >= 0; --i) {
    arc >>= 7;
    out[i] = static_cast<char>(0x80 | (arc & 0x7F));
  }
  return n;
}

// The bytes of one datagram, written front to back into one buffer. A TLV is opened with
// a one-byte length and closed when its content is complete; the rare long length moves
// the content up by a byte or two.
class BerWriter {
 public:
  explicit BerWriter(qsizetype expected)
      : buf_(qMax<qsizetype>(expected, 32), Qt::Uninitialized), data_(buf_.data()) {}
  [[gnu::always_inline]] char* Room(qsizetype k) {
    if (n_ + k > buf_.size()) grow(k);
    return data_ + n_;
  }
  void Advance(qsizetype k) { n_ += k; }
  void Byte(char c) {
    *Room(1) = c;
    ++n_;
  }
  void Bytes(const char* data, qsizetype k) {
    if (k <= 0) return;
    memcpy(Room(k), data, static_cast<size_t>(k));
    n_ += k;
  }
  // Writes the tag and a placeholder length; returns where the content begins.
  [[gnu::always_inline]] qsizetype Open(char tag) {
    char* p = Room(2);
    p[0] = tag;
    p[1] = 0;
    n_ += 2;
    return n_;
  }
  [[gnu::always_inline]] void Close(qsizetype contentStart) {
    const qsizetype length = n_ - contentStart;
    if (length < 128) {  // the placeholder is the length field
      data_[contentStart - 1] = static_cast<char>(length);
      return;
    }
    closeLong(contentStart, length);
  }
  QByteArray Take() {
    buf_.resize(n_);
    return std::move(buf_);
  }

 private:
  void grow(qsizetype k) {
    buf_.resize(qMax(buf_.size() * 2, n_ + k));
    data_ = buf_.data();
  }
  void closeLong(qsizetype contentStart, qsizetype length) {
    char field[3];
    const int size = lengthField(field, length);
    Room(size - 1);
    char* content = data_ + contentStart;
    memmove(content + size - 1, content, static_cast<size_t>(length));
    n_ += size - 1;
    memcpy(data_ + contentStart - 1, field, static_cast<size_t>(size));
  }

  QByteArray buf_;
  char* data_ = nullptr;  // buf_'s bytes, kept so that writing never asks buf_ again
  qsizetype n_ = 0;
};

// The arc's base-128 digits at q; returns the position after them.
[[gnu::always_inline]] inline char* putArc(char* q, quint32 arc) {
  if (arc < 128) {
    *q = static_cast<char>(arc);
    return q + 1;
  }
  return q + subIdDigits(q, arc);
}

void putOid(BerWriter& w, QStringView oid) {
  // The first two arcs are single digits at the first and third characters; the second
  // and fourth characters are taken to be the dots.
  if (oid.size() < 3 || !isDigit(oid[0]) || !isDigit(oid[2]))
    fail(kErrSnmpMalformed, "OID text does not begin with two single-digit arcs");
  const int first = 40 * (oid[0].unicode() - '0') + (oid[2].unicode() - '0');
  if (first > 255) fail(kErrSnmpOverflow, "first OID byte over 255");
  // From the fifth character on, every piece between dots is one arc; there are at most
  // one more pieces than characters, each of at most 5 bytes.
  const char16_t* p = oid.utf16() + qMin<qsizetype>(4, oid.size());
  const char16_t* const end = oid.utf16() + oid.size();
  char* const begin = w.Room(1 + 5 * (end - p + 1));
  char* q = begin;
  *q++ = static_cast<char>(first);
  for (;;) {
    // Arcs of one or two digits followed by a dot, most of an OID, are one byte each.
#if defined(__SSE2__)
    if (end - p >= 8) {
      // Four one-digit arcs, "d.d.d.d.", in one step: each character less its expected
      // '0' or '.' must be at most 9 or 0.
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i off = _mm_sub_epi16(x, _mm_set1_epi32(0x002E0030));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(off, _mm_set1_epi32(0x00000009)),
                                            _mm_setzero_si128())) == 0xFFFF) {
        // The digits are the even characters; the dots became zeros.
        const __m128i bytes = _mm_packus_epi16(off, off);
        const int four = _mm_cvtsi128_si32(_mm_packus_epi16(bytes, bytes));
        memcpy(q, &four, 4);
        q += 4;
        p += 8;
        continue;
      }
    }
#endif
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (end - p >= 4) {
      // Two one-digit arcs, "d.d.", tested as one 64-bit word: the second and fourth
      // characters dots, the first and third 0x30 to 0x39.
      quint64 x;
      memcpy(&x, p, sizeof x);
      if ((x & 0xFFFF0000FFFF0000ull) == 0x002E0000002E0000ull &&
          (x & 0x0000FFF00000FFF0ull) == 0x0000003000000030ull &&
          (((x & 0x0000000F0000000Full) + 0x0000000600000006ull) & 0x0000001000000010ull) == 0) {
        q[0] = static_cast<char>(x & 0xF);
        q[1] = static_cast<char>((x >> 32) & 0xF);
        q += 2;
        p += 4;
        continue;
      }
    }
#endif
    const char16_t* const start = p;
    quint64 arc = 0;
    if (end - p >= 3) {
      const unsigned d0 = static_cast<unsigned>(p[0]) - u'0';
      if (d0 < 10) {
        if (p[1] == u'.') {
          *q++ = static_cast<char>(d0);
          p += 2;
          continue;
        }
        const unsigned d1 = static_cast<unsigned>(p[1]) - u'0';
        if (d1 < 10) {
          if (p[2] == u'.') {
            *q++ = static_cast<char>(d0 * 10 + d1);
            p += 3;
            continue;
          }
          arc = d0 * 10 + d1;  // a longer piece goes on from its third character
          p += 2;
        }
      }
    }
    // Plain digits, the usual piece, are read here; 19 of them cannot overflow.
    for (unsigned digit; p < end && (digit = static_cast<unsigned>(*p) - u'0') < 10; ++p)
      arc = arc * 10 + digit;
    if ((p < end && *p != u'.') || p - start > 19) {
      // Anything else takes the general number reading.
      while (p < end && *p != u'.') ++p;
      const double v = roundedNumber(QStringView(start, p));
      arc = v >= 0 && v <= std::numeric_limits<qint32>::max() ? static_cast<quint64>(v) : 0xFFFFFFFFFFull;
    }
    if (arc > static_cast<quint64>(std::numeric_limits<qint32>::max()))
      fail(kErrSnmpOverflow, "OID arc outside 0..2147483647");
    q = putArc(q, static_cast<quint32>(arc));
    if (p == end) break;
    ++p;  // the dot
  }
  w.Advance(q - begin);
}

// The value writers are inlined into the binding loop, where their calls were a tenth of
// an encoded binding's cost.
[[gnu::always_inline]] inline void putLongBytes(BerWriter& w, qint32 v) {
  w.Advance(LongToBerIntBytes(v, w.Room(4)));
}

[[gnu::always_inline]] inline void putInteger(BerWriter& w, QStringView text, qint32 tag) {
  const double v = roundedNumber(text);
  if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
    putLongBytes(w, static_cast<qint32>(v));
    return;
  }
  if (isUnsigned32Tag(tag) && v > 0 && v <= 4294967295.0) {
    const quint32 u = static_cast<quint32>(v);
    const char b[5] = {0, static_cast<char>(u >> 24), static_cast<char>((u >> 16) & 0xFF),
                       static_cast<char>((u >> 8) & 0xFF), static_cast<char>(u & 0xFF)};
    w.Bytes(b, 5);
    return;
  }
  fail(kErrSnmpOverflow, "SNMP integer value outside the range of its type");
}

[[gnu::always_inline]] inline void putValue(BerWriter& w, const QString& value, qint32 tag) {
  switch (tag) {
    case BerTag::kOctetString:
      // Refuses a lone digit and a pair that is not hex.
      if (!value.isEmpty()) w.Advance(HexToBytes(value, w.Room(value.size() / 2)));
      return;
    case BerTag::kObjectId:
      putOid(w, value);
      return;
    case BerTag::kIpAddress: {
      const QByteArray ip = IpTextToBytes(value);
      if (ip.isEmpty()) fail(kErrSnmpMalformed, "IpAddress value is not a dotted quad");
      w.Bytes(ip.constData(), ip.size());
      return;
    }
    default:
      putInteger(w, value, tag);
  }
}

[[gnu::always_inline]] inline void putTlv(BerWriter& w, const QString& value, qint32 tag) {
  const char t = static_cast<char>(tagByte(tag));
  if (value.isEmpty() || t == BerTag::kNull) {
    w.Byte(t);
    w.Byte(0);
    return;
  }
  const qsizetype start = w.Open(t);
  putValue(w, value, tag);
  w.Close(start);
}

void putVarBindList(BerWriter& w, const cSnmpVariableS& Variables) {
  if (Variables.Count() == 0) fail(kErrSnmpMalformed, "SNMP message without a binding");
  const qsizetype list = w.Open(BerTag::kSequence);
  for (const cSnmpVariablePtr& v : Variables) {
    if (!v) fail(kErrSnmpObjectNotSet, "Object variable not set");
    const qsizetype binding = w.Open(BerTag::kSequence);
    putTlv(w, v->OID, BerTag::kObjectId);
    putTlv(w, v->Value, v->Syntax);
    w.Close(binding);
  }
  w.Close(list);
}

qsizetype expectedSize(const cSnmpVariableS& Variables) {
  qsizetype n = 32;
  for (const cSnmpVariablePtr& v : Variables)
    if (v) n += 12 + v->OID.size() + v->Value.size();
  return n;
}

}  // namespace

QByteArray EncodeLength(qint16 length) {
  char field[3];
  return QByteArray(field, lengthField(field, length));
}

QByteArray EncodeSequence(const QByteArray& content) {
  BerWriter w(content.size() + 4);
  const qsizetype start = w.Open(BerTag::kSequence);
  w.Bytes(content.constData(), content.size());
  w.Close(start);
  return w.Take();
}

QByteArray EncodeSubId(qint32 arc) {
  if (arc < 0) fail(kErrSnmpOverflow, "OID arc outside 0..2147483647");
  char digits[5];
  return QByteArray(digits, subIdDigits(digits, static_cast<quint32>(arc)));
}

QByteArray EncodeOid(const QString& oid) {
  BerWriter w(oid.size() + 8);
  putOid(w, oid);
  return w.Take();
}

QByteArray HexTextToBytes(const QString& hex) {
  if (hex.isEmpty()) return QByteArray();
  return HexToBytes(hex);  // refuses a lone digit and a pair that is not hex
}

QByteArray IpTextToBytes(const QString& ip) {
  QByteArray out;
  out.reserve(4);
  int parts = 0;
  for (QStringView part : QStringView(ip).tokenize(QLatin1Char('.'))) {
    if (++parts > 4) return QByteArray();
    const double v = roundedNumber(part);
    if (!(v >= 0 && v <= 255)) return QByteArray();
    out.append(static_cast<char>(static_cast<int>(v)));
  }
  if (parts != 4) return QByteArray();
  return out;
}

QByteArray EncodeValue(const QString& value, qint32 tag) {
  BerWriter w(value.size() + 8);
  putValue(w, value, tag);
  return w.Take();
}

QByteArray EncodeTlv(const QString& value, qint32 tag) {
  BerWriter w(value.size() + 8);
  putTlv(w, value, tag);
  return w.Take();
}

QByteArray EncodeVarBindList(const cSnmpVariableS& Variables) {
  BerWriter w(expectedSize(Variables));
  putVarBindList(w, Variables);
  return w.Take();
}

QByteArray EncodeMessage(const cSnmpMessage& Message) {
  if (!Message.Variables) fail(kErrSnmpObjectNotSet, "Object variable not set");
  BerWriter w(expectedSize(*Message.Variables) + Message.Community.size() / 2);
  const qsizetype whole = w.Open(BerTag::kSequence);
  w.Bytes("\x02\x01\x00", 3);  // version 0
  putTlv(w, Message.Community, BerTag::kOctetString);
  // The PDU: request-id, error-status, error-index, the bindings. Requests always carry
  // 0 and 0, whatever a reused message last received; only an answer carries its own.
  const qsizetype pdu = w.Open(static_cast<char>(Message.SnmpCommandType & 0xFF));
  if ((Message.SnmpCommandType & 0xFF) == PduTag::kTrap) {
    // An SNMPv1 trap: enterprise, agent address, generic and specific trap, time-stamp 0.
    putTlv(w, Message.Enterprise, BerTag::kObjectId);
    putTlv(w, Message.IpInTrap, BerTag::kIpAddress);
    for (const qint32 v : {Message.GenericTrap, Message.SpecificTrap}) {
      const qsizetype f = w.Open(BerTag::kInteger);
      putLongBytes(w, v);
      w.Close(f);
    }
    w.Bytes("\x43\x01\x00", 3);
    putVarBindList(w, *Message.Variables);
    w.Close(pdu);
    w.Close(whole);
    return w.Take();
  }
  const qsizetype id = w.Open(BerTag::kInteger);
  putLongBytes(w, Message.ID);
  w.Close(id);
  if ((Message.SnmpCommandType & 0xFF) == PduTag::kGetResponse &&
      (Message.Exception != 0 || Message.ExceptionIndex != 0)) {
    for (const qint32 v : {Message.Exception, Message.ExceptionIndex}) {
      const qsizetype f = w.Open(BerTag::kInteger);
      putLongBytes(w, v);
      w.Close(f);
    }
  } else {
    w.Bytes("\x02\x01\x00\x02\x01\x00", 6);
  }
  putVarBindList(w, *Message.Variables);
  w.Close(pdu);
  w.Close(whole);
  return w.Take();
}
