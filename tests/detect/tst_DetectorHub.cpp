// The detector's hub: the tool's transport profile (strict lengths, retry timing, the
// time-out purge, trap handling), report traps becoming rows, answers becoming events,
// and whole detection passes against fake transponders on loopback.
#include "DetectKit.h"
#include "DetectorHub.h"
#include "FakeTransponder.h"

#include <QProcess>
#include <QStandardPaths>

using namespace detectkit;
using namespace sondrel;

namespace {

struct Seen {
  std::vector<std::string> names;
  std::vector<QString> status;
  std::vector<cTrsInfo> timedOut;
  struct Update {
    cTrsInfo trs;
    QString mib, index, value, dsp;
    qint32 exception;
  };
  std::vector<Update> updates;
};

class Hub : public Tool {
 protected:
  void SetUp() override {
    Tool::SetUp();
    gCommunityRead = "pub";
    gCommunityWrite = "priv";
    hub.Transport().SetManualTick(true);
    hub.InitManager();
    QObject::connect(&hub, &DetectorHub::StatusMessage, [this](const QString& t) { seen.status.push_back(t); });
    QObject::connect(&hub, &DetectorHub::Response, [this](const cTrsInfo&) { seen.names.push_back("Response"); });
    QObject::connect(&hub, &DetectorHub::TimerOut, [this](const cTrsInfo& t, const cSnmpMessage&) {
      seen.names.push_back("TimerOut");
      seen.timedOut.push_back(t);
    });
    QObject::connect(&hub, &DetectorHub::UpdateEvalue,
                     [this](const cTrsInfo& t, const QString& m, const QString& i, const QString& v,
                            const QString& d, qint32 e) { seen.updates.push_back({t, m, i, v, d, e}); });
  }
  Manager& M() { return hub.Transport(); }
  void Arrive(const QByteArray& d, const QString& from = "10.0.0.5", quint16 port = 161) {
    M().DataArrival(d, from, port);
  }
  // Queues a Get of sysName to the device with the tag and sends it (tick 1).
  qint32 Request(const QString& ip = "10.0.0.5", qint32 port = 161, const QString& tag = "T1") {
    SnmpGet(M(), ip, port, kSysNameOid, tag);
    const qint32 id = M().Message.ID;
    M().tick();
    return id;
  }
  Tones tones;
  DetectorHub hub;
  Seen seen;
};

bool contains(const std::vector<QString>& v, const QString& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

TEST_F(Hub, StrayBytesAfterAResponseAreRefusedWithTheToolsText) {
  const qint32 id = Request();
  QByteArray answer = Datagram(162, id, {MakeSnmpVariable(kSysNameOid, 4, StringToHex("x"))});
  Arrive(answer + QByteArray::fromHex("0000"));
  EXPECT_TRUE(seen.names.empty());
  EXPECT_TRUE(contains(seen.status, QString::fromUtf8("Snmp Error:PDU长度错误")));
  // The request is still in flight: the sound answer is taken.
  Arrive(answer);
  EXPECT_EQ(seen.names, std::vector<std::string>{"Response"});
}

TEST_F(Hub, ABindingRunningPastItsListDropsTheDatagram) {
  const qint32 id = Request();
  QByteArray answer = Datagram(162, id, {MakeSnmpVariable(kSysNameOid, 4, StringToHex("x"))});
  // Lengthen the binding's own header by one: it now runs past its list.
  const qsizetype at = answer.indexOf(QByteArray::fromHex("06082B"));
  ASSERT_GT(at, 2);
  answer[at - 1] = static_cast<char>(answer[at - 1] + 1);
  Arrive(answer);
  EXPECT_TRUE(seen.names.empty());
  EXPECT_TRUE(contains(seen.status, QString::fromUtf8("Snmp Error:SNMP变量中的头部长度出错")) ||
              contains(seen.status, QString::fromUtf8("Snmp Error:PDU长度错误")));
}

TEST_F(Hub, RetryTimingAndStrayAnswers) {
  std::vector<std::pair<int, std::string>> events;
  int tick = 1;
  QObject::connect(&M(), &Manager::Retry, [&] { events.push_back({tick, "Retry"}); });
  QObject::connect(&M(), &Manager::TimeOut, [&] { events.push_back({tick, "TimeOut"}); });
  const qint32 id = Request("10.0.0.5", 161, "T1");
  // Wrong number, and the right number from another host: neither is the answer.
  Arrive(Datagram(162, id + 1, {MakeSnmpVariable(kSysNameOid, 4, "41")}));
  Arrive(Datagram(162, id, {MakeSnmpVariable(kSysNameOid, 4, "41")}), "10.0.0.6");
  for (; tick <= 300; ++tick) M().tick();
  const std::vector<std::pair<int, std::string>> want = {{100, "Retry"}, {200, "Retry"}, {300, "TimeOut"}};
  EXPECT_EQ(events, want);
  EXPECT_EQ(seen.names, std::vector<std::string>{"TimerOut"});
  ASSERT_EQ(seen.timedOut.size(), 1u);
  EXPECT_EQ(seen.timedOut[0].IpAddress, "10.0.0.5");
  EXPECT_EQ(seen.timedOut[0].IpPort, 161);
  EXPECT_TRUE(contains(seen.status, "Snmp TimeOut"));
}

TEST_F(Hub, ATimeOutDropsTheQueueOfThatDevice) {
  // Behind the request that times out (to 10.0.0.5:161) are queued one more to the
  // same port, one to port 162 of the same address and one to another address, with a
  // community of its own.
  struct Case {
    const char* name;
    QString community;       // of the requests to 10.0.0.5
    QString otherCommunity;  // of the request to 10.0.0.6
    int leftAfter;           // requests left of the three queued behind
  } cases[] = {
      {"address and port", "pub", "pub", 2},
      {"a MAC community drops that MAC's requests wherever they go", "0211223344AB", "0211223344AB", 0},
      {"the same with 0X before it", "0X0211223344AB", "0X0211223344AB", 0},
      {"another MAC is another device", "0211223344AB", "0211223344AC", 1},
      {"a request without the MAC is another device", "0211223344AB", "pub", 1},
      // Six characters have twelve hex digits, yet they are no MAC to the tool.
      {"six characters are an address's community", "public", "public", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DetectorHub h;
    h.Transport().SetManualTick(true);
    h.InitManager();
    gCommunityRead = c.community;
    SnmpGet(h.Transport(), "10.0.0.5", 161, kSysNameOid, "T1");
    SnmpGet(h.Transport(), "10.0.0.5", 161, kSysDescrOid, "T1");
    SnmpGet(h.Transport(), "10.0.0.5", 162, kSysDescrOid, "T1");
    gCommunityRead = c.otherCommunity;
    SnmpGet(h.Transport(), "10.0.0.6", 161, kSysDescrOid, "T2");
    for (int i = 0; i < 301; ++i) h.Transport().tick();
    EXPECT_EQ(h.Transport().NomBufferCount(), c.leftAfter);
  }
}

TEST_F(Hub, QueuedAndImmediateMessagesShareOneCounter) {
  SnmpGet(M(), "10.0.0.5", 161, kSysNameOid, "T1");
  const qint32 queued = M().Message.ID;
  gDetectSettings().BroadcastAddress = "127.255.255.255";
  gDetectSettings().AgentPort = fake::FreePort();
  hub.ResetAll();
  EXPECT_EQ(M().Message.ID, queued + 1);
}

TEST_F(Hub, TrapsAndTheirRows) {
  Arrive(ReportTrap(17409, "0211223344AB"));
  Arrive(ReportTrap(17409, "0211223344AB"));          // the same report again: one row
  Arrive(ReportTrap(33826, "0211223344AB"), "10.0.0.7");  // same MAC, another address
  Arrive(ReportTrap(17409, "0211223344AC"), "10.0.0.5", 1161);  // another source port
  Arrive(ReportTrap(17409, "0299", 6, 2));            // specific 2: not a report
  Arrive(ReportTrap(17409, "0298", 5, 1));            // generic 5: not a report
  Arrive(ReportTrap(17409, "0297", 6, 1, "node", "1.3.6.1.4.1.17409.1.90.7.2"));
  ASSERT_EQ(hub.Rows().size(), 3u);
  EXPECT_EQ(hub.Rows()[0].Key, "T1");
  EXPECT_EQ(hub.Rows()[0].Ip, "10.0.0.5:161");
  EXPECT_EQ(hub.Rows()[0].SysName, "node");
  EXPECT_EQ(hub.Rows()[0].SysDescr, "HFC node");
  EXPECT_EQ(hub.Rows()[0].IpGroup, 17409);
  EXPECT_EQ(hub.Rows()[1].IpGroup, 33826);
  EXPECT_EQ(hub.Rows()[1].Ip, "10.0.0.7:161");
  EXPECT_EQ(hub.Rows()[2].Ip, "10.0.0.5:1161");
  EXPECT_EQ(tones.played.size(), 3u);
  EXPECT_EQ(tones.played[0], std::make_pair(3000, 50));
  EXPECT_TRUE(contains(seen.status, "[10.0.0.5] Report"));
  // An SNMPv2 trap is not looked at.
  QByteArray v2 = Datagram(0xA7, 9, {MakeSnmpVariable("1.3.6.1.6.3.1.1.4.1.0", 6, FamilyOids(17409).ReportEnterprise)});
  int traps = 0;
  QObject::connect(&M(), &Manager::Trap, [&] { ++traps; });
  Arrive(v2);
  Arrive(ReportTrap(17409, "0211223344AB"));
  Arrive(ReportTrap(17409, "0211223344AB"));
  EXPECT_EQ(traps, 2);  // every v1 trap raises, also a repeated one
  hub.ClearList();
  Arrive(ReportTrap(17409, "0211223344AB"));
  ASSERT_EQ(hub.Rows().size(), 1u);
  EXPECT_EQ(hub.Rows()[0].Key, "T1");
}

// Report traps crafted to slip past the tool's strict rule: each is refused with an
// error and lists no device, while the same trap sound lists one.
TEST_F(Hub, CraftedReportTrapsListNoDevice) {
  const IpFamilyOids& f = FamilyOids(17409);
  auto binding = [](const QByteArray& name, const QString& value, qint32 tag) {
    return EncodeSequence(name + EncodeTlv(value, tag));
  };
  const QByteArray mac = binding(EncodeTlv(f.Mac, 6), "0211223344AB", 4);
  const QByteArray others = binding(EncodeTlv(f.IpAddress, 6), "10.0.0.5", 64) +
                            binding(EncodeTlv(kSysNameOid, 6), StringToHex("node"), 4);
  // A report trap of the family from its fields: the version TLV, and what follows the
  // time-stamp in the PDU (the binding list, and whatever a sender puts after it).
  auto report = [&](const QByteArray& version, const QByteArray& afterStamp) {
    QByteArray pdu = EncodeSequence(EncodeTlv(f.ReportEnterprise, 6) + EncodeTlv("10.0.0.5", 64) +
                                    EncodeTlv("6", 2) + EncodeTlv("1", 2) + EncodeTlv("100", 67) + afterStamp);
    pdu[0] = char(0xA4);
    return EncodeSequence(version + EncodeTlv(StringToHex("public"), 4) + pdu);
  };
  const QByteArray v1 = EncodeTlv("0", 2);
  QByteArray tagZero = mac;
  tagZero[0] = 0x00;
  const struct {
    const char* name;
    QByteArray datagram;
    bool listed;
  } cases[] = {
      {"sound", report(v1, EncodeSequence(others + mac)), true},
      {"version 3", report(EncodeTlv("3", 2), EncodeSequence(others + mac)), false},
      {"version 127", report(EncodeTlv("127", 2), EncodeSequence(others + mac)), false},
      {"a binding with tag 0", report(v1, EncodeSequence(others + tagZero)), false},
      {"an empty binding list followed by bindings", report(v1, QByteArray::fromHex("3000") + others + mac), false},
      {"the MAC binding named by an empty OID",
       report(v1, EncodeSequence(others + binding(QByteArray::fromHex("0600"), "0211223344AB", 4))), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hub.ClearList();
    seen.status.clear();
    Arrive(c.datagram);
    if (c.listed) {
      ASSERT_EQ(hub.Rows().size(), 1u);
      EXPECT_EQ(hub.Rows()[0].Mac, "0211223344AB");
      continue;
    }
    EXPECT_TRUE(hub.Rows().empty());
    EXPECT_TRUE(std::any_of(seen.status.begin(), seen.status.end(),
                            [](const QString& t) { return t.startsWith("Snmp Error:"); }));
  }
}

TEST_F(Hub, ResponsesBecomeEventsAndRefreshTheirRow) {
  Arrive(ReportTrap(17409, "0211223344AB", 6, 1, QString()));
  ASSERT_EQ(hub.Rows().size(), 1u);
  EXPECT_EQ(hub.Rows()[0].SysName, "");
  qint32 id = Request("10.0.0.5", 161, "T1");
  Arrive(Datagram(162, id, {MakeSnmpVariable(kSysNameOid, 4, StringToHex("later"))}));
  EXPECT_EQ(hub.Rows()[0].SysName, "later");
  ASSERT_EQ(seen.updates.size(), 1u);
  EXPECT_EQ(seen.updates[0].mib, "1.3.6.1.2.1.1.5");
  EXPECT_EQ(seen.updates[0].index, "0");
  EXPECT_EQ(seen.updates[0].trs.IpAddress, "10.0.0.5");
  EXPECT_TRUE(contains(seen.status, "Snmp Response OK"));

  // An error answer: the status names it, the event carries an empty record.
  id = Request("10.0.0.5", 161, "T1");
  Arrive(Datagram(162, id, {MakeSnmpVariable("1.3.6.1.4.1.17409.1.3.3.1.7.1.2.1", 5)}, 2));
  EXPECT_TRUE(contains(seen.status, "Snmp Response Exception :No Such Name(1.3.6.1.4.1.17409.1.3.3.1.7.1.2.1)"));
  ASSERT_EQ(seen.updates.size(), 2u);
  EXPECT_EQ(seen.updates[1].trs.IpAddress, "");
  EXPECT_EQ(seen.updates[1].exception, 2);

  // The enable column's display text; a tag that is no row key raises nothing.
  id = Request("10.0.0.5", 161, "T1");
  Arrive(Datagram(162, id, {MakeSnmpVariable("1.3.6.1.4.1.33826.3.3.1.1.4.3", 2, "1")}));
  EXPECT_EQ(seen.updates.back().dsp, "Enable");
  EXPECT_EQ(seen.updates.back().index, "3");
  const size_t before = seen.updates.size();
  id = Request("10.0.0.5", 161, "D1");
  Arrive(Datagram(162, id, {MakeSnmpVariable(kSysNameOid, 4, "41")}));
  EXPECT_EQ(seen.updates.size(), before);
}

TEST_F(Hub, TheCommunityNeverShowsInClear) {
  gCommunityRead = "secret1";
  gCommunityWrite = "secret2";
  EXPECT_FALSE(DetectorHub::CommunityPanelText().contains("secret"));
  hub.SetCommunity("");  // Cancel
  EXPECT_EQ(gCommunityRead, "secret1");
  hub.SetCommunity("alpha|beta");
  EXPECT_EQ(gCommunityRead, "alpha");
  EXPECT_EQ(gCommunityWrite, "beta");
  EXPECT_TRUE(Ini().contains("TransponderCommunity=alpha|beta"));
}

// Two transponders on loopback answer the broadcast triggers with their reports.
class HubOnLoopback : public ToolOnLoopback {};

TEST_F(HubOnLoopback, TwoTranspondersAreListedOnceEach) {
  fake::Transponder a("127.0.0.2", port, "0211223344A1", 17409, "alpha");
  fake::Transponder b("127.0.0.3", port, "0211223344B2", 33826, "beta");
  ASSERT_TRUE(a.Bound() && b.Bound());
  DetectorHub hub;
  hub.Begin();
  ASSERT_TRUE(WaitUntil([&] { return hub.Rows().size() == 2; }));
  Pause(200);
  ASSERT_EQ(hub.Rows().size(), 2u);
  QStringList rows;
  for (const DeviceRow& r : hub.Rows()) rows << r.Key + "=" + r.Ip + "," + r.SysName + "," + r.Mac;
  rows.sort();
  const QString p = QString::number(port);
  EXPECT_EQ(rows.join(";"), "T1=127.0.0.2:" + p + ",alpha,0211223344A1;T2=127.0.0.3:" + p + ",beta,0211223344B2")
      << rows.join(";").toStdString();
  EXPECT_EQ(a.ReportsSent, 1);
  EXPECT_EQ(b.ReportsSent, 1);
  // Each device heard both triggers as broadcasts, and only the two of them.
  EXPECT_EQ(a.Requests.size(), 2u);
  // A repeated report gives no second row.
  hub.Transport().SetSendEnable(true);
  cSnmpMessage& m = hub.Transport().Message;
  m.Reset();
  m.RemoteIP = "127.0.0.2";
  m.RemotePort = port;
  m.Community = StringToHex(gCommunityWrite);
  m.SnmpCommandType = 163;
  m.Variables->Add(MakeSnmpVariable(FamilyOids(17409).Trigger, 2, "1"));
  hub.Transport().SendImmediately();
  ASSERT_TRUE(WaitUntil([&] { return a.ReportsSent == 2; }));
  Pause(100);
  EXPECT_EQ(hub.Rows().size(), 2u);
  EXPECT_EQ(tones.played.size(), 2u);
  EXPECT_FALSE(hub.PassRunning() && hub.Progress() == 0);
  ASSERT_TRUE(WaitUntil([&] { return !hub.PassRunning(); }));
}

TEST_F(HubOnLoopback, TheResetGoesToEveryDevice) {
  fake::Transponder a("127.0.0.2", port, "0211223344A1", 17409, "alpha");
  fake::Transponder b("127.0.0.3", port, "0211223344B2", 33826, "beta");
  DetectorHub hub;
  hub.InitManager();
  hub.ResetAll();
  ASSERT_TRUE(WaitUntil([&] { return a.Resets == 1 && b.Resets == 1; }));
  ASSERT_EQ(a.Requests.size(), 1u);
  EXPECT_EQ(a.Requests[0].Variables->Item(1)->OID, kResetOid);
  EXPECT_EQ(a.Requests[0].Community, StringToHex("KOVRAN"));
}

TEST_F(HubOnLoopback, TsharkDecodesTheTriggerSets) {
  const QString tshark = QStandardPaths::findExecutable("tshark");
  if (tshark.isEmpty()) GTEST_SKIP() << "tshark is not installed";
  QTemporaryDir capture;
  const QString file = capture.filePath("sets.pcap");
  QProcess cap;
  cap.setProcessChannelMode(QProcess::MergedChannels);
  cap.start(tshark, {"-i", "lo", "-f", QString("udp dst port %1").arg(port), "-c", "2", "-w", file});
  ASSERT_TRUE(cap.waitForStarted());
  ASSERT_TRUE(WaitUntil([&] { return cap.readAll().contains("Capturing") || cap.state() != QProcess::Running; }, 10000));
  Pause(300);
  DetectorHub hub;
  hub.Begin();
  ASSERT_TRUE(cap.waitForFinished(10000)) << "tshark saw fewer than two datagrams";
  QProcess dec;
  dec.setProcessChannelMode(QProcess::MergedChannels);
  dec.start(tshark, {"-r", file, "-d", QString("udp.port==%1,snmp").arg(port), "-O", "snmp"});
  ASSERT_TRUE(dec.waitForFinished(20000));
  const QString out = QString::fromUtf8(dec.readAll());
  EXPECT_EQ(out.count("data: set-request (3)"), 2) << out.toStdString();
  EXPECT_TRUE(out.contains("1.3.6.1.4.1.17409.1.90.7.2.1.0")) << out.toStdString();
  EXPECT_TRUE(out.contains("1.3.6.1.4.1.33826.3.2.1.0"));
  EXPECT_TRUE(out.contains("community: KOVRAN"));
  EXPECT_EQ(out.count("Value (Integer32): 1"), 2) << out.toStdString();
  EXPECT_TRUE(out.contains("127.255.255.255"));
}
