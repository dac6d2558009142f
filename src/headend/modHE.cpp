#include "modHE.h"

QString HeMibRoot(qint32 heType) {
  return QStringLiteral("1.3.6.1.4.1.17409.1.") + (heType == kHeTypeHec ? QStringLiteral("88") : QStringLiteral("89"));
}

HeOidTables InitHeOidTable(qint32 heType) {
  const QString root = HeMibRoot(heType);
  const bool hec = heType == kHeTypeHec;
  HeOidTables t;
  const char* suffixes[HeOid::kCount] = {".1.1", ".1.4", ".1.8", hec ? ".1.10" : ".1.9", ".3.1", ".3.2",
                                         ".3.3", ".3.4", ".3.5", ".3.8",                 ".1.3"};
  for (int i = 0; i < HeOid::kCount; ++i) t.HeOidTable[i] = root + QLatin1String(suffixes[i]);
  if (hec) t.HeRfOidTable = {root + QStringLiteral(".7.1"), root + QStringLiteral(".7.2"), root + QStringLiteral(".7.3")};
  return t;
}
