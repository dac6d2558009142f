#include "AnsiCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace AnsiCodec {

QByteArray ToAnsi(const QString& text) {
  QStringEncoder enc("GBK");
  if (!enc.isValid()) return text.toLocal8Bit();
  return enc.encode(text);
}

QString FromAnsi(const QByteArray& bytes) {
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
