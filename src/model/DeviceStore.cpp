#include "DeviceStore.h"

#include "DbText.h"
#include "QVADO2.h"

namespace DeviceStore {

namespace {
DbRows select(const QString& sql, const QVariantList& params = {}) { return gADO().Connection().Select(sql, params); }

QLatin1String tableName(AlarmTable table) {
  return table == AlarmTable::Analog ? QLatin1String("TrsProperty") : QLatin1String("TrsPropertyDst");
}
}  // namespace

DbRows Variables(const QString& TrsIndex) {
  return select(QStringLiteral("SELECT OID, \"Index\", EValue FROM TrsVariable WHERE TrsIndex = ? ORDER BY VarID"),
                {DbText(TrsIndex)});
}

DbRows InstanceVariables(const QString& TrsIndex) {
  return select(QStringLiteral("SELECT OID, \"Index\", EValue FROM TrsVariable WHERE TrsIndex = ? AND \"Index\" <> '0' "
                               "ORDER BY VarID"),
                {DbText(TrsIndex)});
}

DbRows VariablesWithTimes(const QString& TrsIndex) {
  return select(QStringLiteral("SELECT OID, \"Index\", EValue, ReceiveTime FROM TrsVariable WHERE TrsIndex = ? "
                               "ORDER BY OID, \"Index\""),
                {DbText(TrsIndex)});
}

DbRows VariableKeys(const QString& TrsIndex) {
  return select(QStringLiteral("SELECT OID, \"Index\" FROM TrsVariable WHERE TrsIndex = ? ORDER BY OID"),
                {DbText(TrsIndex)});
}

DbRows VariableOfEveryDevice(const QString& MibOid, const QString& MibIndex) {
  return select(QStringLiteral("SELECT TrsIndex, EValue FROM TrsVariable WHERE OID = ? AND \"Index\" = ? ORDER BY VarID"),
                {DbText(MibOid), DbText(MibIndex)});
}

DbRows VariableValue(const QString& TrsIndex, const QString& MibOid) {
  return select(QStringLiteral("SELECT EValue FROM TrsVariable WHERE TrsIndex = ? AND OID = ?"),
                {DbText(TrsIndex), DbText(MibOid)});
}

bool VariableHolds(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex, const QString& EValue) {
  const DbRows r = select(QStringLiteral("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = ? AND OID = ? "
                                         "AND \"Index\" = ? AND EValue = ?"),
                          {DbText(TrsIndex), DbText(MibOid), DbText(MibIndex), DbText(EValue)});
  return !r.Rows.isEmpty() && r.Rows[0][0].toInt() > 0;
}

void DeleteVariable(const QString& TrsIndex, const QString& MibOid) {
  gADO().Connection().Execute(QStringLiteral("DELETE FROM TrsVariable WHERE TrsIndex = ? AND OID = ?"),
                              {DbText(TrsIndex), DbText(MibOid)});
}

DbRows NewestSamples(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex, int limit) {
  return select(QStringLiteral("SELECT EValue, ReceiveTime FROM LogVariable "
                               "WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ? ORDER BY LogID DESC LIMIT ?"),
                {DbText(TrsIndex), DbText(MibOid), DbText(MibIndex), limit});
}

DbRows AlarmStates(AlarmTable table, const QString& TrsIndex) {
  return select(QStringLiteral("SELECT OID, \"Index\", CrtAlarmState FROM %1 WHERE TrsIndex = ?").arg(tableName(table)),
                {DbText(TrsIndex)});
}

DbRows CurrentStates(AlarmTable table, const QString& TrsIndex) {
  return select(QStringLiteral("SELECT CrtAlarmState FROM %1 WHERE TrsIndex = ?").arg(tableName(table)),
                {DbText(TrsIndex)});
}

DbRows AnalogKeys(const QString& TrsIndex) {
  return select(QStringLiteral("SELECT OID, \"Index\" FROM TrsProperty WHERE TrsIndex = ?"), {DbText(TrsIndex)});
}

DbRows DiscreteKeys(const QString& TrsIndex) {
  return select(QStringLiteral("SELECT OID, \"Index\", AlarmValue, IsDoubleIndex FROM TrsPropertyDst WHERE TrsIndex = ?"),
                {DbText(TrsIndex)});
}

DbRows AnalogRow(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  return select(QStringLiteral("SELECT AlarmHIHI, AlarmHI, AlarmLO, AlarmLOLO, AlarmDeadBand, AlarmEnable, CrtAlarmState "
                               "FROM TrsProperty WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ?"),
                {DbText(TrsIndex), DbText(MibOid), DbText(MibIndex)});
}

DbRows DiscreteRows(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  return select(QStringLiteral("SELECT AlarmValue, AlarmEnable, CrtAlarmState, IsDoubleIndex FROM TrsPropertyDst "
                               "WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ?"),
                {DbText(TrsIndex), DbText(MibOid), DbText(MibIndex)});
}

DbRows DiscreteRowsWithValues(const QString& TrsIndex) {
  return select(
      QStringLiteral("SELECT d.OID, d.\"Index\", d.AlarmValue, d.CrtAlarmState, d.AlarmEnable, v.EValue "
                     "FROM TrsPropertyDst d INNER JOIN TrsVariable v ON v.TrsIndex = d.TrsIndex AND v.OID = d.OID "
                     "AND v.\"Index\" = d.\"Index\" WHERE d.TrsIndex = ? ORDER BY v.VarID, d.AlarmValue"),
      {DbText(TrsIndex)});
}

DbRows AnalogRowsWithValues(const QString& TrsIndex) {
  return select(
      QStringLiteral("SELECT p.OID, p.\"Index\", p.AlarmLOLO, p.AlarmLO, p.AlarmHI, p.AlarmHIHI, p.CrtAlarmState, "
                     "v.EValue FROM TrsProperty p INNER JOIN TrsVariable v ON v.TrsIndex = p.TrsIndex "
                     "AND v.OID = p.OID AND v.\"Index\" = p.\"Index\" WHERE p.TrsIndex = ? ORDER BY v.VarID"),
      {DbText(TrsIndex)});
}

DbRows EveryEntity() { return select(QStringLiteral("SELECT TrsIndex, PhyDescr, PhyClass, PhyVdType FROM EntityPhy")); }

DbRows Entities(const QString& TrsIndex) {
  return select(QStringLiteral("SELECT PhyIndex, PhyConIn, PhyPos, PhyDescr, PhyClass, PhyVdType FROM EntityPhy "
                               "WHERE TrsIndex = ?"),
                {DbText(TrsIndex)});
}

bool HasEntity(const QString& TrsIndex, qint32 PhyIndex) {
  const DbRows r =
      select(QStringLiteral("SELECT COUNT(*) FROM EntityPhy WHERE TrsIndex = ? AND PhyIndex = ?"), {DbText(TrsIndex), PhyIndex});
  return !r.Rows.isEmpty() && r.Rows[0][0].toInt() > 0;
}

DbRows EntityPosition(const QString& TrsIndex, qint64 PhyIndex) {
  return select(QStringLiteral("SELECT PhyPos FROM EntityPhy WHERE TrsIndex = ? AND PhyIndex = ?"),
                {DbText(TrsIndex), PhyIndex});
}

void DeleteLearntRows(const QString& TrsIndex) {
  DbConnection& conn = gADO().Connection();
  for (const char* table : {"EntityPhy", "TrsVariable", "TrsProperty", "TrsPropertyDst"})
    conn.Execute(QStringLiteral("DELETE FROM %1 WHERE TrsIndex = ?").arg(QLatin1String(table)), {DbText(TrsIndex)});
}

DbRows EveryVariable() {
  return select(QStringLiteral("SELECT TrsIndex, OID, \"Index\", EValue FROM TrsVariable ORDER BY VarID"));
}

DbRows HistoryBetween(const QString& from, const QString& to) {
  return select(QStringLiteral("SELECT TrsIndex, OID, \"Index\", EValue, ReceiveTime FROM LogVariable "
                               "WHERE ReceiveTime >= ? AND ReceiveTime <= ? ORDER BY TrsIndex, ReceiveTime, LogID"),
                {DbText(from), DbText(to)});
}

DbRows EveryAlarmLimit() {
  return select(QStringLiteral("SELECT TrsIndex, OID, \"Index\", AlarmHI, AlarmLO, AlarmEnable FROM TrsProperty"));
}

int DeleteHistoryBefore(const QString& before) {
  return gADO().Connection().Execute(QStringLiteral("DELETE FROM LogVariable WHERE ReceiveTime < ?"), {DbText(before)});
}

}  // namespace DeviceStore
