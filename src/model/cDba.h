#pragma once
// The data-store writer: alarm history, current alarms, inspection history, directory
// nodes, device types, new and deleted devices, alarm-property and entity rows.
// Every value is a bound parameter; times are the database engine's own clock.
#include "QVADO2.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class cTrsType;
class cDirInfo;
class cTrsInfo;

// One alarm as the alarm writers take many of them at once.
struct AlarmRow {
  QString TrsIndex;
  QString MibOid;
  QString MibIndex;
  QString EValue;
  qint16 AlarmState = 0;
  QString Message;
  qint32 LogId = 0;  // CrtAlarm: the LogTrap row's LogId
};

class cDba {
 public:
  // On gADO's connection, or on the one given. The writer's look-ups run on a record
  // set of its own, never on the shared gRecordSet a window may be walking.
  cDba();
  explicit cDba(DbConnection& connection) : conn_(&connection), lookUp_(connection) {}

  // Inserts one LogTrap row and returns its LogId, taken from the insert itself so
  // that stations writing at once each learn their own row.
  qint32 LogTrapSaveNew(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                        const QString& EValue, qint16 AlarmState, const QString& TrapMessage);
  // Many alarms with few statements (a slice of traps writes its rows together): the
  // new LogTrap rows and their LogIds in the order given, recovery times, the current
  // alarm of each LogTrap row just opened (its values copied from the row), and the
  // removal of current alarms by parameter (TrsIndex, MibOid, MibIndex).
  QList<qint32> LogTrapSaveNew(const QList<AlarmRow>& rows);
  void LogTrapSaveRecover(qint32 LogID);
  void LogTrapSaveRecover(const QList<qint32>& LogIDs);
  void CrtAlarmSaveOpen(const QList<qint32>& LogTrapIds);
  void CrtAlarmSaveDel(const QList<AlarmRow>& parameters);
  void LogTrapSaveSure(qint32 LogID, const QString& HndMessage, const QString& LoginName);
  // The operator's confirmation of several alarms, in one transaction: a failure
  // leaves every one of them unconfirmed and reaches the caller.
  void LogTrapSaveSure(const QList<qint32>& LogIDs, const QString& HndMessage, const QString& LoginName);
  // A refused insert reaches the caller.
  void CrtAlarmSaveNew(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                       const QString& EValue, qint16 AlarmState, const QString& Message,
                       qint32 LogTrapId);
  void CrtAlarmSaveDel(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex);
  void TypeSave(const cTrsType& MyType);
  void DirSave(const cDirInfo& myDir);
  void DirSaveNew(const cDirInfo& myDir);
  void DirSaveDel(qint32 DirID);
  // Inserts the device's row when missing, then the device's own SaveMe (which
  // writes through gADO). Failures are ignored.
  void TrsSaveNew(cTrsInfo& myTrs);
  // The device's version name alone; a failure reaches the caller.
  void TrsVerNameSave(const QString& TrsIndex, const QString& VerName);
  // Deletes the device's rows from every table, in one transaction. A head-end's
  // HEInfo row whose HEIP is the key goes too, unless the device is only being
  // deleted for its re-registration.
  void TrsSaveDel(const QString& TrsIndex, bool forReregistration = false);
  // Deletes a directory node's DirInfo row and, for a node that stands for a device,
  // every row of that device (as TrsSaveDel), in one transaction: a failure leaves the
  // node and its device whole.
  void DirTrsSaveDel(qint32 DirID, const QString& TrsIndex);
  void LogVariableSaveNew(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                          qint32 EValue);
  void PropertySaveNew(const QString& TrsIndex, const QString& MibOid, const QString& Index);
  // Sets one column of TrsProperty. With IsNumber a value that is not a number is
  // refused (error 13) and nothing is written; a column outside the table's alarm
  // columns is refused (error 5).
  void PropertySave(const QString& TrsIndex, const QString& MibOid, const QString& Index,
                    const QString& Value, const QString& EntryFieldName, bool IsNumber);
  void PropertyDstSaveNew(const QString& TrsIndex, const QString& MibOid, const QString& Index,
                          qint32 AlarmValue);
  void PropertyDstSave(const QString& TrsIndex, const QString& MibOid, const QString& Index,
                       qint32 AlarmValue, qint32 Value, const QString& EntryFieldName);
  void PropertyDstSaveAllLine(const QString& TrsIndex, const QString& MibOid, const QString& Index,
                              qint32 Value, const QString& EntryFieldName);
  void PropertyDstRecoverAlamvalueSave(const QString& TrsIndex, const QString& MibOid,
                                       const QString& Index);
  void EntityPhySaveNew(const QString& TrsIndex, qint32 PhyIndex, const QString& PhyDescr);
  // As PropertySave, for the EntityPhy row of the device and entity.
  void EntityPhySave(const QString& TrsIndex, qint32 PhyIndex, const QString& DspValue,
                     const QString& EntryFieldName, bool IsNumber);
  void LogTrsSaveDel(const QString& TrsIndex);
  void LogAllSaveDel();

 private:
  // The statement of the many-row writers for n rows, built once.
  enum class Chunk { LogTrapNew, LogTrapRecover, CrtAlarmOpen, CrtAlarmDel };
  const QString& chunkText(Chunk kind, qsizetype n);
  int execute(const QString& sql, const QVariantList& params = {});
  // Runs the statements in one transaction, rolled back when one fails.
  template <class F>
  void inTransaction(F&& statements);
  void deleteTrsRows(const QString& TrsIndex, bool forReregistration);
  // True when the look-up finds a row, and also when it fails (nothing is inserted then).
  bool lookUpFailedOrFound(const QString& sql, const QVariantList& params);

  DbConnection* conn_;
  QVRecordSet lookUp_;
  QHash<int, QString> chunkTexts_;
};

cDba& gDba();
