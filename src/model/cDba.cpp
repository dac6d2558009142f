#include "cDba.h"

#include "DbText.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "cDirInfo.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cTrsType.h"
#include "modDbUpgrade.h"
#include "modErr.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

VELTRIM_LANG_SECTION("cDba")

namespace {

// The columns a caller may name, per table, as the schema spells them.
const QStringList kPropertyColumns = {"AlarmEnable", "CrtAlarmState", "AlarmHIHI", "AlarmHI",
                                      "AlarmLO",     "AlarmLOLO",     "AlarmDeadBand"};
const QStringList kPropertyDstColumns = {"AlarmEnable", "CrtAlarmState"};
const QStringList kEntityPhyColumns = {"PhyVdType", "PhyConIn", "PhyClass", "PhyPos", "PhylName"};

// The column as the table spells it; raises for a name that is not one of them, since
// the name becomes part of the statement.
QString checkedColumn(const QStringList& allowed, const QString& name, const QString& table) {
  for (const QString& c : allowed)
    if (c.compare(name, Qt::CaseInsensitive) == 0) return c;
  throw RaisedError(kErrInvalidArgument, QStringLiteral("cDba"),
                    LangText(2) + QLatin1Char(' ') + table + QLatin1Char('.') + name);
}

// The value as a number for the statement; raises (type mismatch) for anything else,
// since device answers are outside input.
QVariant checkedNumber(const QString& value) {
  double d = 0;
  if (!ReadNumber(value, &d) || !std::isfinite(d))
    throw RaisedError(kErrTypeMismatch, QStringLiteral("cDba"), LangText(1) + QLatin1Char(' ') + value);
  if (d == std::floor(d) && std::fabs(d) < 9.0e15) return QVariant(static_cast<qlonglong>(d));
  return QVariant(d);
}

}  // namespace

cDba::cDba() : cDba(gADO().Connection()) {}

int cDba::execute(const QString& sql, const QVariantList& params) {
  return conn_->Execute(sql, params);
}

bool cDba::lookUpFailedOrFound(const QString& sql, const QVariantList& params) {
  try {
    lookUp_.OpenRecordSet(sql, params);
  } catch (const RaisedError&) {
    // The record set is left closed: the end-of-rows test on it shows the closed-set
    // notice, and nothing is inserted.
    lookUp_.Eof();
    return true;
  }
  return lookUp_.RecordCount() > 0;
}

namespace {

// Rows go in statements of 64, 32, ... 1 rows, so that the statement texts stay few
// (and prepared) whatever the number of rows.
template <class F>
void inChunks(qsizetype rows, F&& write) {
  for (qsizetype at = 0; at < rows;) {
    qsizetype n = 64;
    while (n > rows - at) n /= 2;
    write(at, n);
    at += n;
  }
}

QString repeated(const QString& item, qsizetype n, const QString& separator = QStringLiteral(", ")) {
  QStringList items;
  for (qsizetype i = 0; i < n; ++i) items << item;
  return items.join(separator);
}

}  // namespace

const QString& cDba::chunkText(Chunk kind, qsizetype n) {
  const int key = static_cast<int>(kind) * 100 + static_cast<int>(n);
  if (const auto it = chunkTexts_.constFind(key); it != chunkTexts_.constEnd()) return it.value();
  const QString now = conn_->NowExpr();
  QString text;
  switch (kind) {
    case Chunk::LogTrapNew:
      text = QStringLiteral("INSERT INTO LogTrap (TrsIndex, OID, \"Index\", EValue, AlarmState, OccTime, Message, "
                            "IsHandel) VALUES %1 RETURNING LogId")
                 .arg(repeated(QStringLiteral("(?, ?, ?, ?, ?, %1, ?, ?)").arg(now), n));
      break;
    case Chunk::LogTrapRecover:
      text = QStringLiteral("UPDATE LogTrap SET RcvTime = %1 WHERE LogId IN (%2)").arg(now, repeated("?", n));
      break;
    case Chunk::CrtAlarmOpen:
      text = QStringLiteral("INSERT INTO CrtAlarm (TrsIndex, OID, \"Index\", EValue, AlarmState, OccTime, Message, "
                            "LogTrapID) SELECT TrsIndex, OID, \"Index\", EValue, AlarmState, %1, Message, LogId "
                            "FROM LogTrap WHERE LogId IN (%2)")
                 .arg(now, repeated("?", n));
      break;
    case Chunk::CrtAlarmDel:
      text = QStringLiteral("DELETE FROM CrtAlarm WHERE %1")
                 .arg(repeated(QStringLiteral("(TrsIndex = ? AND OID = ? AND \"Index\" = ?)"), n,
                               QStringLiteral(" OR ")));
      break;
  }
  return chunkTexts_.insert(key, text).value();
}

qint32 cDba::LogTrapSaveNew(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                            const QString& EValue, qint16 AlarmState, const QString& TrapMessage) {
  return LogTrapSaveNew(QList<AlarmRow>{{TrsIndex, MibOid, MibIndex, EValue, AlarmState, TrapMessage, 0}}).first();
}

QList<qint32> cDba::LogTrapSaveNew(const QList<AlarmRow>& rows) {
  QList<qint32> ids;
  ids.reserve(rows.size());
  inChunks(rows.size(), [&](qsizetype at, qsizetype n) {
    QVariantList params;
    params.reserve(n * 7);
    for (qsizetype i = at; i < at + n; ++i) {
      const AlarmRow& r = rows[i];
      params << DbText(r.TrsIndex) << DbText(r.MibOid) << DbText(r.MibIndex) << DbText(r.EValue)
             << static_cast<int>(r.AlarmState) << DbText(r.Message) << (r.MibOid == QLatin1String(cOidMib::kRegistrationTrap) ? 1 : 0);
    }
    const DbRows r = conn_->Select(chunkText(Chunk::LogTrapNew, n), params);
    if (r.Rows.size() != n)
      throw RaisedError(kErrProvider, QStringLiteral("cDba"), QStringLiteral("LogTrap insert gave no LogId"));
    // The rows are numbered in the order they are inserted; the order the numbers come
    // back in is the engine's.
    QList<qint32> chunk;
    for (const auto& row : r.Rows) chunk << row.at(0).toInt();
    std::sort(chunk.begin(), chunk.end());
    ids << chunk;
  });
  return ids;
}

void cDba::LogTrapSaveRecover(qint32 LogID) { LogTrapSaveRecover(QList<qint32>{LogID}); }

void cDba::LogTrapSaveRecover(const QList<qint32>& LogIDs) {
  inChunks(LogIDs.size(), [&](qsizetype at, qsizetype n) {
    const QVariantList params(LogIDs.cbegin() + at, LogIDs.cbegin() + at + n);
    execute(chunkText(Chunk::LogTrapRecover, n), params);
  });
}

void cDba::LogTrapSaveSure(qint32 LogID, const QString& HndMessage, const QString& LoginName) {
  const QString text = HndMessage.isEmpty() ? QStringLiteral(" ") : HndMessage;
  execute(QStringLiteral("UPDATE LogTrap SET HndMessage = ?, LoginName = ?, TimeHandel = %1, "
                         "IsHandel = 1 WHERE LogId = ?")
              .arg(conn_->NowExpr()),
          {text, DbText(LoginName), LogID});
}

void cDba::LogTrapSaveSure(const QList<qint32>& LogIDs, const QString& HndMessage, const QString& LoginName) {
  if (LogIDs.isEmpty()) return;
  inTransaction([&] {
    for (qint32 id : LogIDs) LogTrapSaveSure(id, HndMessage, LoginName);
  });
}

void cDba::CrtAlarmSaveNew(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                           const QString& EValue, qint16 AlarmState, const QString& Message,
                           qint32 LogTrapId) {
  execute(QStringLiteral("INSERT INTO CrtAlarm (TrsIndex, OID, \"Index\", EValue, AlarmState, OccTime, "
                         "Message, LogTrapID) VALUES (?, ?, ?, ?, ?, %1, ?, ?)")
              .arg(conn_->NowExpr()),
          {DbText(TrsIndex), DbText(MibOid), DbText(MibIndex), DbText(EValue), static_cast<int>(AlarmState),
           DbText(Message), LogTrapId});
}

void cDba::CrtAlarmSaveOpen(const QList<qint32>& LogTrapIds) {
  inChunks(LogTrapIds.size(), [&](qsizetype at, qsizetype n) {
    const QVariantList params(LogTrapIds.cbegin() + at, LogTrapIds.cbegin() + at + n);
    execute(chunkText(Chunk::CrtAlarmOpen, n), params);
  });
}

void cDba::CrtAlarmSaveDel(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex) {
  CrtAlarmSaveDel(QList<AlarmRow>{{TrsIndex, MibOid, MibIndex, QString(), 0, QString(), 0}});
}

void cDba::CrtAlarmSaveDel(const QList<AlarmRow>& parameters) {
  inChunks(parameters.size(), [&](qsizetype at, qsizetype n) {
    QVariantList params;
    params.reserve(n * 3);
    for (qsizetype i = at; i < at + n; ++i) {
      const AlarmRow& r = parameters[i];
      params << DbText(r.TrsIndex) << DbText(r.MibOid) << DbText(r.MibIndex);
    }
    execute(chunkText(Chunk::CrtAlarmDel, n), params);
  });
}

void cDba::TypeSave(const cTrsType& MyType) {
  execute(QStringLiteral("UPDATE TypeInfo SET VerName = ?, Image = ? WHERE TypeID = ?"),
          {DbText(MyType.VerName), DbText(MyType.Image), MyType.TypeID});
}

void cDba::DirSave(const cDirInfo& myDir) {
  execute(QStringLiteral("UPDATE DirInfo SET DirName = ?, CoordX = ?, CoordY = ?, ParentID = ?, Map = ?, "
                         "DirType = ? WHERE DirID = ?"),
          {DbText(CleanString(myDir.DirName)), static_cast<double>(myDir.CoordX),
           static_cast<double>(myDir.CoordY), myDir.ParentID, DbText(CleanString(myDir.Map)),
           myDir.DirType, myDir.DirID});
}

void cDba::DirSaveNew(const cDirInfo& myDir) {
  if (myDir.DirType == cDirInfo::kCmtsChannel) return;
  try {
    execute(QStringLiteral("INSERT INTO DirInfo (DirID) SELECT CAST(? AS INTEGER) "
                           "WHERE NOT EXISTS (SELECT 1 FROM DirInfo WHERE DirID = ?)"),
            {myDir.DirID, myDir.DirID});
  } catch (const RaisedError&) {
  }
  try {
    DirSave(myDir);
  } catch (const RaisedError&) {
  }
}

void cDba::DirSaveDel(qint32 DirID) {
  execute(QStringLiteral("DELETE FROM DirInfo WHERE DirID = ?"), {DirID});
}

void cDba::TrsSaveNew(cTrsInfo& myTrs) {
  try {
    execute(QStringLiteral("INSERT INTO TrsInfo (TrsIndex) SELECT CAST(? AS VARCHAR(100)) "
                           "WHERE NOT EXISTS (SELECT 1 FROM TrsInfo WHERE TrsIndex = ?)"),
            {DbText(myTrs.TrsIndex), DbText(myTrs.TrsIndex)});
  } catch (const RaisedError&) {
  }
  try {
    myTrs.SaveMe();
  } catch (const RaisedError&) {
  }
}

void cDba::TrsVerNameSave(const QString& TrsIndex, const QString& VerName) {
  execute(QStringLiteral("UPDATE TrsInfo SET VerName = ? WHERE TrsIndex = ?"), {DbText(VerName), DbText(TrsIndex)});
}

template <class F>
void cDba::inTransaction(F&& statements) {
  conn_->BeginTrans();
  try {
    statements();
    conn_->CommitTrans();
  } catch (...) {
    try {
      conn_->RollbackTrans();
    } catch (const RaisedError&) {
    }
    throw;
  }
}

void cDba::deleteTrsRows(const QString& TrsIndex, bool forReregistration) {
  static const QStringList tables = {"EntityPhy", "TrsVariable", "TrsProperty", "TrsPropertyDst", "TrsInfo",
                                     "LogVariable", "LogTrap", "CrtAlarm"};
  const QVariantList key = {DbText(TrsIndex)};
  for (const QString& t : tables) execute(QStringLiteral("DELETE FROM %1 WHERE TrsIndex = ?").arg(t), key);
  if (!forReregistration) execute(QStringLiteral("DELETE FROM HEInfo WHERE HEIP = ?"), key);
}

void cDba::TrsSaveDel(const QString& TrsIndex, bool forReregistration) {
  // All or nothing: a device half deleted would come back half registered.
  inTransaction([&] { deleteTrsRows(TrsIndex, forReregistration); });
}

void cDba::DirTrsSaveDel(qint32 DirID, const QString& TrsIndex) {
  inTransaction([&] {
    if (!TrsIndex.isEmpty()) deleteTrsRows(TrsIndex, false);
    execute(QStringLiteral("DELETE FROM DirInfo WHERE DirID = ?"), {DirID});
  });
}

void cDba::LogVariableSaveNew(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                              qint32 EValue) {
  try {
    execute(QStringLiteral("INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) "
                           "VALUES (?, ?, ?, ?, %1)")
                .arg(conn_->NowExpr()),
            {DbText(TrsIndex), DbText(MibOid), DbText(MibIndex), EValue});
  } catch (const RaisedError&) {
  }
}

void cDba::PropertySaveNew(const QString& TrsIndex, const QString& MibOid, const QString& Index) {
  const QVariantList key = {DbText(TrsIndex), DbText(MibOid), DbText(Index)};
  if (lookUpFailedOrFound(QStringLiteral("SELECT TrsIndex FROM TrsProperty WHERE TrsIndex = ? AND OID = ? "
                                         "AND \"Index\" = ?"),
                          key))
    return;
  try {
    execute(QStringLiteral("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", ReceiveTime, PhyIndex) "
                           "VALUES (?, ?, ?, %1, ?)")
                .arg(conn_->NowExpr()),
            key + QVariantList{static_cast<int>(PhyIndexOf(MibOid, Index))});
  } catch (const RaisedError&) {
  }
}

void cDba::PropertySave(const QString& TrsIndex, const QString& MibOid, const QString& Index,
                        const QString& Value, const QString& EntryFieldName, bool IsNumber) {
  const QString column = checkedColumn(kPropertyColumns, EntryFieldName, QStringLiteral("TrsProperty"));
  const QVariant value = IsNumber ? checkedNumber(Value) : DbText(Value);
  execute(QStringLiteral("UPDATE TrsProperty SET %1 = ? WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ?")
              .arg(column),
          {value, DbText(TrsIndex), DbText(MibOid), DbText(Index)});
}

void cDba::PropertyDstSaveNew(const QString& TrsIndex, const QString& MibOid, const QString& Index,
                              qint32 AlarmValue) {
  const QVariantList key = {DbText(TrsIndex), DbText(MibOid), DbText(Index), AlarmValue};
  if (lookUpFailedOrFound(QStringLiteral("SELECT TrsIndex FROM TrsPropertyDst WHERE TrsIndex = ? AND OID = ? "
                                         "AND \"Index\" = ? AND AlarmValue = ?"),
                          key))
    return;
  try {
    execute(QStringLiteral("INSERT INTO TrsPropertyDst (TrsIndex, OID, \"Index\", AlarmValue, ReceiveTime, "
                           "IsDoubleIndex) VALUES (?, ?, ?, ?, %1, ?)")
                .arg(conn_->NowExpr()),
            key + QVariantList{QVariant(AlarmValue != 0)});
  } catch (const RaisedError&) {
  }
}

void cDba::PropertyDstSave(const QString& TrsIndex, const QString& MibOid, const QString& Index,
                           qint32 AlarmValue, qint32 Value, const QString& EntryFieldName) {
  const QString column = checkedColumn(kPropertyDstColumns, EntryFieldName, QStringLiteral("TrsPropertyDst"));
  execute(QStringLiteral("UPDATE TrsPropertyDst SET %1 = ? WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ? "
                         "AND AlarmValue = ?")
              .arg(column),
          {Value, DbText(TrsIndex), DbText(MibOid), DbText(Index), AlarmValue});
}

void cDba::PropertyDstSaveAllLine(const QString& TrsIndex, const QString& MibOid, const QString& Index,
                                  qint32 Value, const QString& EntryFieldName) {
  const QString column = checkedColumn(kPropertyDstColumns, EntryFieldName, QStringLiteral("TrsPropertyDst"));
  execute(QStringLiteral("UPDATE TrsPropertyDst SET %1 = ? WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ?")
              .arg(column),
          {Value, DbText(TrsIndex), DbText(MibOid), DbText(Index)});
}

void cDba::PropertyDstRecoverAlamvalueSave(const QString& TrsIndex, const QString& MibOid,
                                           const QString& Index) {
  execute(QStringLiteral("UPDATE TrsPropertyDst SET CrtAlarmState = 1 WHERE TrsIndex = ? AND OID = ? "
                         "AND \"Index\" = ?"),
          {DbText(TrsIndex), DbText(MibOid), DbText(Index)});
}

void cDba::EntityPhySaveNew(const QString& TrsIndex, qint32 PhyIndex, const QString& PhyDescr) {
  if (lookUpFailedOrFound(QStringLiteral("SELECT TrsIndex FROM EntityPhy WHERE TrsIndex = ? AND PhyIndex = ?"),
                          {DbText(TrsIndex), PhyIndex}))
    return;
  try {
    execute(QStringLiteral("INSERT INTO EntityPhy (TrsIndex, PhyIndex, PhyDescr) VALUES (?, ?, ?)"),
            {DbText(TrsIndex), PhyIndex, DbText(CleanString(PhyDescr))});
  } catch (const RaisedError&) {
  }
}

void cDba::EntityPhySave(const QString& TrsIndex, qint32 PhyIndex, const QString& DspValue,
                         const QString& EntryFieldName, bool IsNumber) {
  const QString column = checkedColumn(kEntityPhyColumns, EntryFieldName, QStringLiteral("EntityPhy"));
  const QVariant value = IsNumber ? checkedNumber(DspValue) : DbText(CleanString(DspValue));
  execute(QStringLiteral("UPDATE EntityPhy SET %1 = ? WHERE TrsIndex = ? AND PhyIndex = ?").arg(column),
          {value, DbText(TrsIndex), PhyIndex});
}

void cDba::LogTrsSaveDel(const QString& TrsIndex) {
  execute(QStringLiteral("DELETE FROM LogTrap WHERE TrsIndex = ?"), {DbText(TrsIndex)});
  execute(QStringLiteral("DELETE FROM CrtAlarm WHERE TrsIndex = ?"), {DbText(TrsIndex)});
}

void cDba::LogAllSaveDel() {
  execute(QStringLiteral("DELETE FROM LogTrap"));
  execute(QStringLiteral("DELETE FROM CrtAlarm"));
}

cDba& gDba() {
  static cDba dba;
  return dba;
}
