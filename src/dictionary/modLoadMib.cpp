#include "modLoadMib.h"

#include "LoadedRow.h"
#include "QVADO2.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "cMibTables.h"

void LoadMibInfos(const MibLoadProgress& progress) {
  const DbRows rows = gADO().Connection().Select(QStringLiteral("Select * From MIB order by OID"));
  const int count = static_cast<int>(rows.Rows.size());
  LoadedRow r(rows, QStringLiteral("MIB"), QStringLiteral("LoadMibInfos"));
  for (int i = 0; i < count; ++i) {
    if (progress) progress(i + 1, count);
    r.Seek(i);
    QString oid;
    if (!r.TextKey(QStringLiteral("OID"), [](const QString& k) { return gMIBInfos().Item(k) != nullptr; }, &oid))
      continue;
    cMIBInfo* info = gMIBInfos().Add(oid);
    r.StrictText(QStringLiteral("OIDName"), &info->OIDName);
    info->ValueScale = r.Single(QStringLiteral("Scale"), 0);
    info->DataType = r.Long(QStringLiteral("DataType"), 0);
    info->Access = r.Long(QStringLiteral("Access"), 0);
    info->AdvanceOption = r.Long(QStringLiteral("Advance"), 0);
    info->MaxValue = r.Single(QStringLiteral("MaxValue"), 0);
    info->MinValue = r.Single(QStringLiteral("MinValue"), 0);
    info->DspEnable = r.Boolean(QStringLiteral("DspEnable"), false);
    info->Description = r.Text(QStringLiteral("Description"));
    info->IsActive = r.Boolean(QStringLiteral("Actived"), false);
    info->VarCs = r.Text(QStringLiteral("DspName"));
    info->VarEn = r.Text(QStringLiteral("EngName"));
    if (info->DataType == MibDataType::kTableEntry)
      gMibTables().Add(oid, r.Long(QStringLiteral("Scale"), 0));
    r.Finish();
  }
}

void LoadMibEnums() {
  const QString loader = QStringLiteral("LoadMibEnums");
  DbConnection& conn = gADO().Connection();
  const DbRows lists = conn.Select(QStringLiteral("Select OID  from MibEnum Group By OID"));
  LoadedRow l(lists, QStringLiteral("MIBEnum"), loader);
  for (int i = 0; i < lists.Rows.size(); ++i) {
    l.Seek(i);
    QString oid;
    if (l.TextKey(QStringLiteral("OID"), [](const QString& k) { return gMibEnums().Find(k) != nullptr; }, &oid))
      gMibEnums().Add(oid);
  }
  const DbRows rows = conn.Select(QStringLiteral("Select * from MIBEnum Order By OID,EValue"));
  LoadedRow r(rows, QStringLiteral("MIBEnum"), loader);
  for (int i = 0; i < rows.Rows.size(); ++i) {
    r.Seek(i);
    QString oid;
    if (!r.TextKey(QStringLiteral("OID"), [](const QString& k) { return gMibEnums().Find(k) == nullptr; }, &oid))
      continue;  // no list: the first pass skipped its OID
    cMibEnumItems* list = gMibEnums().Find(oid);
    qint64 value = 0;
    if (!r.LongKey(QStringLiteral("EValue"), -32768, 32767,
                   [list](qint64 v) { return list->Item(static_cast<qint16>(v)) != list->FallbackItem(); }, &value))
      continue;
    MibEnumItem* item = list->Add(static_cast<qint16>(value));
    item->EName = r.Text(QStringLiteral("EName"));
    item->VarCs = r.Text(QStringLiteral("DspName"));
    item->VarEn = r.Text(QStringLiteral("EngName"));
  }
}

void ReleaseMibs() {
  gMIBInfos().Clear();
  gMibTables().Clear();
  gMibEnums().Clear();
}
