#include "HecDebugRules.h"

#include <QLocale>

namespace HecDebug {

TestMarkChange MarkTestRow(qint32 m, const QString& kind, qint32 unicast, qint32 carrier) {
  TestMarkChange change;
  if (kind == kUnicast) {
    change.Old = {unicast, unicast == carrier ? kCarrier : QString()};
    change.New = {m, m == carrier ? kUnicast + kCarrier : kUnicast};
  } else {
    change.Old = {carrier, unicast == carrier ? kUnicast : QString()};
    change.New = {m, m == unicast ? kUnicast + kCarrier : kCarrier};
  }
  return change;
}

namespace {
double number(const QString& text) { return QLocale::c().toDouble(text.trimmed()); }
}  // namespace

QString RatioText(const QString& dividend, const QString& divisor) {
  const double d = number(divisor);
  if (d == 0) return QStringLiteral("0.0%");
  return QLocale::c().toString(number(dividend) / d * 100.0, 'f', 1) + QLatin1Char('%');
}

bool UpdateRatios(RowCells& row) {
  static const char* const pairs[][3] = {{"=C7/C6", "C7", "C6"}, {"=C9/C8", "C9", "C8"}};
  for (const auto& p : pairs)
    for (const char* key : p)
      if (!row.contains(QLatin1String(key))) return false;
  for (const auto& p : pairs)
    row[QLatin1String(p[0])] = RatioText(row.value(QLatin1String(p[1])), row.value(QLatin1String(p[2])));
  return true;
}

SwitchDisplay SwitchDisplayOf(const QString& value, bool mac) {
  const bool off = QLocale::c().toDouble(value.trimmed()) == 0;
  SwitchDisplay d;
  if (off) {
    d.Caption = mac ? QStringLiteral("S&tart") : QStringLiteral("&Start");
    d.Tag = QStringLiteral("Start");
    d.Picture = QStringLiteral("Stop");
  } else {
    d.Caption = mac ? QStringLiteral("S&top") : QStringLiteral("&Stop");
    d.Picture = QStringLiteral("Run");
  }
  return d;
}

QString SwitchSetValue(const QString& tag) { return tag.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"); }

QString TrsEntry(const QString& mac, qint32 number) {
  return mac.toUpper() + QStringLiteral("%1").arg(number & 0xFF, 2, 16, QLatin1Char('0')).toUpper() +
         QStringLiteral("00");
}

qint32 FirstFreeTrsNumber(const QSet<qint32>& indexes) {
  for (qint32 n = 1; n <= 255; ++n)
    if (!indexes.contains(n)) return n - 1;
  return 255;
}

QString MacKey(const QString& text) {
  QString key = text.trimmed().toUpper();
  key.remove(QLatin1Char(' '));
  if (key.startsWith(QLatin1String("0X"))) key = key.mid(2);
  return key;
}

}  // namespace HecDebug
