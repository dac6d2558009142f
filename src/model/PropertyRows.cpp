#include "PropertyRows.h"

#include "DbText.h"
#include "QVADO2.h"

std::vector<PropertyRow> ReadPropertyRows(const QString& oid) {
  QString sql = QStringLiteral(
      "SELECT P.TrsIndex, P.OID, P.\"Index\", P.PhyIndex, P.AlarmHIHI, P.AlarmHI, P.AlarmLO, P.AlarmLOLO, "
      "P.AlarmDeadBand, E.PhyDescr, P.AlarmEnable FROM TrsProperty P "
      "LEFT JOIN EntityPhy E ON P.TrsIndex = E.TrsIndex AND P.PhyIndex = E.PhyIndex");
  QVariantList params;
  if (!oid.isEmpty()) {
    sql += QStringLiteral(" WHERE P.OID = ?");
    params << DbText(oid);
  }
  const DbRows rows = gADO().Connection().Select(sql, params);
  std::vector<PropertyRow> out;
  out.reserve(static_cast<size_t>(rows.Rows.size()));
  for (const auto& r : rows.Rows) {
    PropertyRow row;
    row.TrsIndex = r[0].toString();
    row.Oid = r[1].toString();
    row.Index = r[2].toString();
    row.PhyIndex = r[3].toInt();
    for (int i = 0; i < 5; ++i) row.Values[static_cast<size_t>(i)] = r[4 + i].toInt();
    row.PhyDescr = r[9].toString();
    row.Enable = r[10].toString().trimmed();
    out.push_back(row);
  }
  return out;
}
