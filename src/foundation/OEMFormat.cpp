#include "OEMFormat.h"

#include "RaisedError.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

VELTRIM_LANG_SECTION("OEMInfo")

namespace OEMFormat {

namespace {

constexpr int kErrOem = 3001;  // internal: caught by OpenFile, never shown

// The texts the checks below give to fail():
// LangText numbers: 3-7, 10
[[noreturn]] void fail(int text) { throw RaisedError(kErrOem, QStringLiteral("OEMInfo"), LangText(text)); }

quint8 byteAt(const QByteArray& b, qsizetype i) { return static_cast<quint8>(b[i]); }

}  // namespace

QByteArray DescrambleBytes(const QByteArray& bytes) {
  QByteArray out(bytes);
  for (char& c : out) c = static_cast<char>(static_cast<quint8>(c) ^ kScrambleByte);
  return out;
}

void ReadBerLength(const QByteArray& element, int* headerLength, int* contentLength) {
  if (element.size() < 2) fail(4);
  const quint8 first = byteAt(element, 1);
  if (first <= 0x80) {
    *headerLength = 2;
    *contentLength = first;
    return;
  }
  const int k = first - 0x80;
  if (element.size() < 2 + k) fail(4);
  qint64 length = 0;
  for (int i = 2; i < 2 + k; ++i) {
    length = length * 256 + byteAt(element, i);
    if (length > kMaxLength) fail(6);
  }
  *headerLength = k + 2;
  *contentLength = static_cast<int>(length);
}

QByteArray TakeBerElement(const QByteArray& bytes, QByteArray* rest) {
  int h = 0, l = 0;
  ReadBerLength(bytes, &h, &l);
  const qsizetype total = static_cast<qsizetype>(h) + l;
  if (total > kMaxLength) fail(6);
  if (total >= bytes.size()) fail(total == bytes.size() ? 7 : 3);
  if (bytes.size() - total > kMaxLength) fail(6);
  *rest = bytes.mid(total);
  return bytes.left(total);
}

QByteArray GetBerContent(const QByteArray& element) {
  int h = 0, l = 0;
  ReadBerLength(element, &h, &l);
  if (l != element.size() - h) fail(4);
  if (l < 1) fail(5);
  return element.mid(h);
}

QString BytesToUnicodeText(const QByteArray& bytes) {
  // An odd last byte has no partner and is left out.
  QString out(bytes.size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < out.size(); ++i)
    out[i] = QChar(static_cast<char16_t>(byteAt(bytes, 2 * i) | (byteAt(bytes, 2 * i + 1) << 8)));
  return out;
}

QString BerValueText(const QByteArray& element) {
  const QByteArray content = GetBerContent(element);
  const quint8 tag = byteAt(element, 0);
  if (tag == 5) return QStringLiteral("Null");
  if (tag == 0x30) return QStringLiteral("Sequence");
  if (tag == 6) return BytesToUnicodeText(content);
  if (tag == 4) return BytesToHex(content);
  if (tag == 3) return BytesToUnicodeText(content);
  // A signed big-endian integer; more than 64 bits cannot be held.
  if (content.size() > 8) fail(10);
  quint64 value = 0;
  for (char c : content) value = (value << 8) | static_cast<quint8>(c);
  qint64 signedValue = static_cast<qint64>(value);
  if (content.size() < 8 && byteAt(content, 0) >= 0x80)
    signedValue -= static_cast<qint64>(1) << (8 * content.size());
  return QString::number(signedValue);
}

OEMVariable ParseOemRecord(const QByteArray& content) {
  QByteArray valueElement;
  const QByteArray nameElement = TakeBerElement(content, &valueElement);
  OEMVariable v;
  v.VarName = BerValueText(nameElement);
  v.Syntax = byteAt(valueElement, 0);
  v.Value = BerValueText(valueElement);
  return v;
}

void ParseOemRecords(const QByteArray& body, OEMVariables* records) {
  *records = OEMVariables();
  if (body.size() < 6) return;
  QByteArray rest = body;
  for (;;) {
    int h = 0, l = 0;
    ReadBerLength(rest, &h, &l);
    const qsizetype total = static_cast<qsizetype>(h) + l;
    if (total > rest.size()) fail(3);
    if (total > kMaxLength) fail(6);
    if (total == rest.size()) {
      records->Add(ParseOemRecord(GetBerContent(rest)));
      return;
    }
    QByteArray next;
    const QByteArray element = TakeBerElement(rest, &next);
    records->Add(ParseOemRecord(GetBerContent(element)));
    rest = next;
  }
}

bool ReadFile(const QByteArray& file, OEMVariables* records) {
  try {
    if (file.isEmpty() || Crc8(file) != 0 || file.size() < 2) {
      *records = OEMVariables();
      return false;
    }
    ParseOemRecords(DescrambleBytes(file.left(file.size() - 1)), records);
    return true;
  } catch (const RaisedError&) {
    return false;
  }
}

QByteArray EncodeLength(int length) {
  if (length < 0 || length > kMaxLength) fail(6);
  if (length <= 0x80) return QByteArray(1, static_cast<char>(length));
  QByteArray digits;
  for (int n = length; n > 0; n >>= 8) digits.prepend(static_cast<char>(n & 0xFF));
  return QByteArray(1, static_cast<char>(0x80 + digits.size())) + digits;
}

QByteArray Element(quint8 tag, const QByteArray& content) {
  if (content.isEmpty()) fail(5);
  QByteArray out = QByteArray(1, static_cast<char>(tag)) + EncodeLength(static_cast<int>(content.size())) + content;
  if (out.size() > kMaxLength) fail(6);
  return out;
}

QByteArray TextElement(const QString& text) {
  QByteArray content;
  content.reserve(text.size() * 2);
  for (QChar c : text) {
    content.append(static_cast<char>(c.unicode() & 0xFF));
    content.append(static_cast<char>(c.unicode() >> 8));
  }
  return Element(kTagText, content);
}

QByteArray IntegerElement(qint64 value) {
  QByteArray content;
  for (int shift = 56; shift >= 0; shift -= 8) content.append(static_cast<char>((value >> shift) & 0xFF));
  // The shortest two's-complement form.
  while (content.size() > 1) {
    const quint8 b0 = byteAt(content, 0), b1 = byteAt(content, 1);
    if ((b0 == 0x00 && b1 < 0x80) || (b0 == 0xFF && b1 >= 0x80))
      content.remove(0, 1);
    else
      break;
  }
  return Element(kTagInteger, content);
}

QByteArray Record(const QString& name, const QByteArray& valueElement) {
  return Element(0x30, TextElement(name) + valueElement);
}

QByteArray FileFromBody(const QByteArray& body) {
  QByteArray file = DescrambleBytes(body);
  file.append(static_cast<char>(Crc8(file)));
  return file;
}

}  // namespace OEMFormat
