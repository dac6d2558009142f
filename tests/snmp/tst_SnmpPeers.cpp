// The codec against real peers on loopback: tshark must read our requests as we meant
// them, and traps that net-snmp's snmptrap sends must decode to what it was told.
#include "RaisedError.h"
#include "SnmpCapture.h"
#include "cSnmpMessage.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modSnmpUNPack.h"

#include <QHostAddress>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using testsupport::Capture;
using Fields = testsupport::SnmpFields;

QString tool(const char* name) { return testsupport::PeerTool(name); }

TEST(SnmpPeers, TsharkReadsOurRequests) {
  ASSERT_FALSE(tool("tshark").isEmpty()) << "tshark is not installed";
  QUdpSocket receiver, sender;
  ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
  ASSERT_TRUE(sender.bind(QHostAddress::LocalHost, 0));

  struct Request {
    qint32 type, id, pduChoice;
    QString community;
    std::vector<std::tuple<QString, qint32, QString, QString>> bindings;  // OID, syntax, value, as tshark shows it
  };
  const std::vector<Request> requests = {
      {160, 7, 0, "public", {{"1.3.6.1.2.1.1.5.0", 5, "", "null="}}},
      {161, 16777216, 1, "hfc-public",
       {{"1.3.6.1.4.1.5591.1.3.1.2.0", 5, "", "null="}, {"1.3.6.1.4.1.17409.1.3.3.1.7", 0, "", "unk="}}},
      {163, 2147483647, 3, "private",
       {{"1.3.6.1.4.1.5591.1.11.1.3.1.1.2.1", 2, "-32768", "int=-32768"},
        {"1.3.6.1.4.1.17409.1.3.1.13.0", 4, "4E6F646531", "octets=4e:6f:64:65:31"},
        {"1.3.6.1.4.1.5591.1.1.7.1.2.1", 64, "192.168.10.20", "ipv4=192.168.10.20"},
        {"1.3.6.1.2.1.1.2.0", 6, "1.3.6.1.4.1.17409.1.11", "oid=1.3.6.1.4.1.17409.1.11"},
        {"1.3.6.1.4.1.5591.1.3.2.0", 66, "4294967295", "g32=4294967295"},
        {"1.3.6.1.4.1.5591.1.3.3.0", 67, "3000000000", "timeticks=3000000000"},
        {"1.3.6.1.4.1.5591.1.3.4.0", 65, "2147483648", "counter=2147483648"}}},
  };
  std::vector<Capture> captures;
  for (const Request& r : requests) {
    cSnmpMessage m;
    m.SnmpCommandType = r.type;
    m.ID = r.id;
    m.Community = BytesToHex(r.community.toLatin1());
    for (const auto& [oid, syntax, value, shown] : r.bindings) m.Variables->Add(MakeSnmpVariable(oid, syntax, value));
    ASSERT_EQ(sender.writeDatagram(EncodeMessage(m), QHostAddress::LocalHost, receiver.localPort()),
              EncodeMessage(m).size());
    ASSERT_TRUE(receiver.waitForReadyRead(5000));
    Capture c;
    c.bytes.resize(receiver.pendingDatagramSize());
    receiver.readDatagram(c.bytes.data(), c.bytes.size());
    c.sourcePort = sender.localPort();
    c.destPort = receiver.localPort();
    captures.push_back(c);
  }

  QTemporaryDir dir;
  const QString pcap = dir.filePath("requests.pcap");
  ASSERT_TRUE(testsupport::WritePcap(pcap, captures));

  const std::vector<Fields> packets = testsupport::TsharkDecode(pcap, receiver.localPort());
  ASSERT_EQ(packets.size(), requests.size());
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(i);
    const Request& r = requests[i];
    const Fields& p = packets[i];
    EXPECT_EQ(testsupport::FieldOf(p, "snmp.version"), "0");
    EXPECT_EQ(testsupport::FieldOf(p, "snmp.data"), QString::number(r.pduChoice));
    EXPECT_EQ(testsupport::FieldOf(p, "snmp.request_id"), QString::number(r.id));
    EXPECT_EQ(testsupport::FieldOf(p, "snmp.error_status"), "0");
    EXPECT_EQ(testsupport::FieldOf(p, "snmp.error_index"), "0");
    EXPECT_EQ(testsupport::FieldOf(p, "snmp.community"), r.community);
    const auto seen = testsupport::BindingsOf(p);
    ASSERT_EQ(seen.size(), r.bindings.size());
    for (size_t k = 0; k < seen.size(); ++k) {
      EXPECT_EQ(seen[k].first, std::get<0>(r.bindings[k]));
      EXPECT_EQ(seen[k].second, std::get<3>(r.bindings[k]));
    }
  }
}

// Runs snmptrap with the arguments towards a loopback socket and decodes what arrives.
cSnmpMessage trapFrom(const QStringList& args) {
  cSnmpMessage m;
  QUdpSocket receiver;
  EXPECT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
  QTemporaryDir home;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Keep the tool away from the machine's own configuration and MIB files.
  env.insert("SNMPCONFPATH", home.path());
  env.insert("SNMP_PERSISTENT_DIR", home.path());
  env.insert("MIBS", "");
  env.insert("MIBDIRS", home.path());
  p.setProcessEnvironment(env);
  QStringList all = args;
  all.replaceInStrings("TARGET", QStringLiteral("udp:127.0.0.1:%1").arg(receiver.localPort()));
  p.start(tool("snmptrap"), all);
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  if (!receiver.hasPendingDatagrams()) {
    EXPECT_TRUE(receiver.waitForReadyRead(5000));
  }
  QByteArray d(receiver.pendingDatagramSize(), '\0');
  receiver.readDatagram(d.data(), d.size());
  DecodeMessage(d, m);
  return m;
}

TEST(SnmpPeers, SnmptrapTrapsDecode) {
  ASSERT_FALSE(tool("snmptrap").isEmpty()) << "snmptrap is not installed";
  const QStringList bindings = {
      "1.3.6.1.4.1.5591.1.3.1.2.0", "i", "-5",
      "1.3.6.1.2.1.1.5.0", "s", "node-7",
      "1.3.6.1.4.1.17409.1.3.3.1.7", "x", "00FF10",
      "1.3.6.1.4.1.5591.1.1.7.1.2.1", "a", "192.168.10.20",
      "1.3.6.1.2.1.1.2.0", "o", "1.3.6.1.4.1.17409.1.11",
      "1.3.6.1.4.1.5591.1.3.2.0", "u", "4294967295",
      "1.3.6.1.4.1.5591.1.3.3.0", "t", "3000000000",
      "1.3.6.1.4.1.5591.1.3.4.0", "c", "2147483648"};
  const std::vector<std::tuple<QString, qint32, QString>> expected = {
      {"1.3.6.1.4.1.5591.1.3.1.2.0", 2, "-5"},
      {"1.3.6.1.2.1.1.5.0", 4, "6E6F64652D37"},
      {"1.3.6.1.4.1.17409.1.3.3.1.7", 4, "00FF10"},
      {"1.3.6.1.4.1.5591.1.1.7.1.2.1", 64, "192.168.10.20"},
      {"1.3.6.1.2.1.1.2.0", 6, "1.3.6.1.4.1.17409.1.11"},
      {"1.3.6.1.4.1.5591.1.3.2.0", 66, "4294967295"},
      {"1.3.6.1.4.1.5591.1.3.3.0", 67, "3000000000"},
      {"1.3.6.1.4.1.5591.1.3.4.0", 65, "2147483648"}};
  auto expectBindings = [&](const cSnmpVariableS& got, int from) {
    ASSERT_EQ(got.Count(), from - 1 + static_cast<int>(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k) {
      const auto& v = *got.Item(from + static_cast<int>(k));
      EXPECT_EQ(v.OID, std::get<0>(expected[k]));
      EXPECT_EQ(v.Syntax, std::get<1>(expected[k])) << v.OID.toStdString();
      EXPECT_EQ(v.Value, std::get<2>(expected[k])) << v.OID.toStdString();
    }
  };

  const cSnmpMessage v1 = trapFrom(QStringList{"-v", "1", "-c", "public", "TARGET", "1.3.6.1.4.1.5591.1.0",
                                               "10.0.1.5", "6", "5", "3000000000"} + bindings);
  EXPECT_EQ(v1.SnmpCommandType, 164);
  EXPECT_EQ(v1.Community, "7075626C6963");
  EXPECT_EQ(v1.Enterprise, "1.3.6.1.4.1.5591.1.0");
  EXPECT_EQ(v1.IpInTrap, "10.0.1.5");
  EXPECT_EQ(v1.GenericTrap, 6);
  EXPECT_EQ(v1.SpecificTrap, 5);
  EXPECT_EQ(v1.UpTime, 3000000000u);
  expectBindings(*v1.Variables, 1);

  const cSnmpMessage v2 = trapFrom(QStringList{"-v", "2c", "-c", "hfc", "TARGET", "123456",
                                               "1.3.6.1.4.1.17409.1.0.1"} + bindings);
  EXPECT_EQ(v2.SnmpCommandType, 167);
  EXPECT_EQ(v2.Community, "686663");
  EXPECT_EQ(v2.Exception, 0);
  EXPECT_EQ(v2.ExceptionIndex, 0);
  EXPECT_NE(v2.ID, 0);
  ASSERT_GE(v2.Variables->Count(), 2);
  EXPECT_EQ(v2.Variables->Item(1)->OID, "1.3.6.1.2.1.1.3.0");
  EXPECT_EQ(v2.Variables->Item(1)->Syntax, 67);
  EXPECT_EQ(v2.Variables->Item(1)->Value, "123456");
  EXPECT_EQ(v2.Variables->Item(2)->OID, "1.3.6.1.6.3.1.1.4.1.0");
  EXPECT_EQ(v2.Variables->Item(2)->Value, "1.3.6.1.4.1.17409.1.0.1");
  expectBindings(*v2.Variables, 3);
}

}  // namespace
