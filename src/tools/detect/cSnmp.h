#pragma once
// The tool's requests and the objects it asks for. Every builder fills the transport's
// Message and queues it on level 3; the answer comes back through the transport's
// events.
#include <QString>
#include <QList>
#include <QStringList>
#include <QtGlobal>
#include <utility>

class Manager;

namespace sondrel {

// The IP-configuration group of one private MIB family (17409 or 33826).
struct IpFamilyOids {
  QString Trigger;          // set to 1: the device sends its report trap
  QString ReportEnterprise; // the report trap's enterprise
  QString IpAddress, Mask, Gateway, Mac;
  QString TrapEntry;        // the family's trap-receiver table entry
};
// The family of an IpGroup: 17409 gives the 17409 objects, anything else 33826.
const IpFamilyOids& FamilyOids(qint32 IpGroup);

inline const QString kSysDescrOid = QStringLiteral("1.3.6.1.2.1.1.1.0");
inline const QString kSysNameOid = QStringLiteral("1.3.6.1.2.1.1.5.0");
inline const QString kCommonMacOid = QStringLiteral("1.3.6.1.4.1.17409.1.3.2.1.1.1.0");
inline const QString kResetOid = QStringLiteral("1.3.6.1.4.1.17409.1.3.1.7.0");
inline const QString kCommonTrapEntryOid = QStringLiteral("1.3.6.1.4.1.17409.1.3.3.1.7.1");
// The receiver-address column of the three trap-receiver tables, probe order.
QStringList TrapAddressColumns();

// One binding of a request: NULL (syntax 5) for a read.
struct SnmpBinding {
  SnmpBinding(QString oid, qint32 syntax = 5, QString value = QString())
      : Oid(std::move(oid)), Syntax(syntax), Value(std::move(value)) {}
  QString Oid;
  qint32 Syntax;
  QString Value;
};
// Fills the transport's Message (reset, tag, target, community as hex, PDU type, the
// bindings) and queues it on the level.
void SnmpRequest(Manager& transport, const QString& IpAddress, qint32 Port, const QString& Tag,
                 const QString& community, qint32 command, const QList<SnmpBinding>& bindings,
                 qint16 level);

void SnmpGet(Manager& transport, const QString& IpAddress, qint32 Port, const QString& Oid,
             const QString& Tag);
void SnmpGetNext(Manager& transport, const QString& IpAddress, qint32 Port, const QString& Oid,
                 const QString& Tag);
// The value's syntax comes from the dictionary entry of the OID's parent; raises when
// the parent has none, before anything is queued.
void SnmpSet(Manager& transport, const QString& IpAddress, qint32 Port, const QString& Oid,
             const QString& Value, const QString& Tag);

// The text before the last "." ("" for "").
QString GetOidParent(const QString& Oid);
// The number after the last "." (its leading digits; 0 when there are none).
qint32 GetOidLastIndex(const QString& Oid);

bool IsTrapEnableOid(const QString& Oid);
// For an enable column: "Enable" for the number 1, "Disable" for anything else; any
// other object's value unchanged.
QString TrapEnableToText(const QString& Oid, const QString& Value);
// For an enable column: "1" for exactly "Enable", "2" for anything else; any other
// object's text unchanged.
QString TrapEnableFromText(const QString& Oid, const QString& Text);

}  // namespace sondrel
