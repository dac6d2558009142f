#include "modIPTable.h"

#include "modErr.h"
#include "modlanguage.h"

#include <QRegularExpression>
#include <QStringList>

VELTRIM_LANG_SECTION("modIPTable")

QString PrefixToMask(qint16 prefix) {
  // 32 is the host mask, not the empty one.
  if (prefix < 0 || prefix > 32) return QStringLiteral("0.0.0.0");
  const quint32 mask = prefix == 0 ? 0u : ~0u << (32 - prefix);
  return QStringLiteral("%1.%2.%3.%4")
      .arg((mask >> 24) & 0xFF)
      .arg((mask >> 16) & 0xFF)
      .arg((mask >> 8) & 0xFF)
      .arg(mask & 0xFF);
}

qint16 MaskToPrefix(const QString& mask) {
  static const QRegularExpression octetText(QStringLiteral("^\\s*\\d{1,3}\\s*$"));
  const QStringList parts = mask.split(QLatin1Char('.'));
  // Only the first four parts are examined; parts after them are ignored.
  if (parts.size() < 4) RaiseUserError(LangText(2));
  qint16 count = 0;
  bool zeroSeen = false;
  for (const QString& part : parts.first(4)) {
    if (!octetText.match(part).hasMatch()) RaiseUserError(LangText(2));
    const int octet = part.trimmed().toInt();
    if (octet > 255) RaiseUserError(LangText(2));
    for (int bit = 7; bit >= 0; --bit) {
      if ((octet >> bit) & 1) {
        if (zeroSeen) RaiseUserError(LangText(2));
        ++count;
      } else {
        zeroSeen = true;
      }
    }
  }
  return count;
}
