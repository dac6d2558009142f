#pragma once
// What a device's windows and the engine read of its stored rows: the polled values
// (TrsVariable, LogVariable), the alarm properties (TrsProperty, TrsPropertyDst) and the
// entities (EntityPhy). The rows come as the facade reads them, columns in the order
// each function names; the writes of these tables are cDba's.
#include "DbConnection.h"

#include <QString>
#include <QtGlobal>

namespace DeviceStore {

// ---- TrsVariable
// OID, Index, EValue of the device, in the order they were stored.
DbRows Variables(const QString& TrsIndex);
// As Variables, without the scalars (instance "0").
DbRows InstanceVariables(const QString& TrsIndex);
// OID, Index, EValue, ReceiveTime of the device, by OID and instance.
DbRows VariablesWithTimes(const QString& TrsIndex);
// OID, Index of the device, by OID.
DbRows VariableKeys(const QString& TrsIndex);
// TrsIndex, EValue of every device holding the parameter, in the order they were stored.
DbRows VariableOfEveryDevice(const QString& MibOid, const QString& MibIndex);
// EValue of the device's parameter (any instance).
DbRows VariableValue(const QString& TrsIndex, const QString& MibOid);
// True when the device's parameter instance holds the value.
bool VariableHolds(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex, const QString& EValue);
void DeleteVariable(const QString& TrsIndex, const QString& MibOid);

// ---- LogVariable
// EValue, ReceiveTime of the parameter's newest `limit` samples, newest first.
DbRows NewestSamples(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex, int limit);

// ---- TrsProperty, TrsPropertyDst
enum class AlarmTable { Analog, Discrete };  // TrsProperty, TrsPropertyDst
// OID, Index, CrtAlarmState of the device's rows.
DbRows AlarmStates(AlarmTable table, const QString& TrsIndex);
// CrtAlarmState of the device's rows.
DbRows CurrentStates(AlarmTable table, const QString& TrsIndex);
// OID, Index of the device's analog rows.
DbRows AnalogKeys(const QString& TrsIndex);
// OID, Index, AlarmValue, IsDoubleIndex of the device's discrete rows.
DbRows DiscreteKeys(const QString& TrsIndex);
// AlarmHIHI, AlarmHI, AlarmLO, AlarmLOLO, AlarmDeadBand, AlarmEnable, CrtAlarmState of
// the parameter's analog row.
DbRows AnalogRow(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex);
// AlarmValue, AlarmEnable, CrtAlarmState, IsDoubleIndex of the parameter's discrete rows.
DbRows DiscreteRows(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex);
// OID, Index, AlarmValue, CrtAlarmState, AlarmEnable, EValue of the device's discrete
// rows that have a value, by the order the values were stored, then AlarmValue.
DbRows DiscreteRowsWithValues(const QString& TrsIndex);
// OID, Index, AlarmLOLO, AlarmLO, AlarmHI, AlarmHIHI, CrtAlarmState, EValue of the
// device's analog rows that have a value, in the order the values were stored.
DbRows AnalogRowsWithValues(const QString& TrsIndex);

// ---- EntityPhy
// TrsIndex, PhyDescr, PhyClass, PhyVdType of every device's entities.
DbRows EveryEntity();
// PhyIndex, PhyConIn, PhyPos, PhyDescr, PhyClass, PhyVdType of the device's entities.
DbRows Entities(const QString& TrsIndex);
bool HasEntity(const QString& TrsIndex, qint32 PhyIndex);
// PhyPos of the device's entity.
DbRows EntityPosition(const QString& TrsIndex, qint64 PhyIndex);

// ---- Reports and upkeep
// TrsIndex, OID, Index, EValue of every stored value, in the storing order.
DbRows EveryVariable();
// TrsIndex, OID, Index, EValue, ReceiveTime of the history stored from `from` to `to`
// (stored time texts, both bounds inclusive), by device, time and storing order.
DbRows HistoryBetween(const QString& from, const QString& to);
// TrsIndex, OID, Index, AlarmHI, AlarmLO, AlarmEnable of every alarm property.
DbRows EveryAlarmLimit();
// Deletes the history stored before `before` (a stored time text); the rows deleted.
int DeleteHistoryBefore(const QString& before);

// What a device's registration learnt (its entities, values and alarm properties); its
// alarm history, current alarms and polled history stay.
void DeleteLearntRows(const QString& TrsIndex);

}  // namespace DeviceStore
