#include "cSnmp.h"

#include "Manager.h"
#include "ModStringTrans.h"
#include "cRoot.h"
#include "modPublicFunction.h"

#include <memory>

namespace sondrel {

namespace {

constexpr qint32 kGet = 160, kGetNext = 161, kSet = 163;

bool readNumber(const QString& text, qint64* value) {
  qsizetype n = 0;
  while (n < text.size() && text[n].isDigit()) ++n;
  bool ok = false;
  *value = text.left(n).toLongLong(&ok);
  return ok;
}

}  // namespace

void SnmpRequest(Manager& transport, const QString& IpAddress, qint32 Port, const QString& Tag,
                 const QString& community, qint32 command, const QList<SnmpBinding>& bindings,
                 qint16 level) {
  cSnmpMessage& m = transport.Message;
  m.Reset();
  m.Tag = Tag;
  m.RemoteIP = IpAddress;
  m.RemotePort = Port;
  m.Community = StringToHex(community);
  m.SnmpCommandType = command;
  for (const SnmpBinding& b : bindings) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = b.Oid;
    v->Syntax = b.Syntax;
    v->Value = b.Value;
    m.Variables->Add(v);
  }
  transport.Send(level);
}

const IpFamilyOids& FamilyOids(qint32 IpGroup) {
  static const IpFamilyOids f17409{
      QStringLiteral("1.3.6.1.4.1.17409.1.90.7.2.1.0"), QStringLiteral("1.3.6.1.4.1.17409.1.90.7.2.1"),
      QStringLiteral("1.3.6.1.4.1.17409.1.90.7.1.1.0"), QStringLiteral("1.3.6.1.4.1.17409.1.90.7.1.2.0"),
      QStringLiteral("1.3.6.1.4.1.17409.1.90.7.1.3.0"), QStringLiteral("1.3.6.1.4.1.17409.1.90.7.1.5.0"),
      QStringLiteral("1.3.6.1.4.1.17409.1.90.7.3.1.1")};
  static const IpFamilyOids f33826{
      QStringLiteral("1.3.6.1.4.1.33826.3.2.1.0"), QStringLiteral("1.3.6.1.4.1.33826.3.2.1"),
      QStringLiteral("1.3.6.1.4.1.33826.3.1.1.0"), QStringLiteral("1.3.6.1.4.1.33826.3.1.2.0"),
      QStringLiteral("1.3.6.1.4.1.33826.3.1.3.0"), QStringLiteral("1.3.6.1.4.1.33826.3.1.5.0"),
      QStringLiteral("1.3.6.1.4.1.33826.3.3.1.1")};
  return IpGroup == 17409 ? f17409 : f33826;
}

QStringList TrapAddressColumns() {
  return {kCommonTrapEntryOid + QStringLiteral(".2"), FamilyOids(17409).TrapEntry + QStringLiteral(".2"),
          FamilyOids(33826).TrapEntry + QStringLiteral(".2")};
}

void SnmpGet(Manager& transport, const QString& IpAddress, qint32 Port, const QString& Oid,
             const QString& Tag) {
  SnmpRequest(transport, IpAddress, Port, Tag, gCommunityRead, kGet, {{Oid}}, 3);
}

void SnmpGetNext(Manager& transport, const QString& IpAddress, qint32 Port, const QString& Oid,
                 const QString& Tag) {
  SnmpRequest(transport, IpAddress, Port, Tag, gCommunityRead, kGetNext, {{Oid}}, 3);
}

void SnmpSet(Manager& transport, const QString& IpAddress, qint32 Port, const QString& Oid,
             const QString& Value, const QString& Tag) {
  const qint16 syntax = GetSetValueType(GetOidParent(Oid));  // raises for an unknown object
  SnmpRequest(transport, IpAddress, Port, Tag, gCommunityWrite, kSet, {{Oid, syntax, Value}}, 3);
}

QString GetOidParent(const QString& Oid) {
  const qsizetype dot = Oid.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : Oid.left(dot);
}

qint32 GetOidLastIndex(const QString& Oid) {
  qint64 v = 0;
  if (!readNumber(Oid.mid(Oid.lastIndexOf(QLatin1Char('.')) + 1), &v)) return 0;
  return v > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<qint32>(v);
}

bool IsTrapEnableOid(const QString& Oid) {
  return Oid == QLatin1String("1.3.6.1.4.1.17409.1.3.3.1.7.1.4") ||
         Oid == QLatin1String("1.3.6.1.4.1.17409.1.90.7.3.1.1.4") ||
         Oid == QLatin1String("1.3.6.1.4.1.33826.3.3.1.1.4");
}

QString TrapEnableToText(const QString& Oid, const QString& Value) {
  if (!IsTrapEnableOid(Oid)) return Value;
  bool ok = false;
  const double n = Value.trimmed().toDouble(&ok);
  return ok && n == 1.0 ? QStringLiteral("Enable") : QStringLiteral("Disable");
}

QString TrapEnableFromText(const QString& Oid, const QString& Text) {
  if (!IsTrapEnableOid(Oid)) return Text;
  return Text == QLatin1String("Enable") ? QStringLiteral("1") : QStringLiteral("2");
}

}  // namespace sondrel
