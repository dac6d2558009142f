#include "modLoadMib.h"

#include "QVADO2.h"
#include "RaisedError.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "cMibTables.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kErrInvalidUseOfNull = 94;
constexpr int kErrOverflow = 6;

QVariant field(const QString& name, const QString& table) {
  const QVariant v = gRecordSet().Fields(name);
  if (v.isNull())
    throw RaisedError(kErrInvalidUseOfNull, QStringLiteral("Load") + table,
                      QStringLiteral("Invalid use of Null: ") + table + QLatin1Char('.') + name);
  return v;
}

double number(const QString& name, const QString& table) {
  const QVariant v = field(name, table);
  bool ok = false;
  const double d = v.toString().trimmed().toDouble(&ok);
  if (!ok) throw RaisedError(kErrTypeMismatch, QStringLiteral("Load") + table,
                             QStringLiteral("Type mismatch: ") + table + QLatin1Char('.') + name);
  return d;
}

// Whole numbers round half to even, as the conversions of the stored rows do.
qint64 whole(const QString& name, const QString& table, qint64 lo, qint64 hi) {
  const double d = std::nearbyint(number(name, table));
  if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)))
    throw RaisedError(kErrOverflow, QStringLiteral("Load") + table,
                      QStringLiteral("Overflow: ") + table + QLatin1Char('.') + name);
  return static_cast<qint64>(d);
}

qint32 asLong(const QString& name, const QString& table) {
  return static_cast<qint32>(whole(name, table, std::numeric_limits<qint32>::min(),
                                   std::numeric_limits<qint32>::max()));
}

float asSingle(const QString& name, const QString& table) {
  return static_cast<float>(number(name, table));
}

bool asBoolean(const QString& name, const QString& table) { return number(name, table) != 0; }

QString strictText(const QString& name, const QString& table) {
  return field(name, table).toString();
}

QString text(const QString& name) {
  const QVariant v = gRecordSet().Fields(name);
  return v.isNull() ? QString() : v.toString();
}

}  // namespace

void LoadMibInfos(const MibLoadProgress& progress) {
  const QString t = QStringLiteral("MIB");
  QVRecordSet& rs = gRecordSet();
  rs.OpenRecordSet(QStringLiteral("Select * From MIB order by OID"));
  const int count = rs.RecordCount();
  int row = 0;
  while (!rs.Eof()) {
    ++row;
    if (progress) progress(row, count);
    const QString oid = strictText(QStringLiteral("OID"), t);
    cMIBInfo* info = gMIBInfos().Add(oid);
    info->OIDName = strictText(QStringLiteral("OIDName"), t);
    info->ValueScale = asSingle(QStringLiteral("Scale"), t);
    info->DataType = asLong(QStringLiteral("DataType"), t);
    info->Access = asLong(QStringLiteral("Access"), t);
    info->AdvanceOption = asLong(QStringLiteral("Advance"), t);
    info->MaxValue = asSingle(QStringLiteral("MaxValue"), t);
    info->MinValue = asSingle(QStringLiteral("MinValue"), t);
    info->DspEnable = asBoolean(QStringLiteral("DspEnable"), t);
    info->Description = text(QStringLiteral("Description"));
    info->IsActive = asBoolean(QStringLiteral("Actived"), t);
    info->VarCs = text(QStringLiteral("DspName"));
    info->VarEn = text(QStringLiteral("EngName"));
    if (info->DataType == MibDataType::kTableEntry)
      gMibTables().Add(oid, asLong(QStringLiteral("Scale"), t));
    rs.MoveNext();
  }
}

void LoadMibEnums() {
  const QString t = QStringLiteral("MIBEnum");
  QVRecordSet& rs = gRecordSet();
  rs.OpenRecordSet(QStringLiteral("Select OID  from MibEnum Group By OID"));
  while (!rs.Eof()) {
    gMibEnums().Add(strictText(QStringLiteral("OID"), t));
    rs.MoveNext();
  }
  rs.OpenRecordSet(QStringLiteral("Select * from MIBEnum Order By OID,EValue"));
  while (!rs.Eof()) {
    cMibEnumItems* list = gMibEnums().Item(strictText(QStringLiteral("OID"), t));
    MibEnumItem* item = list->Add(static_cast<qint16>(whole(QStringLiteral("EValue"), t, -32768, 32767)));
    item->EName = text(QStringLiteral("EName"));
    item->VarCs = text(QStringLiteral("DspName"));
    item->VarEn = text(QStringLiteral("EngName"));
    rs.MoveNext();
  }
}
