#include "modSnmpUNPack.h"

#include "RaisedError.h"
#include "SnmpCodecSupport.h"
#include "SnmpTags.h"
#include "modErr.h"
#include "modPublicFunction.h"

#include <QVarLengthArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <sys/single_threaded.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr const char* kSource = "modSnmpUNPack";
constexpr int kMaxLengthBytes = 4;     // long-form length bytes we read at all
constexpr int kMaxContent = 32767;     // lengths are 16-bit signed
constexpr int kMaxPduIntegerBytes = 5; // a 32-bit value (signed or not) never needs more
constexpr int kMaxIntegerBytes = 9;    // Counter64 with its leading zero

[[noreturn]] void fail(int number, const char* description) {
  RaiseSnmpCodecError(number, kSource, description);
}

// The strict rule's refusals, in the detection tool's own words.
[[noreturn]] void failStrict(const char* description) {
  throw RaisedError(kUserError, QStringLiteral("自定义错误"), QString::fromUtf8(description));
}

quint8 byteAt(QByteArrayView bytes, qsizetype i) { return static_cast<quint8>(bytes[i]); }

enum class LengthRead { Sound, PastData, TooManyBytes, TooLong };

// The length field read without raising, for the look ahead that sizes a decoded list.
[[gnu::always_inline]] inline LengthRead readLength(QByteArrayView tlv, int& headerLength, qint16& length) {
  if (tlv.size() < 2) return LengthRead::PastData;
  const quint8 first = byteAt(tlv, 1);
  // 0x80 is read as 128: the indefinite form is not supported.
  if (first <= 0x80) {
    headerLength = 2;
    length = static_cast<qint16>(first);
    return LengthRead::Sound;
  }
  const int count = first - 0x80;
  if (count > kMaxLengthBytes) return LengthRead::TooManyBytes;
  if (2 + count > tlv.size()) return LengthRead::PastData;
  quint32 value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | byteAt(tlv, 2 + i);
  if (value > kMaxContent) return LengthRead::TooLong;
  headerLength = 2 + count;
  length = static_cast<qint16>(value);
  return LengthRead::Sound;
}

[[gnu::always_inline]] inline qint16 lengthOf(QByteArrayView tlv, int& headerLength) {
  qint16 length = 0;
  switch (readLength(tlv, headerLength, length)) {
    case LengthRead::Sound: return length;
    case LengthRead::PastData: fail(kErrSnmpMalformed, "SNMP length field runs past the data");
    case LengthRead::TooManyBytes: fail(kErrSnmpOverflow, "SNMP length field of more than 4 bytes");
    case LengthRead::TooLong: fail(kErrSnmpOverflow, "SNMP length over 32767");
  }
  fail(kErrSnmpMalformed, "SNMP length field runs past the data");
}

// Where one TLV's parts lie inside the bytes it begins.
struct TlvBounds {
  int header = 0;    // tag and length field
  int declared = 0;  // the content length the length field states
  qsizetype Total() const { return qsizetype(header) + declared; }
};

[[gnu::always_inline]] inline TlvBounds boundsOf(QByteArrayView tlv) {
  TlvBounds b;
  b.declared = lengthOf(tlv, b.header);
  return b;
}

// The content cut to the bytes present, as a view into the TLV. Every content is taken
// here, so an exact-length rule switched on in the options applies everywhere at once.
[[gnu::always_inline]] inline QByteArrayView contentView(QByteArrayView tlv,
                                                         const SnmpDecodeOptions& options) {
  const TlvBounds b = boundsOf(tlv);
  const qsizetype present = tlv.size() - b.header;
  if (options.StrictRule && b.declared > present) failStrict("PDU长度错误");
  const qsizetype length = qMin<qsizetype>(b.declared, present);
  if (length <= 0) return QByteArrayView();
  return tlv.sliced(b.header, length);
}

// SplitFirstTlv on views; `b` gets the first TLV's bounds.
[[gnu::always_inline]] inline QByteArrayView splitFirst(QByteArrayView bytes, QByteArrayView& rest, TlvBounds& b) {
  b = boundsOf(bytes);
  if (b.Total() > bytes.size()) fail(kErrSnmpMalformed, "SNMP TLV runs past the data");
  if (bytes.size() - b.Total() < 1) fail(kErrSnmpMalformed, "SNMP TLV leaves no data behind it");
  rest = bytes.sliced(b.Total());
  return bytes.first(b.Total());
}

[[gnu::always_inline]] inline QByteArrayView splitFirst(QByteArrayView bytes, QByteArrayView& rest) {
  TlvBounds b;
  return splitFirst(bytes, rest, b);
}

// Two's complement of up to kMaxIntegerBytes bytes; exact, since Counter64 needs 65 bits.
__int128 signedValue(QByteArrayView content) {
  if (!content.isEmpty() && content.size() <= 8) {  // the usual case, in 64 bits
    qint64 v = static_cast<qint8>(content[0]);
    for (qsizetype i = 1; i < content.size(); ++i)
      v = static_cast<qint64>(static_cast<quint64>(v) << 8) | byteAt(content, i);
    return v;
  }
  unsigned __int128 u = 0;
  for (char c : content) u = (u << 8) | static_cast<quint8>(c);
  if (!content.isEmpty() && byteAt(content, 0) >= 0x80) {
    const unsigned __int128 modulus = static_cast<unsigned __int128>(1) << (8 * content.size());
    return -static_cast<__int128>(modulus - u);
  }
  return static_cast<__int128>(u);
}

// "00" to "99": decimal digits are written two at a time.
constexpr struct DigitPairs {
  char16_t pair[100][2];
  constexpr DigitPairs() : pair{} {
    for (int i = 0; i < 100; ++i) {
      pair[i][0] = static_cast<char16_t>(u'0' + i / 10);
      pair[i][1] = static_cast<char16_t>(u'0' + i % 10);
    }
  }
} kDigitPairs;

// The decimal digits of v written backwards, ending at `end`; returns where they begin.
template <typename Unsigned>
[[gnu::always_inline]] inline char16_t* putDecimalBeforeIn(char16_t* end, Unsigned v) {
  char16_t* q = end;
  for (; v >= 100; v /= 100) {
    q -= 2;
    memcpy(q, kDigitPairs.pair[v % 100], sizeof kDigitPairs.pair[0]);
  }
  if (v >= 10) {
    q -= 2;
    memcpy(q, kDigitPairs.pair[v], sizeof kDigitPairs.pair[0]);
  } else {
    *--q = static_cast<char16_t>(u'0' + v);
  }
  return q;
}

// Most numbers (every OID arc, most values) fit 32 bits, whose division is the cheaper.
[[gnu::always_inline]] inline char16_t* putDecimalBefore(char16_t* end, quint64 v) {
  return v <= 0xFFFFFFFFu ? putDecimalBeforeIn(end, static_cast<quint32>(v)) : putDecimalBeforeIn(end, v);
}

// The least number of each count of digits: 0, then 10^1 to 10^19.
constexpr struct DigitThresholds {
  quint64 least[20];
  constexpr DigitThresholds() : least{} {
    quint64 p = 10;
    for (int i = 1; i < 20; ++i, p *= 10) least[i] = p;
  }
} kDigitThresholds;

// How many decimal digits v has: from its bit length, 1233 / 4096 being just above
// log10(2), corrected by one comparison.
[[gnu::always_inline]] inline int decimalDigits(quint64 v) {
  const int guess = ((64 - __builtin_clzll(v | 1)) * 1233) >> 12;
  return guess + (v >= kDigitThresholds.least[guess]);
}

// The decimal digits of v, known to be `digits` of them, at p; returns the position
// after them.
template <typename Unsigned>
[[gnu::always_inline]] inline char16_t* putDigits(char16_t* p, Unsigned v, int digits) {
  char16_t* const end = p + digits;
  putDecimalBeforeIn(end, v);
  return end;
}

// The decimal digits of v at p, written in place; returns the position after them.
[[gnu::always_inline]] inline char16_t* putDigits(char16_t* p, quint64 v) {
  char16_t* const end = p + decimalDigits(v);
  putDecimalBefore(end, v);
  return end;
}

// How many decimal digits a value of at most 32 bits has. Each bit length's entry holds
// its fewest digits in the upper half and, when a power of ten lies within its range,
// 2^32 less that power in the lower: adding v carries one digit more exactly from that
// power on. A shorter chain of steps than the general count's multiply and compare,
// before the next text's place is known.
constexpr struct ShortDigitSteps {
  quint64 step[32];
  constexpr ShortDigitSteps() : step{} {
    for (int bits = 0; bits < 32; ++bits) {
      const quint64 least = quint64(1) << bits, most = (quint64(1) << (bits + 1)) - 1;
      quint64 digits = 1, power = 10;
      for (; power <= least; power *= 10) ++digits;
      step[bits] = (digits << 32) + (power <= most ? (quint64(1) << 32) - power : 0);
    }
  }
} kShortDigitSteps;

[[gnu::always_inline]] inline int shortDecimalDigits(quint32 v) {
  return static_cast<int>((v + kShortDigitSteps.step[31 - __builtin_clz(v | 1)]) >> 32);
}

// An arc of n base-128 bytes, the first not 0x80, lies in [128^(n-1), 128^n): three
// digit counts at most, told apart by two comparisons whose bounds the byte count,
// known as soon as the arc's last byte is, picks. n is 2 to 5: longer arcs overflow.
// Its digits are counted a step sooner so, and the next arc's place is known sooner.
constexpr struct ArcDigits {
  quint8 fewest[6];
  quint32 more[6], most[6];
  constexpr ArcDigits()
      : fewest{0, 0, 3, 5, 7, 9},
        more{0, 0, 1000, 100000, 10000000, 1000000000},
        most{0, 0, 10000, 1000000, 100000000, 0xFFFFFFFFu} {}
} kArcDigits;

[[gnu::always_inline]] inline int arcDigits(quint32 arc, qsizetype bytes) {
  return kArcDigits.fewest[bytes] + (arc >= kArcDigits.more[bytes]) + (arc >= kArcDigits.most[bytes]);
}

// The decimal text of v after a dot, at p; returns the position after it.
[[gnu::always_inline]] inline char16_t* putDottedDecimal(char16_t* p, quint64 v) {
  *p++ = u'.';
  return putDigits(p, v);
}

// The text of a number after its sign, at p; returns the position after it. Written
// where it goes: a copy from a scratch read back what had just been stored there in
// smaller pieces, which stalls.
[[gnu::always_inline]] inline char16_t* putShortNumber(char16_t* p, quint64 magnitude, bool negative) {
  if (negative) *p++ = u'-';
  return putDigits(p, magnitude);
}

// ".0" to ".127", padded to four characters: the text of every one-byte arc, so that
// the common arc is one eight-byte copy.
constexpr struct ShortArcTexts {
  char16_t text[128][4];
  quint8 length[128];
  constexpr ShortArcTexts() : text{}, length{} {
    for (int v = 0; v < 128; ++v) {
      int n = 0;
      text[v][n++] = u'.';
      if (v >= 100) text[v][n++] = static_cast<char16_t>(u'0' + v / 100);
      if (v >= 10) text[v][n++] = static_cast<char16_t>(u'0' + v / 10 % 10);
      text[v][n++] = static_cast<char16_t>(u'0' + v % 10);
      length[v] = static_cast<quint8>(n);
    }
  }
} kShortArcs;

// "0.0" to "6.15": the text of an OID's first byte (its first two arcs), at most four
// characters.
constexpr struct FirstArcTexts {
  char16_t text[256][4];
  quint8 length[256];
  constexpr FirstArcTexts() : text{}, length{} {
    for (int b = 0; b < 256; ++b) {
      const int x = b / 40, y = b % 40;
      int n = 0;
      text[b][n++] = static_cast<char16_t>(u'0' + x);
      text[b][n++] = u'.';
      if (y >= 10) text[b][n++] = static_cast<char16_t>(u'0' + y / 10);
      text[b][n++] = static_cast<char16_t>(u'0' + y % 10);
      length[b] = static_cast<quint8>(n);
    }
  }
} kFirstArcs;

[[gnu::always_inline]] inline char16_t* putShortArc(char16_t* p, quint8 v) {
  memcpy(p, kShortArcs.text[v], sizeof kShortArcs.text[v]);
  return p + kShortArcs.length[v];
}

// Gives back n references to the text block at once, freeing it when they were its last.
void releaseTextRefs(QTypedArrayData<char16_t>* header, int n) {
  if (header->ref_.fetchAndSubOrdered(n) == n) QTypedArrayData<char16_t>::deallocate(header);
}

// The texts of one decoded message in one allocation: each string made from it holds
// the block, which goes with the last of them. A message's bindings then cost no
// allocation of their own for their names and values. Only small messages are laid
// out so (an answer, a trap), since one string kept long keeps its whole block.
// Each text takes one character at least (its zero), so the block hands out no more
// texts than it has characters: their references are taken when it is made, in one
// store, and those not handed out are given back at the end in one subtraction. The
// count is thus never below the holders, a text dropped or an error raised half way
// included, and no text costs a locked increment of its own.
class SharedText {
 public:
  static constexpr qsizetype kMostChars = 2048;

  explicit SharedText(qsizetype chars) {
    if (chars <= 0 || chars > kMostChars) return;
    const auto [header, data] = QTypedArrayData<char16_t>::allocate(chars);
    if (!header) return;
    header_ = header;
    next_ = data;
    end_ = data + chars;
    unused_ = static_cast<int>(chars);
    header_->ref_.storeRelaxed(1 + unused_);  // a new block, that no one else sees yet
  }
  ~SharedText() {
    if (header_) releaseTextRefs(header_, 1 + unused_);
  }
  SharedText(const SharedText&) = delete;
  SharedText& operator=(const SharedText&) = delete;

  // The block the texts share; null when there is none.
  QTypedArrayData<char16_t>* Block() const { return header_; }
  // Where a text of at most n characters (and its terminating zero) goes; null when the
  // block has no such room left.
  char16_t* Room(qsizetype n) { return header_ && end_ - next_ > n ? next_ : nullptr; }
  // The text written from Room's place up to `end`, as a string that shares the block
  // with one of the references taken beforehand.
  QString Take(char16_t* end) {
    *end = 0;  // a string's data ends in a zero, as every QString's does
    --unused_;
    QString text(QString::DataPointer(header_, next_, end - next_));
    next_ = end + 1;
    return text;
  }

 private:
  QTypedArrayData<char16_t>* header_ = nullptr;
  char16_t* next_ = nullptr;
  char16_t* end_ = nullptr;
  int unused_ = 0;  // references taken and not handed out with a text yet
};

// A text of at most `most` characters that `write` puts at a place and returns the end
// of: into the shared block when there is one with room, else a string of its own.
// It and the writers of the usual texts are inlined into the binding decoder, where
// the calls between them were a tenth of a binding's cost.
template <class Write>
[[gnu::always_inline]] inline QString written(SharedText* shared, qsizetype most, Write write) {
  if (shared) {
    if (char16_t* at = shared->Room(most)) return shared->Take(write(at));
  }
  QVarLengthArray<char16_t, 512> buf(most + 1);
  const char16_t* end = write(buf.data());
  return QString(reinterpret_cast<const QChar*>(buf.data()), end - buf.data());
}

constexpr qsizetype kDecimalChars = 20;

// The decimal text of v, |v| < 10^15: at most 16 characters.
[[gnu::always_inline]] inline QString decimalText(qint64 v, SharedText* shared = nullptr) {
  return written(shared, kDecimalChars, [v](char16_t* p) __attribute__((always_inline)) {
    return putShortNumber(p, v < 0 ? 0 - static_cast<quint64>(v) : static_cast<quint64>(v), v < 0);
  });
}

// The decimal text of v, |v| <= 2^31: a value of up to four content bytes.
[[gnu::always_inline]] inline QString shortDecimalText(qint32 v, SharedText* shared) {
  return written(shared, kDecimalChars, [v](char16_t* p) __attribute__((always_inline)) {
    const quint32 magnitude = v < 0 ? 0u - static_cast<quint32>(v) : static_cast<quint32>(v);
    if (v < 0) *p++ = u'-';
    return putDigits(p, magnitude, shortDecimalDigits(magnitude));
  });
}

QString integerText(__int128 v, SharedText* shared = nullptr) {
  // Up to 15 significant digits are written out; beyond, the exponent form with 15
  // significant digits, as a double-precision value prints.
  constexpr __int128 kExact = 1000000000000000LL;  // 10^15
  if (v > -kExact && v < kExact) return decimalText(static_cast<qint64>(v), shared);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14E", static_cast<double>(v));
  // Drop trailing zeros of the mantissa ("1.00000000000000E+15" -> "1E+15").
  QByteArray text(buf);
  const qsizetype e = text.indexOf('E');
  qsizetype end = e;
  while (end > 0 && text[end - 1] == '0') --end;
  if (end > 0 && text[end - 1] == '.') --end;
  return QString::fromLatin1(text.left(end) + text.mid(e));
}

QString hexText(QByteArrayView bytes, SharedText* shared = nullptr) {
  if (bytes.isEmpty()) return QString(0, Qt::Uninitialized);
  return written(shared, bytes.size() * 2, [bytes](char16_t* p) {
    static const char16_t digits[] = u"0123456789ABCDEF";
    for (char c : bytes) {
      const quint8 b = static_cast<quint8>(c);
      *p++ = digits[b >> 4];
      *p++ = digits[b & 0x0F];
    }
    return p;
  });
}

bool decodesAsInteger(quint8 tag) {
  return tag != BerTag::kOctetString && tag != BerTag::kNull && tag != BerTag::kObjectId &&
         tag != BerTag::kSequence && tag != BerTag::kIpAddress;
}

// An integer field of a PDU (request-id, error-status, ...), within [lowest, highest].
qint64 pduInteger(QByteArrayView tlv, qint64 lowest, qint64 highest,
                  const SnmpDecodeOptions& options) {
  if (tlv.size() < 2) fail(kErrSnmpMalformed, "SNMP length field runs past the data");
  if (byteAt(tlv, 1) == 0) fail(kErrSnmpMalformed, "empty integer field in an SNMP PDU");
  qint64 value = 0;
  if (decodesAsInteger(byteAt(tlv, 0))) {
    const QByteArrayView content = contentView(tlv, options);
    if (content.size() > kMaxPduIntegerBytes)
      fail(kErrSnmpOverflow, "integer field of an SNMP PDU longer than 5 bytes");
    value = static_cast<qint64>(signedValue(content));
  } else {
    // The field is read from its text form, whatever its tag says.
    double number = 0;
    if (!ReadNumber(DecodeValueText(tlv, options), &number))
      fail(kErrTypeMismatch, "integer field of an SNMP PDU is not a number");
    number = std::nearbyint(number);
    if (!(number >= static_cast<double>(lowest) && number <= static_cast<double>(highest)))
      fail(kErrSnmpOverflow, "integer field of an SNMP PDU out of range");
    value = static_cast<qint64>(number);
  }
  if (value < lowest || value > highest)
    fail(kErrSnmpOverflow, "integer field of an SNMP PDU out of range");
  return value;
}

// Two's complement of up to four bytes (none reads as 0).
[[gnu::always_inline]] inline qint32 shortSignedValue(QByteArrayView content) {
  qint32 v = content.isEmpty() ? 0 : static_cast<qint8>(content[0]);
  for (qsizetype i = 1; i < content.size(); ++i)
    v = static_cast<qint32>(static_cast<quint32>(v) << 8 | byteAt(content, i));
  return v;
}

[[gnu::always_inline]] inline qint32 pduInt32(QByteArrayView tlv, const SnmpDecodeOptions& options) {
  // The usual field, exactly a TLV of one to four content bytes, is within range
  // whatever it holds.
  const qsizetype content = tlv.size() - 2;
  if (content >= 1 && content <= 4 && byteAt(tlv, 1) == content && decodesAsInteger(byteAt(tlv, 0)))
    return shortSignedValue(tlv.sliced(2));
  return static_cast<qint32>(pduInteger(tlv, std::numeric_limits<qint32>::min(),
                                        std::numeric_limits<qint32>::max(), options));
}

// The PDU types of SNMPv1 and SNMPv2, GetRequest (0xA0) to Report (0xA8).
bool isPduTag(quint8 tag) { return tag >= PduTag::kGetRequest && tag <= PduTag::kReport; }

QByteArrayView splitDatagramInto(QByteArrayView datagram, QByteArrayView* community, qint32* tag,
                                 const SnmpDecodeOptions& options,
                                 SnmpEnvelope* envelope = nullptr) {
  // Bytes after the length the outer SEQUENCE declares are ignored (refused by the
  // strict rule).
  if (options.StrictRule && boundsOf(datagram).Total() != datagram.size())
    failStrict("PDU长度错误");
  const QByteArrayView content = contentView(datagram, options);
  QByteArrayView rest, pdu;
  const QByteArrayView version = splitFirst(content, rest);
  const QByteArrayView communityTlv = splitFirst(rest, pdu);
  // The form of the message, whatever its PDU: a community of another type, or a version
  // other than SNMPv1's and SNMPv2c's, is no message of ours to read.
  if (byteAt(datagram, 0) != BerTag::kSequence || byteAt(version, 0) != BerTag::kInteger ||
      byteAt(communityTlv, 0) != BerTag::kOctetString)
    fail(kErrSnmpMalformed, "SNMP message, version or community of the wrong type");
  const qint32 versionNumber = pduInt32(version, options);
  if (versionNumber != 0 && versionNumber != 1) fail(kErrSnmpMalformed, "SNMP version other than 0 or 1");
  if (!isPduTag(byteAt(pdu, 0))) fail(kErrSnmpMalformed, "SNMP PDU of no known type");
  const TlvBounds inner = boundsOf(pdu);
  if (options.StrictRule && inner.Total() < pdu.size()) failStrict("PDU长度错误");
  *community = communityTlv;
  *tag = byteAt(pdu, 0);
  if (envelope) {
    const TlvBounds outer = boundsOf(datagram);
    envelope->Missing = qMax<qsizetype>(0, outer.Total() - datagram.size());
    envelope->PduMissing = qMax<qsizetype>(0, inner.Total() - pdu.size());
    envelope->PduPastMessage = inner.Total() > pdu.size() + envelope->Missing;
  }
  return contentView(pdu, options);
}

}  // namespace

qint16 DecodeLength(QByteArrayView tlv, int& headerLength) { return lengthOf(tlv, headerLength); }

QByteArray GetTlvContent(QByteArrayView tlv, const SnmpDecodeOptions& options) {
  return contentView(tlv, options).toByteArray();
}

QByteArray SplitFirstTlv(QByteArrayView bytes, QByteArray& rest) {
  QByteArrayView restView;
  const QByteArrayView first = splitFirst(bytes, restView);
  rest = restView.toByteArray();
  return first.toByteArray();
}

namespace {

[[gnu::always_inline]] inline QString integerText(QByteArrayView content, SharedText* shared) {
  if (content.size() > kMaxIntegerBytes) fail(kErrSnmpOverflow, "SNMP integer longer than 9 bytes");
  if (content.size() <= 4) {
    return shortDecimalText(shortSignedValue(content), shared);  // the usual case
  }
  return integerText(signedValue(content), shared);
}

QString ipAddressText(QByteArrayView content, SharedText* shared) {
  if (content.size() < 4) return QStringLiteral("0.0.0.0");
  return written(shared, 16, [content](char16_t* p) {
    char16_t buf[16];
    char16_t* q = buf;
    for (int i = 0; i < 4; ++i) q = putDottedDecimal(q, byteAt(content, i));
    const size_t n = static_cast<size_t>(q - buf - 1);  // without the first dot
    memcpy(p, buf + 1, n * sizeof(char16_t));
    return p + n;
  });
}

// No content byte yields more than four characters (a dot and three digits for a
// one-byte arc; fewer a byte for longer arcs), nor does the first; the writer copies
// up to sixteen characters at once, hence the room for sixteen more.
constexpr qsizetype oidChars(qsizetype contentBytes) { return contentBytes * 4 + 16; }

[[gnu::always_inline]] inline QString oidText(QByteArrayView content, SharedText* shared) {
  if (content.isEmpty()) return QString();
  return written(shared, oidChars(content.size()), [content](char16_t* p) __attribute__((always_inline)) {
    const quint8* b = reinterpret_cast<const quint8*>(content.data());
    const quint8* const end = b + content.size();
    memcpy(p, kFirstArcs.text[*b], sizeof kFirstArcs.text[*b]);
    p += kFirstArcs.length[*b];
    for (++b; b < end;) {
#if defined(__SSE2__)
      // Runs of one-digit arcs, most of an OID's prefix, up to eight bytes at a time: each
      // byte below 10 becomes ".d". Sixteen characters are written and the run's are
      // kept, which the room of four a byte and sixteen more allows. Fewer than eight
      // bytes at the end are read as the content's last eight, moved down.
      const qsizetype left = end - b;
      if (*b < 10 && (left >= 8 || content.size() > 8)) {
        quint64 eight;
        if (left >= 8) {
          memcpy(&eight, b, sizeof eight);
        } else {
          memcpy(&eight, end - 8, sizeof eight);
          eight >>= 8 * (8 - left);
        }
        const __m128i bytes = _mm_cvtsi64_si128(static_cast<qint64>(eight));
        const unsigned oneDigit = static_cast<unsigned>(_mm_movemask_epi8(
                                      _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(9)), bytes))) & 0xFF;
        // At least 1, as *b is one digit; at most 8, as bit 8 of ~oneDigit is set.
        const qsizetype run = qMin<qsizetype>(__builtin_ctz(~oneDigit), left);
        const __m128i text = _mm_unpacklo_epi8(_mm_set1_epi8('.'), _mm_add_epi8(bytes, _mm_set1_epi8('0')));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi8(text, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), _mm_unpackhi_epi8(text, _mm_setzero_si128()));
        p += 2 * run;
        b += run;
        continue;
      }
#endif
      if (*b < 0x80) {  // a one-byte arc, the common case
        p = putShortArc(p, *b++);
        continue;
      }
      const quint8* const arcStart = b;
      quint32 arc = *b++ & 0x7Fu;
      for (;;) {
        if (b == end) return p;  // an arc whose last byte is missing is dropped
        // arc * 128 + 127 stays within 2,147,483,647 exactly while arc <= 0xFFFFFF.
        if (arc > 0xFFFFFF) fail(kErrSnmpOverflow, "OID arc beyond 2147483647");
        arc = (arc << 7) | (*b & 0x7Fu);
        if (*b++ < 0x80) break;
      }
      *p++ = u'.';
      // Leading 0x80 bytes, which a sender should not send, make the byte count no
      // measure of the arc.
      p = putDigits(p, arc, *arcStart != 0x80 ? arcDigits(arc, b - arcStart) : shortDecimalDigits(arc));
    }
    return p;
  });
}

// The text of a value of that tag from its content, cut to the bytes present.
[[gnu::always_inline]] inline QString contentText(quint8 tag, QByteArrayView content, SharedText* shared) {
  switch (tag) {
    case BerTag::kOctetString:
      return hexText(content, shared);
    case BerTag::kNull:
      return QStringLiteral("Null");
    case BerTag::kObjectId:
      return oidText(content, shared);
    case BerTag::kSequence:
      return QStringLiteral("Sequence");
    case BerTag::kIpAddress:
      return ipAddressText(content, shared);
    default:
      return integerText(content, shared);
  }
}

QString valueText(QByteArrayView tlv, const SnmpDecodeOptions& options, SharedText* shared) {
  if (tlv.size() < 2) fail(kErrSnmpMalformed, "SNMP length field runs past the data");
  if (byteAt(tlv, 1) == 0) return QString();
  const QByteArrayView content = contentView(tlv, options);
  return contentText(byteAt(tlv, 0), content, shared);
}

// The most characters valueText writes for a content of each tag (its zero included):
// so many a content byte and so many more. Looked up, not switched on, where the
// list's look ahead asks it for every binding.
constexpr struct TextSizes {
  quint8 perByte[256], more[256];
  constexpr TextSizes() : perByte{}, more{} {
    for (int tag = 0; tag < 256; ++tag) more[tag] = kDecimalChars + 1;
    perByte[BerTag::kOctetString] = 2;
    more[BerTag::kOctetString] = 1;
    perByte[BerTag::kObjectId] = 4;
    more[BerTag::kObjectId] = static_cast<quint8>(oidChars(0) + 1);
    more[BerTag::kIpAddress] = 16 + 1;
    more[BerTag::kNull] = more[BerTag::kSequence] = 0;
  }
} kTextSizes;

// The most characters valueText writes for the TLV, read without raising: a TLV it
// cannot read takes nothing (its decoding raises anyway).
[[gnu::always_inline]] inline qsizetype textChars(quint8 tag, qint16 declared) {
  return declared == 0 ? 0 : kTextSizes.perByte[tag] * qsizetype(declared) + kTextSizes.more[tag];
}

qsizetype textChars(QByteArrayView tlv) {
  int header = 0;
  qint16 declared = 0;
  if (readLength(tlv, header, declared) != LengthRead::Sound) return 0;
  return textChars(byteAt(tlv, 0), declared);
}

// IsValueTag, inline where every binding asks it.
[[gnu::always_inline]] inline bool isValueTag(quint8 tag) {
  switch (tag) {
    case BerTag::kInteger:
    case BerTag::kOctetString:
    case BerTag::kNull:
    case BerTag::kObjectId:
    case BerTag::kIpAddress:
    case BerTag::kCounter:
    case BerTag::kGauge:
    case BerTag::kTimeTicks:
    case BerTag::kOpaque:
    case BerTag::kCounter64:
    case BerTag::kNoSuchObject:
    case BerTag::kNoSuchInstance:
    case BerTag::kEndOfMibView:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString DecodeInteger(QByteArrayView content) { return integerText(content, nullptr); }

QString DecodeIpAddress(QByteArrayView content) { return ipAddressText(content, nullptr); }

QString DecodeOid(QByteArrayView content) { return oidText(content, nullptr); }

QString DecodeValueText(QByteArrayView tlv, const SnmpDecodeOptions& options) {
  return valueText(tlv, options, nullptr);
}

bool IsValueTag(quint8 tag) { return isValueTag(tag); }

namespace {

// A string that holds nothing yet takes over the text: made in its place, without the
// exchange and the release of what it held that an assignment makes.
[[gnu::always_inline]] inline void setFresh(QString& field, QString&& text) {
  Q_ASSERT(field.isNull());
  ::new (&field) QString(std::move(text));
}

// One binding's OID, Syntax and Value from its TLV, whose bounds `b` are read and lie
// within it, with their texts in `shared`.
[[gnu::always_inline]] inline void decodeVarBindInto(cSnmpVariable& v, QByteArrayView tlv, TlvBounds b,
                                                     const SnmpDecodeOptions& options, SharedText* shared) {
  if (byteAt(tlv, 0) != BerTag::kSequence) fail(kErrSnmpMalformed, "SNMP binding is not a SEQUENCE");
  const QByteArrayView content = tlv.sliced(b.header, b.declared);
  QByteArrayView value;
  TlvBounds nameBounds;
  const QByteArrayView name = splitFirst(content, value, nameBounds);
  if (byteAt(name, 0) != BerTag::kObjectId) fail(kErrSnmpMalformed, "SNMP binding name is not an OID");
  const TlvBounds valueBounds = boundsOf(value);
  if (valueBounds.Total() != value.size())
    fail(kErrSnmpMalformed, "SNMP binding holds more or less than its name and value");
  const quint8 tag = byteAt(value, 0);
  if (!isValueTag(tag)) fail(kErrSnmpMalformed, "SNMP binding value of an unknown type");
  // A binding named by nothing would be taken for the object the tool looks for.
  if (options.StrictRule && nameBounds.declared == 0)
    fail(kErrSnmpMalformed, "SNMP binding named by an empty OID");
  // Both lie whole within the binding, so their contents are as declared; a first length
  // byte of 0 reads as no text at all.
  if (byteAt(name, 1) != 0) setFresh(v.OID, oidText(name.sliced(nameBounds.header), shared));
  v.Syntax = tag;
  if (tag == BerTag::kNull)
    v.Value = QStringLiteral("00");
  else if (byteAt(value, 1) != 0)
    setFresh(v.Value, contentText(tag, value.sliced(valueBounds.header), shared));
}

void decodeVarBindInto(cSnmpVariable& v, QByteArrayView tlv, const SnmpDecodeOptions& options,
                       SharedText* shared) {
  const TlvBounds b = boundsOf(tlv);
  if (byteAt(tlv, 0) != BerTag::kSequence) fail(kErrSnmpMalformed, "SNMP binding is not a SEQUENCE");
  if (b.Total() > tlv.size()) fail(kErrSnmpMalformed, "SNMP binding runs past the data");
  decodeVarBindInto(v, tlv, b, options, shared);
}

// The bounds of the TLV at the front of the bytes; false when it runs past their end
// (its header or its declared content was cut off). A length field of more than 4
// bytes, or one beyond 32,767, is no cut but a malformed TLV, and raises.
[[gnu::always_inline]] inline bool wholeTlv(QByteArrayView bytes, TlvBounds& b) {
  qint16 declared = 0;
  switch (readLength(bytes, b.header, declared)) {
    case LengthRead::Sound:
      b.declared = declared;
      return b.Total() <= bytes.size();
    case LengthRead::PastData: return false;
    case LengthRead::TooManyBytes: fail(kErrSnmpOverflow, "SNMP length field of more than 4 bytes");
    case LengthRead::TooLong: fail(kErrSnmpOverflow, "SNMP length over 32767");
  }
  return false;
}

// The bindings a list's content holds and the characters of their texts, as far as
// the list reads without a fault; read without raising, to size the decoded list.
struct ListShape {
  int Bindings = 0;
  qsizetype Chars = 0;
};

ListShape shapeOf(QByteArrayView content) {
  ListShape shape;
  if (content.size() < 6) return shape;
  for (QByteArrayView left = content; !left.isEmpty();) {
    int header = 0;
    qint16 declared = 0;
    if (readLength(left, header, declared) != LengthRead::Sound || header + declared > left.size()) break;
    const QByteArrayView inner = left.sliced(header, declared);
    int nameHeader = 0;
    qint16 nameLength = 0;
    if (readLength(inner, nameHeader, nameLength) != LengthRead::Sound || nameHeader + nameLength >= inner.size())
      break;
    ++shape.Bindings;
    // The value fills the rest of a sound binding, its length field two bytes at least.
    // A name is an OID or its binding raises.
    const qsizetype valueAt = nameHeader + nameLength, valueBytes = inner.size() - valueAt;
    shape.Chars += textChars(BerTag::kObjectId, nameLength) +
                   (valueBytes < 2 ? 0 : textChars(byteAt(inner, valueAt), static_cast<qint16>(valueBytes - 2)));
    left = left.sliced(header + declared);
  }
  return shape;
}

// One block of room for a decoded list's bindings, each with its own control block
// beside it: a binding is made without a count change on a counter it shares, and a
// list's references go without a chain of changes on one counter. The block goes with
// its last binding. One word counts the bindings not gone yet and the decoder's share
// (upper half) and the references of the text block their strings gave back (lower
// half), changed once as each binding goes: those references are given back together,
// in one subtraction, when the block goes, where each string gave back its own.
class BindingBlock {
 public:
  // Room for a binding inside its control block, whose own fields take at most 32
  // bytes (each slot's allocator checks that the whole fits).
  static constexpr size_t kSlot = (sizeof(cSnmpVariable) + 32 + 15) / 16 * 16;

  static BindingBlock* Make(size_t bindings, QTypedArrayData<char16_t>* texts) {
    const size_t bytes = kHeader + bindings * kSlot;
    void* memory = tKept.Take(bytes);
    if (!memory) memory = ::operator new(bytes);
    return ::new (memory) BindingBlock(bindings, texts, bytes);
  }
  QTypedArrayData<char16_t>* Texts() const { return texts_; }
  // The next slot; null when all are handed out.
  void* Slot() { return next_ < count_ ? reinterpret_cast<char*>(this) + kHeader + kSlot * next_++ : nullptr; }
  // One binding gone, whose strings gave back `texts` references of the text block.
  void Release(quint32 texts) { add((quint64(0) - (quint64(1) << 32)) + texts); }
  // The decoder's end: its own share goes, and the slots it did not hand out. Until
  // then the block stays, though every binding made were gone (an error half way).
  void ReleaseUnused() { add(quint64(0) - (quint64(count_ - next_ + 1) << 32)); }

  static constexpr size_t kHeader = 64;  // the slots' offset

 private:
  // A few blocks given back, kept for the next messages their thread decodes: a
  // station decodes answer after answer of about the same size, and a block of ten
  // bindings is past what the allocator keeps at hand per thread, so each new and
  // delete took a walk of its free lists. A block is kept only once nothing holds it.
  class Kept {
   public:
    // A block given back later in the thread's end (by another thread-local object
    // that held bindings) is freed, not kept.
    ~Kept() {
      for (int i = 0; i < count_; ++i) ::operator delete(blocks_[i].Memory);
      count_ = 0;
      closed_ = true;
    }
    // A kept block of at least `bytes` and not four times more; null when none is.
    void* Take(size_t bytes) {
      for (int i = count_ - 1; i >= 0; --i)
        if (blocks_[i].Bytes >= bytes && blocks_[i].Bytes / 4 < bytes) {
          void* memory = blocks_[i].Memory;
          blocks_[i] = blocks_[--count_];
          return memory;
        }
      return nullptr;
    }
    // False when the block is not kept: the caller frees it.
    bool Keep(void* memory, size_t bytes) {
      if (closed_ || count_ == kMost || bytes > kMostBytes) return false;
      blocks_[count_++] = {memory, bytes};
      return true;
    }

   private:
    static constexpr int kMost = 4;
    static constexpr size_t kMostBytes = 64 * 1024;
    struct Block {
      void* Memory;
      size_t Bytes;
    };
    Block blocks_[kMost];
    int count_ = 0;
    bool closed_ = false;
  };
  static thread_local Kept tKept;

  BindingBlock(size_t bindings, QTypedArrayData<char16_t>* texts, size_t bytes)
      : texts_(texts), word_(quint64(bindings + 1) << 32), count_(bindings), bytes_(bytes) {}
  // Plain where no other thread runs, as the standard library's counts are.
  void add(quint64 delta) {
    quint64 word;
    if (__libc_single_threaded) {
      word = word_.load(std::memory_order_relaxed) + delta;
      word_.store(word, std::memory_order_relaxed);
    } else {
      word = word_.fetch_add(delta, std::memory_order_acq_rel) + delta;
    }
    if (word >> 32 != 0) return;
    if (texts_ && quint32(word) != 0) releaseTextRefs(texts_, static_cast<int>(quint32(word)));
    const size_t bytes = bytes_;
    this->~BindingBlock();
    if (!tKept.Keep(this, bytes)) ::operator delete(this);
  }

  QTypedArrayData<char16_t>* const texts_;
  std::atomic<quint64> word_;
  size_t next_ = 0;
  const size_t count_;
  const size_t bytes_;  // the block's size, slots included
};

thread_local BindingBlock::Kept BindingBlock::tKept;

static_assert(sizeof(BindingBlock) <= BindingBlock::kHeader, "the header fits before the first slot");

// Places a binding and its control block in a slot of a BindingBlock. When the
// binding goes, its name and value that still hold the message's text block are
// emptied without giving their references back, which its slot's release gives to the
// block. Bindings are default-initialised: their fields all have initialisers.
template <class T>
class BindingAllocator {
 public:
  using value_type = T;

  explicit BindingAllocator(BindingBlock* block) : block_(block) {}
  template <class U>
  BindingAllocator(const BindingAllocator<U>& other) : block_(other.block_), forgotten_(other.forgotten_) {}

  T* allocate(size_t n) {
    static_assert(sizeof(T) <= BindingBlock::kSlot && alignof(T) <= 16, "a slot holds one binding");
    void* slot = n == 1 ? block_->Slot() : nullptr;
    if (!slot) throw std::bad_alloc();
    return static_cast<T*>(slot);
  }
  // The slot's memory goes with the block.
  void deallocate(T*, size_t) { block_->Release(forgotten_); }
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U>
  void destroy(U* p) {
    if constexpr (std::is_same_v<U, cSnmpVariable>) {
      forget(p->OID);
      forget(p->Value);
    }
    p->~U();
  }
  template <class U>
  bool operator==(const BindingAllocator<U>& other) const {
    return block_ == other.block_;
  }

 private:
  template <class U>
  friend class BindingAllocator;

  // A string of the text block is emptied without giving its reference back; the
  // allocator that frees the slot, a copy of this one, gives it to the block.
  void forget(QString& text) {
    if (!block_->Texts() || text.data_ptr().d_ptr() != block_->Texts()) return;
    text.data_ptr().d = nullptr;  // all a string's destructor looks at
    ++forgotten_;
  }

  BindingBlock* block_;
  quint32 forgotten_ = 0;  // references of this binding's forgotten strings
};

// The bindings of a list's content, appended to `list`, laid out together: one block
// holds the bindings and `shared` their texts. A malformed binding refuses the whole
// list; only a last binding cut short is left out, which the strict rule refuses too.
void decodeVarBindsInto(cSnmpVariableS& list, QByteArrayView content, const SnmpDecodeOptions& options,
                        const ListShape& shape, SharedText* shared) {
  if (content.size() < 6) return;
  list.Reserve(shape.Bindings);
  // A binding kept keeps the block; the slots left over are given back however the
  // decoding ends.
  struct BlockHold {
    BindingBlock* block;
    ~BlockHold() {
      if (block) block->ReleaseUnused();
    }
  } hold{shape.Bindings > 0 ? BindingBlock::Make(static_cast<size_t>(shape.Bindings),
                                                 shared ? shared->Block() : nullptr)
                            : nullptr};
  int next = 0;
  // Every turn takes at least the two header bytes, so the loop ends.
  for (QByteArrayView left = content; !left.isEmpty();) {
    TlvBounds b;
    if (!wholeTlv(left, b)) {
      if (options.StrictRule) failStrict("SNMP变量中的头部长度出错");
      return;
    }
    cSnmpVariablePtr v = next++ < shape.Bindings
                             ? std::allocate_shared<cSnmpVariable>(BindingAllocator<cSnmpVariable>(hold.block))
                             : std::make_shared<cSnmpVariable>();
    decodeVarBindInto(*v, left.first(b.Total()), b, options, shared);
    list.Append(std::move(v));
    left = left.sliced(b.Total());
  }
}

void decodeVarBindsInto(cSnmpVariableS& list, QByteArrayView content, const SnmpDecodeOptions& options) {
  const ListShape shape = shapeOf(content);
  SharedText shared(shape.Chars);
  decodeVarBindsInto(list, content, options, shape, &shared);
}

// The content of a PDU's binding list, the rest of the PDU after its fixed fields: a
// SEQUENCE, which under the strict rule ends the PDU.
QByteArrayView bindingList(QByteArrayView rest, const SnmpDecodeOptions& options) {
  if (byteAt(rest, 0) != BerTag::kSequence) fail(kErrSnmpMalformed, "SNMP bindings are not a SEQUENCE");
  if (options.StrictRule && boundsOf(rest).Total() < rest.size()) failStrict("PDU长度错误");
  return contentView(rest, options);
}

// Message.Variables = the decoded list. A fresh list that nobody else holds (as Reset
// leaves it) is filled where it is.
// The texts go to `shared` when given (the message's block, sized by `shape`, the
// list's as read ahead), else to a block of their own.
void setVariables(cSnmpMessage& Message, QByteArrayView content, const SnmpDecodeOptions& options,
                  SharedText* shared = nullptr, const ListShape* shape = nullptr) {
  if (!Message.Variables || Message.Variables.use_count() != 1 || Message.Variables->Count() != 0)
    Message.Variables = std::make_shared<cSnmpVariableS>();
  try {
    if (shared)
      decodeVarBindsInto(*Message.Variables, content, options, shape ? *shape : shapeOf(content), shared);
    else
      decodeVarBindsInto(*Message.Variables, content, options);
  } catch (const RaisedError&) {
    Message.Variables = std::make_shared<cSnmpVariableS>();  // a refused list sets none
    throw;
  }
}

// A fixed field of a trap: its tag must be the one the field has, and its content
// lengths within [fewest, most] bytes. Read by position alone, bytes slipped in before
// a field would turn into an address or trap number of the sender's choosing.
QByteArrayView trapField(QByteArrayView& rest, quint8 tag, int fewest, int most,
                         const char* what) {
  const QByteArrayView tlv = splitFirst(rest, rest);
  const TlvBounds b = boundsOf(tlv);
  if (byteAt(tlv, 0) != tag || b.declared < fewest || b.declared > most)
    RaiseSnmpCodecError(kErrSnmpMalformed, kSource, what);
  return tlv;
}

// The fields of an SNMPv1 Trap PDU, each held to its tag and length. Only a binding
// list cut short is taken leniently. With the envelope, the message around the PDU is
// held to its form too: a message or PDU that claims more bytes than arrived is taken
// only when the shortfall lies in the binding list (the sender's datagram was cut
// there), never when it would let a length run over fields that did arrive.
void decodeTrap(QByteArrayView pduContent, cSnmpMessage& Message, const SnmpDecodeOptions& options,
                const SnmpEnvelope* envelope) {
  if (envelope && envelope->PduPastMessage) fail(kErrSnmpMalformed, "SNMP trap PDU runs past its message");
  QByteArrayView rest = pduContent;
  const QByteArrayView enterprise = trapField(rest, BerTag::kObjectId, 1, kMaxContent, "SNMP trap enterprise is not an OID");
  const QByteArrayView agent = trapField(rest, BerTag::kIpAddress, 4, 4, "SNMP trap agent address is not an IpAddress");
  const QByteArrayView generic =
      trapField(rest, BerTag::kInteger, 1, kMaxPduIntegerBytes, "SNMP generic-trap is not an INTEGER");
  const QByteArrayView specific =
      trapField(rest, BerTag::kInteger, 1, kMaxPduIntegerBytes, "SNMP specific-trap is not an INTEGER");
  // The time-stamp may end the PDU: a trap without bindings is still a trap.
  const TlvBounds stamp = boundsOf(rest);
  if (stamp.Total() > rest.size()) fail(kErrSnmpMalformed, "SNMP TLV runs past the data");
  if (byteAt(rest, 0) != BerTag::kTimeTicks || stamp.declared < 1 || stamp.declared > kMaxPduIntegerBytes)
    fail(kErrSnmpMalformed, "SNMP trap time-stamp is not TimeTicks");
  const QByteArrayView bindings = rest.sliced(stamp.Total());
  if (!bindings.isEmpty() && byteAt(bindings, 0) != BerTag::kSequence)
    fail(kErrSnmpMalformed, "SNMP trap bindings are not a SEQUENCE");
  // Fewer than 4 bytes hold no binding: the trap carries none.
  const QByteArrayView listContent = bindings.size() >= 4 ? bindingList(bindings, options) : QByteArrayView();
  if (envelope && envelope->Missing > 0) {
    if (envelope->PduMissing != envelope->Missing)
      fail(kErrSnmpMalformed, "SNMP trap message claims more bytes than arrived");
    // A list header that is cut itself is a list cut short; a whole one must claim the
    // same bytes as the PDU and the message around it.
    const bool wholeHeader = bindings.size() >= 2 && (byteAt(bindings, 1) <= 0x80 ||
                                                      bindings.size() >= 2 + (byteAt(bindings, 1) - 0x80));
    if (wholeHeader && boundsOf(bindings).Total() - bindings.size() != envelope->PduMissing)
      fail(kErrSnmpMalformed, "SNMP trap message claims more bytes than arrived");
  }
  // Every field is read before any is set: a refused trap leaves Message as it was.
  QString enterpriseText = DecodeOid(contentView(enterprise, options));
  QString agentText = DecodeIpAddress(contentView(agent, options));
  const qint32 genericTrap = pduInt32(generic, options);
  const qint32 specificTrap = pduInt32(specific, options);
  const quint32 upTime = static_cast<quint32>(
      pduInteger(rest.first(stamp.Total()), 0, std::numeric_limits<quint32>::max(), options));
  setVariables(Message, listContent, options);
  Message.Enterprise = std::move(enterpriseText);
  Message.IpInTrap = std::move(agentText);
  Message.GenericTrap = genericTrap;
  Message.SpecificTrap = specificTrap;
  Message.UpTime = upTime;
}

}  // namespace

cSnmpVariablePtr DecodeVarBind(QByteArrayView tlv, const SnmpDecodeOptions& options) {
  auto v = std::make_shared<cSnmpVariable>();
  decodeVarBindInto(*v, tlv, options, nullptr);
  return v;
}

cSnmpVariableSPtr DecodeVarBindList(QByteArrayView content, const SnmpDecodeOptions& options) {
  auto list = std::make_shared<cSnmpVariableS>();
  decodeVarBindsInto(*list, content, options);
  return list;
}

SnmpDatagramParts SplitDatagram(QByteArrayView datagram, const SnmpDecodeOptions& options) {
  SnmpDatagramParts parts;
  QByteArrayView community;
  parts.PduContent =
      splitDatagramInto(datagram, &community, &parts.PduTag, options, &parts.Envelope).toByteArray();
  parts.Community = DecodeValueText(community, options);
  return parts;
}

namespace {

void decodeRequestPdu(QByteArrayView pduContent, cSnmpMessage& Message, const SnmpDecodeOptions& options,
                      SharedText* shared, const ListShape* shape) {
  QByteArrayView rest = pduContent;
  Message.ID = pduInt32(splitFirst(rest, rest), options);
  Message.Exception = pduInt32(splitFirst(rest, rest), options);
  Message.ExceptionIndex = pduInt32(splitFirst(rest, rest), options);
  setVariables(Message, bindingList(rest, options), options, shared, shape);
}

// The binding list's content of a request-shaped PDU as far as it reads, without
// raising (empty where it does not read): it sizes the message's text block only.
QByteArrayView peekBindingList(QByteArrayView pduContent) {
  QByteArrayView rest = pduContent;
  for (int field = 0; field < 4; ++field) {
    int header = 0;
    qint16 declared = 0;
    if (readLength(rest, header, declared) != LengthRead::Sound) return QByteArrayView();
    if (field == 3) return rest.sliced(header, qMin<qsizetype>(declared, rest.size() - header));
    if (header + declared > rest.size()) return QByteArrayView();
    rest = rest.sliced(header + declared);
  }
  return QByteArrayView();
}

}  // namespace

void DecodeRequestPdu(QByteArrayView pduContent, cSnmpMessage& Message,
                      const SnmpDecodeOptions& options) {
  decodeRequestPdu(pduContent, Message, options, nullptr, nullptr);
}

void DecodeTrapPdu(QByteArrayView pduContent, cSnmpMessage& Message,
                   const SnmpDecodeOptions& options) {
  decodeTrap(pduContent, Message, options, nullptr);
}

void DecodeTrap(const SnmpDatagramParts& parts, cSnmpMessage& Message,
                const SnmpDecodeOptions& options) {
  decodeTrap(parts.PduContent, Message, options, &parts.Envelope);
}

void DecodeMessage(QByteArrayView datagram, cSnmpMessage& Message,
                   const SnmpDecodeOptions& options) {
  SnmpEnvelope envelope;
  QByteArrayView community;
  qint32 tag = 0;
  const QByteArrayView pdu = splitDatagramInto(datagram, &community, &tag, options, &envelope);
  Message.SnmpCommandType = tag;
  switch (tag) {
    case PduTag::kGetResponse:
    case PduTag::kTrapV2: {
      // The community and every binding's texts in one block.
      const ListShape shape = shapeOf(peekBindingList(pdu));
      SharedText shared(textChars(community) + shape.Chars);
      Message.Community = valueText(community, options, &shared);
      decodeRequestPdu(pdu, Message, options, &shared, &shape);
      break;
    }
    case PduTag::kTrap:
      Message.Community = DecodeValueText(community, options);
      decodeTrap(pdu, Message, options, &envelope);
      break;
    default:
      Message.Community = DecodeValueText(community, options);
      break;
  }
}
