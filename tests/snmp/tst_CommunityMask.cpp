// Communities kept out of the logs: the masking rule on texts and datagrams, and the
// protocol logs written while transports talk to net-snmp's snmpd and snmptrap on
// loopback, searched afterwards for every community as text and as hex.
#include "Agent.h"
#include "CommunityMask.h"
#include "SnmpLog.h"
#include "tst_ManagerKit.h"

namespace {

TEST(CommunityMask, KeepsTheLengthAndAtMostTwoLeadingCharacters) {
  struct Case {
    QString community, text;
  } cases[] = {
      {"public", "pu****"},   {"private", "pr*****"}, {"KOVRAN", "KO****"},
      {"pub", "p**"},         {"abcde", "a****"},     {"ab", "**"},
      {"a", "*"},             {"", ""},               {QString::fromUtf8("网管中心"), QString::fromUtf8("网***")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.community.toStdString());
    EXPECT_EQ(CommunityMask::Text(c.community), c.text);
  }
  EXPECT_EQ(CommunityMask::Hex(StringToHex("public")), "7075********");
  EXPECT_EQ(CommunityMask::Hex("0211223344AB"), "0211********");  // six raw octets
  EXPECT_EQ(CommunityMask::Hex(""), "");
}

TEST(CommunityMask, MasksTheCommunityBytesOfADatagram) {
  const QByteArray get = QByteArray::fromHex("302602010004067075626C6963A019020101020100020100300E300C06082B060102010105000500");
  const QByteArray longCommunity(200, 'k');
  const QByteArray withLong = QByteArray::fromHex("3081D2020100") + QByteArray::fromHex("0481C8") + longCommunity +
                              QByteArray::fromHex("A0020500");
  struct Case {
    const char* what;
    QByteArray datagram;
    QString hex;
  } cases[] = {
      {"a request", get, "302602010004067075********A019020101020100020100300E300C06082B060102010105000500"},
      {"cut in the community", get.left(12), "302602010004067075******"},
      {"cut before it", get.left(6), "302602010004"},
      {"a long-form length", withLong,
       "3081D20201000481C86B6B" + QString(396, '*') + "A0020500"},
      {"an empty community", QByteArray::fromHex("3007020100040000A000"), "3007020100040000A000"},
      {"no SNMP message", QByteArray::fromHex("11111111111111111111"), "11111111111111111111"},
      {"a version too long for the bytes", QByteArray::fromHex("3010020900040470"), "3010020900040470"},
      {"no bytes", QByteArray(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CommunityMask::DatagramHex(c.datagram), c.hex);
  }
}

// Every community that the traffic below carries, none of which a log may hold.
const QStringList kSecrets = {"Rd-Secret-7q", "Wr-Secret-9z", "Trap-v1-Key", "Trap-v2c-Key", "Agent-Key-3"};

void expectNoCommunity(const QString& name, const QByteArray& log) {
  SCOPED_TRACE(name.toStdString());
  for (const QString& c : kSecrets) {
    SCOPED_TRACE(c.toStdString());
    EXPECT_FALSE(log.contains(c.toUtf8()));
    EXPECT_FALSE(log.toUpper().contains(c.toUtf8().toHex().toUpper()));
    // Nor the part the mask hides, in either form.
    EXPECT_FALSE(log.contains(c.mid(2).toUtf8()));
    EXPECT_FALSE(log.toUpper().contains(c.mid(2).toUtf8().toHex().toUpper()));
  }
}

TEST(CommunityMask, NoProtocolLogHoldsACommunityInClear) {
  kit::Station station;
  QTemporaryDir peerDir;
  kit::Snmpd snmpd(peerDir, "Rd-Secret-7q", "Wr-Secret-9z");
  ASSERT_TRUE(snmpd.ready) << "snmpd did not answer";

  Manager m;
  m.SnmpLogEnable = true;
  m.UdpLogEnable = true;
  m.OpenCommunication(0);
  m.SetTimeOut(1);
  m.RetryTimes = 2;
  m.SetSendEnable(true);
  kit::Recorder rec(m);
  // The station's transport-error log takes each error text, as the engine writes it.
  QObject::connect(&m, &Manager::Error, [](qint32, const QString&, const QString& text) { SnmpLog::WriteErrLine(text); });
  QStringList screen;  // what the traffic window would show
  QObject::connect(&m, &Manager::SockInfo, [&](bool, const QString&, const QString& hex) { screen << hex; });

  // A request and its answer, a set and its answer.
  kit::FillRequest(m.Message, "127.0.0.1", snmpd.port, "1.3.6.1.4.1.5591.1.1.1.0", "Rd-Secret-7q");
  m.Send(1);
  kit::FillRequest(m.Message, "127.0.0.1", snmpd.port, "1.3.6.1.4.1.5591.1.1.2.0", "Wr-Secret-9z", 163);
  m.Message.Variables->Item(1)->Syntax = 2;
  m.Message.Variables->Item(1)->Value = "7";
  m.Send(0);
  ASSERT_TRUE(kit::WaitUntil([&] { return rec.Count("Response") == 2; }, 10000));
  // Traps of both versions.
  const QString to = QStringLiteral("127.0.0.1:%1").arg(m.BoundPort());
  kit::RunTool("snmptrap", {"-v", "1", "-c", "Trap-v1-Key", to, "1.3.6.1.4.1.5591.1.0", "127.0.0.1", "6", "5",
                            "12345", "1.3.6.1.4.1.5591.1.1.1.0", "s", "alarm"});
  kit::RunTool("snmptrap", {"-v", "2c", "-c", "Trap-v2c-Key", to, "12345", "1.3.6.1.4.1.5591.1.0.5"});
  ASSERT_TRUE(kit::WaitUntil([&] { return rec.Count("Trap") == 1 && rec.Count("TrapV2") == 1; }));
  // A datagram the transport refuses, with the community still in it.
  QByteArray broken = kit::TrapV1("1.3.6.1.4.1.5591.1.0", "10.1.2.3", 6, 5, 1,
                                  {MakeSnmpVariable("1.3.6.1.4.1.5591.1.1.2.0", 2, "1")}, "Trap-v1-Key");
  broken.insert(broken.indexOf(QByteArray::fromHex("40040A010203")), QByteArray::fromHex("8100"));  // out of place
  broken[1] = static_cast<char>(broken[1] + 2);
  broken[broken.indexOf('\xA4') + 1] = static_cast<char>(broken[broken.indexOf('\xA4') + 1] + 2);
  m.DataArrival(broken, "127.0.0.1", 4000);
  ASSERT_EQ(rec.Count("Error"), 1);

  // An agent with its log on, asked by snmpget, and answering.
  {
    Agent a;
    a.SnmpLogEnable = true;
    a.SendEnable = true;
    a.OpenCommunication(0);
    QObject::connect(&a, &Agent::Receive, [&](const cSnmpMessage& request) {
      a.Message = request;
      a.Message.SnmpCommandType = 162;
      a.Message.Variables->Item(1)->Syntax = 2;
      a.Message.Variables->Item(1)->Value = "1";
      a.Send();
    });
    const QString got = kit::RunTool("snmpget", {"-v", "1", "-c", "Agent-Key-3", "-r", "0", "-t", "2",
                                                 QStringLiteral("127.0.0.1:%1").arg(a.BoundPort()),
                                                 "1.3.6.1.2.1.1.7.0"});
    EXPECT_TRUE(got.contains("INTEGER: 1")) << got.toStdString();
  }

  const QByteArray log = station.Read("SnmpLog.Log");
  const QByteArray err = station.Read("SnmpErr.Log");
  // The lines are there, masked.
  EXPECT_TRUE(log.contains("|Tr*********")) << log.toStdString();
  EXPECT_TRUE(log.contains("|Tr**********,")) << log.toStdString();
  EXPECT_TRUE(log.contains("UDP Rcv ")) << log.toStdString();
  EXPECT_TRUE(log.contains("Receive 127.0.0.1|")) << log.toStdString();
  EXPECT_TRUE(err.contains("Receive Err: 127.0.0.1,")) << err.toStdString();
  expectNoCommunity("SnmpLog.Log", log);
  expectNoCommunity("SnmpErr.Log", err);
  expectNoCommunity("SockInfo", screen.join('\n').toUtf8());
}

}  // namespace
