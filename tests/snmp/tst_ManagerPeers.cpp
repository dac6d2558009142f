// The transport against real peers on loopback: net-snmp's snmpd (get, walk, set) and
// snmptrap (SNMPv1 and SNMPv2c traps).
#include "tst_ManagerKit.h"

#include <QDir>

namespace {

const QString kHms = QStringLiteral("1.3.6.1.4.1.5591");

class ManagerPeers : public ::testing::Test {
 protected:
  void SetUp() override {
    m.OpenCommunication(0);
    m.SetTimeOut(1);
    m.RetryTimes = 2;
    m.ChkAgentAddress = true;
    m.SetSendEnable(true);
    rec.events.clear();
  }
  // Queues a request and lets the event loop run until its answer or time-out.
  const kit::Event* ask(quint16 port, qint32 pdu, const QString& oid,
                        const QString& community = QStringLiteral("public"), qint32 syntax = 5,
                        const QString& value = {}) {
    rec.events.clear();
    kit::FillRequest(m.Message, QStringLiteral("127.0.0.1"), port, oid, community, pdu);
    m.Message.Variables->Item(1)->Syntax = syntax;
    m.Message.Variables->Item(1)->Value = value;
    m.Send(pdu == 163 ? 0 : 1);
    kit::WaitUntil([&] { return rec.Count("Response") + rec.Count("TimeOut") > 0; }, 10000);
    return rec.Last("Response");
  }

  kit::Station station;
  QTemporaryDir peerDir;
  Manager m;
  kit::Recorder rec{m};
};

TEST_F(ManagerPeers, GetsWalksAndSetsSnmpdObjects) {
  kit::Snmpd snmpd(peerDir);
  ASSERT_TRUE(snmpd.ready) << "snmpd did not answer";

  const kit::Event* got = ask(snmpd.port, 160, kHms + ".1.1.1.0");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->Message.Exception, 0);
  ASSERT_EQ(got->Message.Variables->Count(), 1);
  EXPECT_EQ(got->Message.Variables->Item(1)->Syntax, 4);
  EXPECT_EQ(got->Message.Variables->Item(1)->Value, StringToHex(QStringLiteral("Veltrim node")));
  EXPECT_EQ(got->Message.RemotePort, snmpd.port);

  // The walk: GetNext from the HMS root until the agent says there is nothing further.
  QStringList walked;
  QString next = kHms;
  for (int step = 0; step < 20; ++step) {
    const kit::Event* answer = ask(snmpd.port, 161, next);
    ASSERT_NE(answer, nullptr);
    if (answer->Message.Exception != 0) {
      EXPECT_EQ(answer->Message.Exception, 2);  // noSuchName: the end of the view in v1
      EXPECT_EQ(answer->Message.ExceptionIndex, 1);
      break;
    }
    next = answer->Message.Variables->Item(1)->OID;
    walked << next + "=" + answer->Message.Variables->Item(1)->Value;
  }
  EXPECT_EQ(walked, (QStringList{kHms + ".1.1.1.0=" + StringToHex("Veltrim node"),
                                 kHms + ".1.1.2.0=42", kHms + ".1.3.1.1.0=" + kHms + ".1"}));

  const kit::Event* set = ask(snmpd.port, 163, kHms + ".1.1.2.0", "private", 2, "7");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Message.Exception, 0);
  EXPECT_EQ(set->Message.SnmpCommandType, 163);
  const kit::Event* after = ask(snmpd.port, 160, kHms + ".1.1.2.0");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Message.Variables->Item(1)->Value, QStringLiteral("7"));

  // A community the agent refuses draws no answer: retried, then timed out.
  rec.events.clear();
  kit::FillRequest(m.Message, "127.0.0.1", snmpd.port, kHms + ".1.1.1.0", "wrong");
  m.Send(1);
  ASSERT_TRUE(kit::WaitUntil([&] { return rec.Count("TimeOut") == 1; }, 10000));
  EXPECT_EQ(rec.Count("Retry"), 2);
  EXPECT_EQ(rec.Count("Response"), 0);
}

TEST_F(ManagerPeers, SnmptrapTrapsArriveWithEveryField) {
  const QString to = QStringLiteral("127.0.0.1:%1").arg(m.BoundPort());
  kit::RunTool("snmptrap", {"-v", "1", "-c", "public", to, kHms + ".1.0", "127.0.0.1", "6", "5",
                            "12345", kHms + ".1.1.1.0", "s", "alarm"});
  ASSERT_TRUE(kit::WaitUntil([&] { return rec.Count("Trap") == 1; }));
  const cSnmpMessage& t = rec.Last("Trap")->Message;
  EXPECT_EQ(t.SnmpCommandType, 164);
  EXPECT_EQ(t.Community, StringToHex(QStringLiteral("public")));
  EXPECT_EQ(t.RemoteIP, QStringLiteral("127.0.0.1"));
  EXPECT_NE(t.RemotePort, 0);
  EXPECT_EQ(t.Enterprise, kHms + ".1.0");
  EXPECT_EQ(t.IpInTrap, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(t.GenericTrap, 6);
  EXPECT_EQ(t.SpecificTrap, 5);
  EXPECT_EQ(t.UpTime, 12345u);
  ASSERT_EQ(t.Variables->Count(), 1);
  EXPECT_EQ(t.Variables->Item(1)->OID, kHms + ".1.1.1.0");
  EXPECT_EQ(t.Variables->Item(1)->Syntax, 4);
  EXPECT_EQ(t.Variables->Item(1)->Value, StringToHex(QStringLiteral("alarm")));

  kit::RunTool("snmptrap", {"-v", "2c", "-c", "public", to, "12345", kHms + ".1.0.5",
                            kHms + ".1.1.2.0", "i", "3"});
  ASSERT_TRUE(kit::WaitUntil([&] { return rec.Count("TrapV2") == 1; }));
  const cSnmpMessage& v2 = rec.Last("TrapV2")->Message;
  EXPECT_EQ(v2.SnmpCommandType, 167);
  EXPECT_EQ(v2.Community, StringToHex(QStringLiteral("public")));
  EXPECT_NE(v2.ID, 0);
  EXPECT_EQ(v2.Exception, 0);
  EXPECT_EQ(v2.ExceptionIndex, 0);
  ASSERT_EQ(v2.Variables->Count(), 3);
  EXPECT_EQ(v2.Variables->Item(1)->OID, QStringLiteral("1.3.6.1.2.1.1.3.0"));
  EXPECT_EQ(v2.Variables->Item(1)->Syntax, 67);
  EXPECT_EQ(v2.Variables->Item(1)->Value, QStringLiteral("12345"));
  EXPECT_EQ(v2.Variables->Item(2)->OID, QStringLiteral("1.3.6.1.6.3.1.1.4.1.0"));
  EXPECT_EQ(v2.Variables->Item(2)->Syntax, 6);
  EXPECT_EQ(v2.Variables->Item(2)->Value, kHms + ".1.0.5");
  EXPECT_EQ(v2.Variables->Item(3)->OID, kHms + ".1.1.2.0");
  EXPECT_EQ(v2.Variables->Item(3)->Syntax, 2);
  EXPECT_EQ(v2.Variables->Item(3)->Value, QStringLiteral("3"));
}

}  // namespace
