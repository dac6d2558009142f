#include "AnsiCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace AnsiCodec {

namespace {

// GBK keeps ASCII as it is: such a text needs no converter, whose opening cost more
// than the whole of an answer's other text handling.
bool isAscii(QStringView text) {
  for (const QChar ch : text)
    if (ch.unicode() >= 0x80) return false;
  return true;
}

bool isAscii(const QByteArray& bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

QByteArray ToAnsi(const QString& text) {
  if (isAscii(text)) return text.toLatin1();
  QStringEncoder enc("GBK");
  if (!enc.isValid()) return text.toLocal8Bit();
  return enc.encode(text);
}

QString FromAnsi(const QByteArray& bytes) {
  if (isAscii(bytes)) return QString::fromLatin1(bytes);
  QStringDecoder dec("GBK");
  if (!dec.isValid()) return QString::fromLocal8Bit(bytes);
  return dec.decode(bytes);
}

qsizetype AnsiLength(const QString& text) { return ToAnsi(text).size(); }

QString LeftAnsiBytes(const QString& text, qsizetype maxBytes) {
  if (maxBytes <= 0) return QString();
  if (AnsiLength(text) <= maxBytes) return text;
  QString out;
  qsizetype used = 0;
  for (qsizetype i = 0; i < text.size();) {
    // Keep surrogate pairs together.
    qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    QString ch = text.mid(i, n);
    qsizetype len = AnsiLength(ch);
    if (used + len > maxBytes) break;
    out += ch;
    used += len;
    i += n;
  }
  return out;
}

}  // namespace AnsiCodec
