#pragma once
// Answers of the head-ends' own objects: the class of an OID (by text prefix, so that
// one test sorts an answer into common information, the transponder table's first,
// key or other columns, the proxy's device-type objects or anything else), and the
// filling of a transponder list from a table answer.
#include <QString>
#include <QtGlobal>

class HeTrsList;
class cSnmpMessage;

namespace HeOidClass {
constexpr qint16 kFirstColumn = 1;  // column 2 (address) of the transponder table
constexpr qint16 kKeyColumn = 2;    // column 3: the first column has walked past its rows
constexpr qint16 kCommonInfo = 3;   // the first common-information object
constexpr qint16 kOther = 4;
constexpr qint16 kTableColumn = 5;  // any other column of the table
constexpr qint16 kProxyType2 = 6;
constexpr qint16 kProxyType3 = 7;
constexpr qint16 kProxyTypes = 8;
}  // namespace HeOidClass

qint16 ClassifyHeOid(const QString& oid);

// Writes every variable of a transponder-table answer into the list, in order; a
// variable the MIB dictionary does not know ends the filling there.
void FillHeTrsList(HeTrsList& list, qint32 heType, const cSnmpMessage& msg);
