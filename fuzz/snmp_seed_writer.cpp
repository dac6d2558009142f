// Writes the seed corpus of the SNMP decoder's fuzz target: datagrams made by our own
// encoder (every request type, answers, SNMPv2 traps, every value type) and SNMPv1
// traps put together from the encoder's primitives.
#include "cSnmpMessage.h"
#include "modSnmpPack.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

bool write(const QDir& dir, const QString& name, const QByteArray& bytes) {
  QFile f(dir.filePath(name));
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An HMS analog property OID of 25 arcs, as the station polls them.
QString hmsOid(int column, int row) {
  return QStringLiteral("1.3.6.1.4.1.5591.1.3.1.2.1.%1.11.1.3.6.1.4.1.17409.1.3.%2.0")
      .arg(column)
      .arg(row);
}

QByteArray v1Trap(const QString& community, const QString& agent, int generic, int specific,
                  const QString& stamp, const cSnmpVariableS& bindings) {
  QByteArray pdu = EncodeTlv(QStringLiteral("1.3.6.1.4.1.5591.1.0"), 6);
  pdu += EncodeTlv(agent, 64);
  pdu += EncodeTlv(QString::number(generic), 2);
  pdu += EncodeTlv(QString::number(specific), 2);
  pdu += EncodeTlv(stamp, 67);
  if (bindings.Count() > 0) pdu += EncodeVarBindList(bindings);
  pdu = EncodeSequence(pdu);
  pdu[0] = static_cast<char>(0xA4);
  return EncodeSequence(EncodeTlv(QStringLiteral("0"), 2) + EncodeTlv(community, 4) + pdu);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: snmp_seed_writer DIR\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  bool ok = true;

  cSnmpVariableS every;
  every.Add(MakeSnmpVariable("1.3.6.1.2.1.1.5.0", 4, "6E6F64652D37"));
  every.Add(MakeSnmpVariable("1.3.6.1.4.1.5591.1.3.1.2.0", 2, "-123456"));
  every.Add(MakeSnmpVariable("1.3.6.1.2.1.1.2.0", 6, "1.3.6.1.4.1.17409.1.11"));
  every.Add(MakeSnmpVariable("1.3.6.1.4.1.5591.1.1.7.1.2.1", 64, "192.168.10.20"));
  every.Add(MakeSnmpVariable("1.3.6.1.2.1.2.2.1.10.1", 65, "4294967295"));
  every.Add(MakeSnmpVariable("1.3.6.1.2.1.2.2.1.5.1", 66, "2147483648"));
  every.Add(MakeSnmpVariable("1.3.6.1.2.1.1.3.0", 67, "3000000000"));
  every.Add(MakeSnmpVariable("1.3.6.1.2.1.1.4.0", 5, ""));
  every.Add(MakeSnmpVariable("1.3.6.1.2.1.1.6.0", 4, ""));

  const struct { int type; const char* name; } types[] = {
      {160, "get"}, {161, "getnext"}, {162, "response"}, {163, "set"}, {167, "trapv2"}};
  for (const auto& t : types) {
    cSnmpMessage m;
    m.SnmpCommandType = t.type;
    m.ID = 4711;
    m.Community = QStringLiteral("7075626C6963");
    m.Variables->Add(MakeSnmpVariable("1.3.6.1.2.1.1.5.0", 5, ""));
    ok &= write(dir, QStringLiteral("%1-one").arg(t.name), EncodeMessage(m));
    m.Reset();
    for (const cSnmpVariablePtr& v : every) m.Variables->Add(std::make_shared<cSnmpVariable>(*v));
    ok &= write(dir, QStringLiteral("%1-every-type").arg(t.name), EncodeMessage(m));
  }

  cSnmpMessage hms;
  hms.SnmpCommandType = 162;
  hms.ID = 16777216;
  hms.Community = QStringLiteral("00112233AABB");  // a device behind a head-end
  for (int i = 1; i <= 10; ++i) hms.Variables->Add(MakeSnmpVariable(hmsOid(i, i + 2), 2, QString::number(i * 1000 - 5000)));
  ok &= write(dir, QStringLiteral("response-hms-10"), EncodeMessage(hms));

  ok &= write(dir, QStringLiteral("trapv1-every-type"),
              v1Trap(QStringLiteral("7075626C6963"), QStringLiteral("10.0.1.5"), 6, 5,
                     QStringLiteral("3000000000"), every));
  cSnmpVariableS none;
  ok &= write(dir, QStringLiteral("trapv1-no-bindings"),
              v1Trap(QStringLiteral("686663"), QStringLiteral("10.0.1.6"), 3, 0, QStringLiteral("12"), none));
  return ok ? 0 : 1;
}
