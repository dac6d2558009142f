#include "modFrmHE.h"

#include "HeTransponderSync.h"
#include "HeTrsList.h"
#include "ModStringTrans.h"
#include "cMIBInfos.h"
#include "cMibEnumItems.h"
#include "cMibEnums.h"
#include "cSnmpMessage.h"
#include "modOid.h"

namespace {

constexpr char kHec[] = "1.3.6.1.4.1.17409.1.88";
constexpr char kHech[] = "1.3.6.1.4.1.17409.1.89";

bool under(const QString& oid, const char* root, const char* rest) {
  return oid.startsWith(QLatin1String(root) + QLatin1String(rest));
}
bool underEither(const QString& oid, const char* rest) { return under(oid, kHec, rest) || under(oid, kHech, rest); }

// The on-line mark of a link-state value: its shown text when that is a mark,
// otherwise the enumerated value's own name ("online"), whatever the language.
QString onlineMark(const QString& object, const QString& value, const QString& shown) {
  if (HeTransponderSync::IsOnlineMark(shown)) return shown;
  if (const cMibEnumItems* list = gMibEnums().Find(object)) {
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (ok && n >= -32768 && n <= 32767) {
      if (const MibEnumItem* item = list->Item(static_cast<qint16>(n))) return item->EName;
    }
  }
  return shown;
}

}  // namespace

qint16 ClassifyHeOid(const QString& oid) {
  // Text prefixes, first match wins: columns 20 to 39 count as 2 and 3.
  if (underEither(oid, ".2.2.1.3")) return HeOidClass::kKeyColumn;
  if (underEither(oid, ".2.2.1.2")) return HeOidClass::kFirstColumn;
  if (underEither(oid, ".2.2.1")) return HeOidClass::kTableColumn;
  if (underEither(oid, ".1.1.0")) return HeOidClass::kCommonInfo;
  if (under(oid, kHech, ".5.1.1.3")) return HeOidClass::kProxyType3;
  if (under(oid, kHech, ".5.1.1.2")) return HeOidClass::kProxyType2;
  if (under(oid, kHech, ".5.2")) return HeOidClass::kProxyTypes;
  return HeOidClass::kOther;
}

void FillHeTrsList(HeTrsList& list, qint32 heType, const cSnmpMessage& msg) {
  for (const auto& v : *msg.Variables) {
    const OidParts parts = SplitOid(v->OID);
    if (!parts.IsTable && !gMIBInfos().Item(parts.ObjectOid)) return;
    const qint32 row = GetOidLastIndex(v->OID);
    QString column;
    try {
      column = GetOidParent(v->OID);
    } catch (...) {
      continue;
    }
    const qint32 col = GetOidLastIndex(column);
    const QString text = EValueToDsp(column, v->Value);
    list.SetCell(col, row, text, heType);
    if (col == 4 && list.Columns().contains(4)) list.Row(row).OnlineMark = onlineMark(column, v->Value, text);
  }
}
