#pragma once
// Turns SNMP values into the texts an operator reads, and typed texts back into the
// values of a Set, by the object's MIB dictionary entry (data type, scale, names).
#include <QString>
#include <QtGlobal>
#include <optional>

class cMIBInfo;

// What the formatting reads of a device: the vendor text that selects the vendor
// scales, and the tree the device's MIB belongs to (1 SCTE HMS, else NSCRTV).
struct TrsValueSource {
  QString MainFactory;
  qint32 MIBType = 0;
};

// The parts of an alarm-property (or current-alarm) table column's OID.
struct TableOidParts {
  qint32 Kind = 0;       // 1..13 the catalogue column, 14 any other
  QString ColumnOid;
  QString ParamOid;      // the object of the parameter that indexes the row
  QString ParamIndex;    // its instance ("0" for a scalar)
  qint32 SecondIndex = 0;  // the alarm value of a discrete-alarm row, else 0
};

// Never raises: a failure gives the value text as it stood.
QString EValueToDsp(const QString& oid, const QString& value, const TrsValueSource* device = nullptr);
// Raises error 3000 for what cannot be set (failed checks, an unknown object or
// named value, a malformed date or time, a level that would round to nothing, a number
// the object cannot hold, named with its range); a fault of the dictionary itself (an
// enumerated object without values, a zero scale) raises its run-time error.
QString DspToEValue(const QString& oid, const QString& text, const TrsValueSource* device = nullptr);

// The numbers a scaled integer object (or a threshold in its units) can be set to, as
// typed: its 32-bit range times its scale (in dBm where the object shows dBm). Nothing
// for an object of another kind.
struct DisplayRange {
  double Minimum = 0, Maximum = 0;
};
std::optional<DisplayRange> ScaledValueRange(const QString& oid, const TrsValueSource* device = nullptr);
// The BER tag to send the object's value with; raises for an unknown object.
qint16 GetSetValueType(const QString& oid);
// `position` is where the OID's last "1.3.6.1.4.1" begins, counted from 1. Kind is
// decided under gOidMib's MIBType, or under `mibType` in the second form.
TableOidParts SplitTableOid(const QString& oid, qint16 position);
TableOidParts SplitTableOid(const QString& oid, qint16 position, qint32 mibType);
void GetTableOidKind(TableOidParts& parts);
void GetTableOidKind(TableOidParts& parts, qint32 mibType);
float GetValueScale(const cMIBInfo& object, const TrsValueSource* device = nullptr);
QString SpecialValueText(const QString& value);
QString DateAndTimeToDsp(const QString& hex);
QString DspToDateAndTime(const QString& text);
// Seconds since the Epoch as the local "yyyy-mm-dd HH:nn:ss" (a text that is no such
// count as it stands), and back; nothing for a text that reads as no date in range.
QString PosixTimeToDsp(const QString& seconds);
std::optional<QString> DspToPosixTime(const QString& text);
QString TimeTicksToDsp(double ticks);
// "0" when the text lacks a part or a part is no number.
QString DspToTimeTicks(const QString& text);
