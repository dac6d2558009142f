#pragma once
// HMS alarm traps as transponders send them, for the trap tests and benchmarks. A burst
// of distinct ones: trap n comes from one of `devices` devices keyed by MAC (named in a
// binding), alarms one of 100 rows of a table parameter and alternates its state, so
// that every trap opens an alarm of its own.
#include "cOidMib.h"
#include "cSnmpVariableS.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>

namespace trapburst {

constexpr char kParameter[] = "1.3.6.1.4.1.5591.1.3.1.13";  // alarmed as rows 1..100

// A variable binding as the codec takes it: the object, its syntax tag and its value.
struct Binding {
  QString oid;
  qint32 syntax;
  QString value;
};

// An HMS enterprise-specific SNMPv1 trap in the community "public".
inline QByteArray V1Trap(const QString& agent, int specific, quint32 time, std::initializer_list<Binding> bindings) {
  cSnmpVariableS list;
  for (const Binding& b : bindings) {
    auto v = std::make_shared<cSnmpVariable>();
    v->OID = b.oid;
    v->Syntax = b.syntax;
    v->Value = b.value;
    list.Add(v);
  }
  QByteArray pdu = EncodeSequence(EncodeTlv(QStringLiteral("1.3.6.1.4.1.5591.1"), 6) + EncodeTlv(agent, 64) +
                                  EncodeTlv(QStringLiteral("6"), 2) + EncodeTlv(QString::number(specific), 2) +
                                  EncodeTlv(QString::number(time), 67) + EncodeVarBindList(list));
  pdu[0] = char(0xA4);
  return EncodeSequence(EncodeTlv(QStringLiteral("0"), 2) + EncodeTlv(StringToHex(QStringLiteral("public")), 4) + pdu);
}

inline QString DeviceKey(int device) { return QStringLiteral("0X00A0C9%1").arg(device, 6, 16, QLatin1Char('0')).toUpper(); }

inline QByteArray AlarmTrap(int n, int devices) {
  const int device = n % devices;
  const int row = (n / devices) % 100 + 1;
  const int state = (n / (devices * 100)) % 2 ? 3 : 2;
  const QByteArray oid = EncodeTlv(QString(kParameter) + "." + QString::number(row), 6).mid(2);
  QByteArray info("\x00\x01\x00\x07", 4);
  info.append(char(state));
  info.append(char(0x10));
  info.append(char(0));
  info.append(char(oid.size()));
  info.append(oid);
  info.append("\x02\x02", 2);
  info.append(char((n >> 8) & 0x7F));
  info.append(char(n & 0xFF));
  const cOidMib mib(1);
  return V1Trap(QStringLiteral("127.0.0.1"), 1, static_cast<quint32>(n),
                {{"1.3.6.1.4.1.5591.1.3.1.5.0", 4, DeviceKey(device).mid(2)},  // the MAC, six octets
                 {mib.AlarmLogInfomationID() + "." + QString::number(n + 1), 4, QString::fromLatin1(info.toHex())},
                 {mib.AlarmText() + "." + QString::number(n + 1), 4, StringToHex(QStringLiteral("Temperature alarm"))}});
}

}  // namespace trapburst
