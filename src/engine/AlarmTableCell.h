#pragma once
// One cell of a device's alarm-property tables: which column, of which parameter.
#include "ModStringTrans.h"

#include <QString>
#include <QtGlobal>

struct AlarmTableCell {
  qint32 EntryName = 14;   // column kind 1..13; 14 no known column
  QString EntryOid;        // the column (entry OID and column number)
  QString MibOid;          // the parameter's object
  QString MibIndex;        // the parameter's instance
  qint32 DscAlarmValue = 0;  // a discrete row's alarm value; 0 for analog rows
  bool AllLines = false;   // a discrete state for every alarm-value row of the parameter

  // The OID of a column's cell for a parameter instance: the column, the number of
  // sub-identifiers of the parameter's OID and instance, those, and a discrete row's
  // alarm value when its table has a second index.
  static QString CellOid(const QString& Column, const QString& ParamOid, const QString& ParamIndex,
                         const QString& AlarmValue = QString()) {
    const QString inst = ParamIndex.isEmpty() ? ParamOid : ParamOid + QLatin1Char('.') + ParamIndex;
    QString oid = Column + QStringLiteral(".%1.%2").arg(inst.count(QLatin1Char('.')) + 1).arg(inst);
    if (!AlarmValue.isEmpty()) oid += QLatin1Char('.') + AlarmValue;
    return oid;
  }

  static AlarmTableCell FromParts(const TableOidParts& parts) {
    AlarmTableCell c;
    c.EntryName = parts.Kind;
    c.EntryOid = parts.ColumnOid;
    c.MibOid = parts.ParamOid;
    c.MibIndex = parts.ParamIndex;
    c.DscAlarmValue = parts.SecondIndex;
    return c;
  }
};
