#include "modLoadMib.h"

#include "LoadedRow.h"
#include "QVADO2.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "cMibTables.h"

namespace {

const QString kSkipped = QStringLiteral("the row is skipped");
const QString kDefaulted = QStringLiteral("the field is defaulted");

}  // namespace

void LoadMibInfos(const MibLoadProgress& progress) {
  const DbRows rows = gADO().Connection().Select(QStringLiteral("Select * From MIB order by OID"));
  const int count = static_cast<int>(rows.Rows.size());
  LoadedRow r(rows, QStringLiteral("MIB"));
  const QString loader = QStringLiteral("LoadMibInfos");
  for (int i = 0; i < count; ++i) {
    if (progress) progress(i + 1, count);
    r.Seek(i);
    QString oid;
    if (!r.StrictText(QStringLiteral("OID"), &oid) || oid.isEmpty() || gMIBInfos().Item(oid)) {
      if (r.Notes().isEmpty()) r.Note(oid.isEmpty() ? QStringLiteral("OID is empty") : QStringLiteral("OID is already loaded"));
      r.LogNotes(loader, oid, kSkipped);
      continue;
    }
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
    r.LogNotes(loader, oid, kDefaulted);
  }
}

void LoadMibEnums() {
  const QString loader = QStringLiteral("LoadMibEnums");
  DbConnection& conn = gADO().Connection();
  const DbRows lists = conn.Select(QStringLiteral("Select OID  from MibEnum Group By OID"));
  LoadedRow l(lists, QStringLiteral("MIBEnum"));
  for (int i = 0; i < lists.Rows.size(); ++i) {
    l.Seek(i);
    QString oid;
    if (!l.StrictText(QStringLiteral("OID"), &oid) || gMibEnums().Find(oid)) {
      l.LogNotes(loader, oid, kSkipped);
      continue;
    }
    gMibEnums().Add(oid);
  }
  const DbRows rows = conn.Select(QStringLiteral("Select * from MIBEnum Order By OID,EValue"));
  LoadedRow r(rows, QStringLiteral("MIBEnum"));
  for (int i = 0; i < rows.Rows.size(); ++i) {
    r.Seek(i);
    QString oid;
    cMibEnumItems* list = r.StrictText(QStringLiteral("OID"), &oid) ? gMibEnums().Find(oid) : nullptr;
    const qint16 value = r.Integer(QStringLiteral("EValue"), 0);
    if (!r.Notes().isEmpty() || !list || list->Item(value) != list->FallbackItem()) {
      if (r.Notes().isEmpty())
        r.Note(!list ? QStringLiteral("OID has no value list") : QStringLiteral("EValue is already loaded"));
      r.LogNotes(loader, oid, kSkipped);
      continue;
    }
    MibEnumItem* item = list->Add(value);
    item->EName = r.Text(QStringLiteral("EName"));
    item->VarCs = r.Text(QStringLiteral("DspName"));
    item->VarEn = r.Text(QStringLiteral("EngName"));
  }
}
