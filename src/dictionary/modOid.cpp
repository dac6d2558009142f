#include "modOid.h"

#include "RaisedError.h"
#include "cMIBInfos.h"
#include "cMibTables.h"

#include <QList>
#include <QStringView>

#include <cmath>
#include <limits>

QString GetOidParent(const QString& oid) {
  if (oid.isEmpty()) return QString();
  const qsizetype dot = oid.lastIndexOf(QLatin1Char('.'));
  if (dot < 0)
    throw RaisedError(kErrInvalidArgument, QStringLiteral("GetOidParent"),
                      QStringLiteral("Invalid procedure call or argument: ") + oid);
  return oid.left(dot);
}

namespace {

// Leading digits of a sub-identifier; 0 when it starts with none or overflows.
qint32 leadingNumber(QStringView text) {
  qint64 v = 0;
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
    v = v * 10 + (text[i].unicode() - '0');
    if (v > std::numeric_limits<qint32>::max()) return 0;
  }
  return static_cast<qint32>(negative ? -v : v);
}

// The sub-identifiers of a dotted-decimal OID, leading zeros dropped; empty when the
// text is none (no digits between two dots, or anything but digits and dots).
QList<QStringView> subIdentifiers(const QString& oid) {
  QList<QStringView> parts;
  for (QStringView part : QStringView(oid).split(QLatin1Char('.'))) {
    if (part.isEmpty()) return {};
    for (QChar c : part)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    while (part.size() > 1 && part.front() == QLatin1Char('0')) part = part.mid(1);
    parts << part;
  }
  return parts;
}

}  // namespace

bool OidComesAfter(const QString& Oid, const QString& Asked) {
  const QList<QStringView> a = subIdentifiers(Oid);
  const QList<QStringView> b = subIdentifiers(Asked);
  if (a.isEmpty() || b.isEmpty()) return false;
  for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
    // Digits without leading zeros: the longer is the larger, whatever its size.
    if (a[i].size() != b[i].size()) return a[i].size() > b[i].size();
    if (const int c = a[i].compare(b[i]); c != 0) return c > 0;
  }
  return a.size() > b.size();
}

qint32 GetOidLastIndex(const QString& oid) {
  const qsizetype dot = oid.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) {
    bool ok = false;
    const double d = oid.trimmed().toDouble(&ok);
    if (!ok || d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
      return 0;
    return static_cast<qint32>(std::nearbyint(d));
  }
  return leadingNumber(QStringView(oid).mid(dot + 1));
}

OidParts SplitOid(const QString& oid) {
  OidParts parts;
  for (const auto& table : gMibTables()) {
    const QString& entry = table->TableOID;
    // Only at a dot boundary: the entry "A.1" holds "A.1.3.5", never "A.12.3".
    if (oid.size() <= entry.size() + 1 || !oid.startsWith(entry) ||
        oid[entry.size()] != QLatin1Char('.'))
      continue;
    const qsizetype dot = oid.indexOf(QLatin1Char('.'), entry.size() + 2);
    if (dot < 0) break;
    parts.ObjectOid = oid.left(dot);
    parts.Instance = oid.mid(dot + 1);
    parts.IsTable = true;
    return parts;
  }
  if (gMIBInfos().Item(oid)) {
    parts.ObjectOid = oid;
    parts.Instance = QStringLiteral("0");
    return parts;
  }
  try {
    parts.ObjectOid = GetOidParent(oid);
  } catch (const RaisedError&) {
    parts.ObjectOid.clear();
  }
  parts.Instance = QString::number(GetOidLastIndex(oid));
  return parts;
}
