// The device IP property window's logic: what it shows, what it refuses, the neighbour
// entry as argument vectors, and reading and setting a fake device on loopback.
#include "ArpEntry.h"
#include "DetectKit.h"
#include "DetectorHub.h"
#include "FakeTransponder.h"
#include "TestSupport.h"
#include "TrsPrpLogic.h"
#include "modSondrel.h"

using namespace detectkit;
using namespace sondrel;

namespace {

cTrsInfo device(const QString& ip = "10.0.0.5", qint32 port = 161, const QString& mac = "0211223344AB") {
  cTrsInfo t;
  t.IpAddress = ip;
  t.IpPort = port;
  t.Mac = mac;
  t.IpGroup = 17409;
  t.SysName = "node";
  t.SysDescr = "HFC node";
  return t;
}

class TrsPrp : public Tool {
 protected:
  void SetUp() override {
    Tool::SetUp();
    hub.Transport().SetManualTick(true);
    hub.InitManager();
  }
  Recording runner;
  RouteTable routes;
  DetectorHub hub;
};

}  // namespace

TEST_F(TrsPrp, ShowsTheRecordAndItsMaskAsDotted) {
  struct Case {
    const char* mask;
    const char* shown;
  } cases[] = {{"24", "255.255.255.0"}, {"32", "255.255.255.255"}, {"0", "0.0.0.0"}, {"", ""}, {"x", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    TrsPrpLogic logic(hub);
    cTrsInfo t = device();
    t.Mask = c.mask;
    t.Gateway = "10.0.0.1";
    logic.ShowTrsPrp(t, "T1");
    EXPECT_EQ(logic.Text(TrsPrpLogic::Mask), c.shown);
    EXPECT_EQ(logic.Text(TrsPrpLogic::IpAddress), "10.0.0.5");
    EXPECT_EQ(logic.Text(TrsPrpLogic::Gateway), "10.0.0.1");
    EXPECT_EQ(logic.Text(TrsPrpLogic::SysDescr), "HFC node");
    EXPECT_EQ(logic.FrameCaption(), "Ip Device Property[0211223344AB]");
  }
}

// The neighbour entry as the commands it runs, from a report's address and MAC to the
// window's close: what is looked up, what is refused before anything is written, the
// question, the write and the removal.
TEST_F(TrsPrp, NeighbourEntryAsArgumentVectors) {
  using L = QStringList;
  const L route{"ip", "route", "get", "10.0.0.5"};
  const L show{"ip", "neigh", "show", "to", "10.0.0.5"};
  const L write{"ip", "neigh", "replace", "10.0.0.5", "lladdr", "02:11:22:33:44:AB", "nud", "permanent", "dev", "eth0"};
  const L del{"ip", "neigh", "del", "10.0.0.5", "dev", "eth0"};
  const QString onEth0 = "10.0.0.5 dev eth0 src 10.0.0.2 uid 0";
  struct Case {
    const char* what;
    QString ip, mac, route, neigh;
    int answer;
    std::vector<L> runs;  // up to and including the close
    QString shown;        // the line the window shows before it closes (its start)
    bool asked;
  } cases[] = {
      {"a device on the link", "10.0.0.5", "0211223344AB", onEth0, "", SystemMessageBox::kYes,
       {route, show, write, del}, "ARP entry set: 10.0.0.5 02:11:22:33:44:AB dev eth0", true},
      {"lower-case hex is a MAC", "10.0.0.5", "0211223344ab", onEth0, "", SystemMessageBox::kYes,
       {route, show, write, del}, "ARP entry set", true},
      {"declined", "10.0.0.5", "0211223344AB", onEth0, "", SystemMessageBox::kNo, {route, show},
       "ARP entry not set: declined", true},
      {"the default gateway", "10.0.0.1", "0211223344AB", "10.0.0.1 dev eth0 src 10.0.0.2", "",
       SystemMessageBox::kYes, {}, "ARP entry refused: 10.0.0.1 is a gateway of this host", false},
      {"another route's gateway", "10.0.0.254", "0211223344AB", "10.0.0.254 dev eth0 src 10.0.0.2", "",
       SystemMessageBox::kYes, {}, "ARP entry refused: 10.0.0.254 is a gateway", false},
      {"the host's own address", "10.0.0.2", "0211223344AB", "local 10.0.0.2 dev lo table local src 10.0.0.2", "",
       SystemMessageBox::kYes, {{"ip", "route", "get", "10.0.0.2"}},
       "ARP entry refused: 10.0.0.2 is this host's own address", false},
      {"a neighbour with another MAC", "10.0.0.5", "0211223344AB", onEth0,
       "10.0.0.5 dev eth0 lladdr 02:99:88:77:66:55 REACHABLE", SystemMessageBox::kYes, {route, show},
       "ARP entry refused: 10.0.0.5 already has a neighbour entry with MAC 02:99:88:77:66:55 on eth0", false},
      {"a stale entry with its own MAC", "10.0.0.5", "0211223344AB", onEth0,
       "10.0.0.5 dev eth0 lladdr 02:11:22:33:44:ab STALE", SystemMessageBox::kYes, {route, show, write, del},
       "ARP entry set", true},
      {"an entry still unresolved", "10.0.0.5", "0211223344AB", onEth0, "10.0.0.5 dev eth0 FAILED",
       SystemMessageBox::kYes, {route, show, write, del}, "ARP entry set", true},
      {"someone's permanent entry, same MAC", "10.0.0.5", "0211223344AB", onEth0,
       "10.0.0.5 dev eth0 lladdr 02:11:22:33:44:ab PERMANENT", SystemMessageBox::kYes, {route, show},
       "ARP entry already set", false},
      {"behind a router", "10.0.0.5", "0211223344AB", "10.0.0.5 via 10.0.0.1 dev eth0 src 10.0.0.2", "",
       SystemMessageBox::kYes, {route}, "ARP entry not set: 10.0.0.5 is not on an attached network", false},
      {"the broadcast MAC", "10.0.0.5", "FFFFFFFFFFFF", onEth0, "", SystemMessageBox::kYes, {},
       "ARP entry not set: FF:FF:FF:FF:FF:FF is not the MAC of a single device", false},
      {"a multicast MAC", "10.0.0.5", "01005E000001", onEth0, "", SystemMessageBox::kYes, {},
       "ARP entry not set", false},
      {"no MAC at all", "10.0.0.5", "000000000000", onEth0, "", SystemMessageBox::kYes, {}, "ARP entry not set",
       false},
      {"14 characters", "10.0.0.5", "0X0211223344AB", onEth0, "", SystemMessageBox::kYes, {},
       "ARP entry not set: no valid address and MAC", false},
      {"10 characters", "10.0.0.5", "0211223344", onEth0, "", SystemMessageBox::kYes, {}, "ARP entry not set",
       false},
      {"no hex", "10.0.0.5", "02112233445G", onEth0, "", SystemMessageBox::kYes, {}, "ARP entry not set", false},
      {"three parts", "10.0.0", "0211223344AB", onEth0, "", SystemMessageBox::kYes, {}, "ARP entry not set", false},
      {"a command in the address", "10.0.0.5;reboot", "0211223344AB", onEth0, "", SystemMessageBox::kYes, {},
       "ARP entry not set", false},
      {"256", "10.0.0.256", "0211223344AB", onEth0, "", SystemMessageBox::kYes, {}, "ARP entry not set", false},
      {"a strange interface name", "10.0.0.5", "0211223344AB", "10.0.0.5 dev eth0;reboot", "",
       SystemMessageBox::kYes, {route}, "ARP entry not set: no route", false},
      {"no route", "10.0.0.5", "0211223344AB", "unreachable", "", SystemMessageBox::kYes, {route},
       "ARP entry not set: no route", false},
      {"a loopback route", "10.0.0.5", "0211223344AB", "10.0.0.5 dev lo src 127.0.0.1", "", SystemMessageBox::kYes,
       {route}, "ARP entry not needed", false},
      {"a veth peer's name", "10.0.0.5", "0211223344AB", "10.0.0.5 dev veth1@if5 src 10.0.0.2", "",
       SystemMessageBox::kYes,
       {route, show, {"ip", "neigh", "replace", "10.0.0.5", "lladdr", "02:11:22:33:44:AB", "nud", "permanent", "dev",
                      "veth1"},
        {"ip", "neigh", "del", "10.0.0.5", "dev", "veth1"}},
       "ARP entry set: 10.0.0.5 02:11:22:33:44:AB dev veth1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runner.runs.clear();
    runner.routeOutput = c.route;
    runner.neighOutput = c.neigh;
    testsupport::MessageBoxRecorder boxes(c.answer);
    {
      TrsPrpLogic logic(hub);
      logic.Arp().SetRouteTable(routes.Path());
      logic.ShowTrsPrp(device(c.ip, 161, c.mac), "T1");
      EXPECT_TRUE(logic.ArpResult().startsWith(c.shown)) << logic.ArpResult().toStdString();
      ASSERT_EQ(boxes.Boxes.size(), c.asked ? 1u : 0u);
      if (c.asked) {
        // The operator sees the MAC and the interface before saying yes.
        EXPECT_TRUE(boxes.Boxes[0].Text.contains("02:11:22:33:44:AB"));
        EXPECT_TRUE(boxes.Boxes[0].Text.contains(c.ip));
        EXPECT_EQ(boxes.Boxes[0].Buttons, SystemMessageBox::Buttons::YesNo);
      }
      logic.RemoveArp();
      logic.RemoveArp();  // once only
    }
    EXPECT_EQ(runner.runs, c.runs);
  }
}

TEST_F(TrsPrp, AnEntryNotRemovedAtCloseIsRemovedWhenTheLogicGoes) {
  testsupport::MessageBoxRecorder yes(SystemMessageBox::kYes);
  {
    TrsPrpLogic logic(hub);
    logic.Arp().SetRouteTable(routes.Path());
    logic.ShowTrsPrp(device(), "T1");
    ASSERT_TRUE(logic.Arp().Written());
    // Opened again for another device: the first one's entry goes first.
    runner.runs.clear();
    runner.routeOutput = "10.0.0.6 dev eth0 src 10.0.0.2 uid 0";
    logic.ShowTrsPrp(device("10.0.0.6", 161, "0211223344AC"), "T2");
    ASSERT_GE(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0], (QStringList{"ip", "neigh", "del", "10.0.0.5", "dev", "eth0"}));
    runner.runs.clear();
  }
  ASSERT_EQ(runner.runs.size(), 1u);
  EXPECT_EQ(runner.runs[0], (QStringList{"ip", "neigh", "del", "10.0.0.6", "dev", "eth0"}));
}

TEST(RouteGateways, TheKernelsTableGivesItsRoutersDotted) {
  RouteTable routes;
  QFile f(routes.Path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(RouteGateways(QString::fromLatin1(f.readAll())), (QStringList{"10.0.0.1", "10.0.0.254"}));
  EXPECT_TRUE(RouteGateways("Iface\tDestination\tGateway \tFlags\n").isEmpty());
  // A gateway field without the gateway flag is no router.
  EXPECT_TRUE(RouteGateways("Iface\tDestination\tGateway \tFlags\neth0\t00000000\t0100000A\t0001\n").isEmpty());
}

TEST_F(TrsPrp, ApplyRefusesBadEditsAndSendsNothing) {
  struct Case {
    const char* ip;
    const char* mask;
    const char* gateway;
    QString message;
    SystemMessageBox::Icon icon;
  } cases[] = {
      {"10.0.0", "255.255.255.0", "10.0.0.1", kBadIpText, SystemMessageBox::Icon::None},
      {"10.0.0.5", "255.255.0.255", "10.0.0.1", kBadMaskText, SystemMessageBox::Icon::Critical},
      {"10.0.0.5", "255.255.255", "10.0.0.1", kBadMaskText, SystemMessageBox::Icon::Critical},
      {"10.0.0.5", "", "10.0.0.1", kBadMaskText, SystemMessageBox::Icon::Critical},
      {"10.0.0.5", "0.0.0.0", "10.0.0.1", kBadMaskText, SystemMessageBox::Icon::Critical},
      {"10.0.0.5", "255.255.255.0", "gateway", kBadGatewayText, SystemMessageBox::Icon::None},
      {"10.0.0.5", "255.255.255.0", "", kBadGatewayText, SystemMessageBox::Icon::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ip) + " " + c.mask + " " + c.gateway);
    testsupport::MessageBoxRecorder boxes;
    TrsPrpLogic logic(hub);
    logic.ShowTrsPrp(device(), "T1");
    runner.runs.clear();
    boxes.Boxes.clear();  // the neighbour entry's question
    logic.SetText(TrsPrpLogic::IpAddress, c.ip);
    logic.SetText(TrsPrpLogic::Mask, c.mask);
    logic.SetText(TrsPrpLogic::Gateway, c.gateway);
    EXPECT_FALSE(logic.Apply());
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, c.message);
    EXPECT_EQ(boxes.Boxes[0].Icon, c.icon);
    EXPECT_EQ(hub.Transport().SetBufferCount(), 0);
    EXPECT_TRUE(runner.runs.empty());  // the entry is not touched either
  }
}

TEST_F(TrsPrp, ApplySendsTheFourValuesToTheDevicesPort) {
  TrsPrpLogic logic(hub);
  gCommunityWrite = "priv";
  logic.ShowTrsPrp(device("10.0.0.5", 1161), "T3");
  logic.SetText(TrsPrpLogic::Mask, "255.255.255.0");
  logic.SetText(TrsPrpLogic::Gateway, "10.0.0.1");
  logic.SetText(TrsPrpLogic::SysName, "renamed");
  ASSERT_TRUE(logic.Apply());
  ASSERT_EQ(hub.Transport().SetBufferCount(), 1);
  const cSnmpMessage& set = hub.Transport().Message;
  EXPECT_EQ(set.SnmpCommandType, 163);
  EXPECT_EQ(set.RemotePort, 1161);
  EXPECT_EQ(set.Tag, "T3");
  EXPECT_EQ(set.Community, StringToHex("priv"));
  QStringList got;
  for (const cSnmpVariablePtr& v : *set.Variables) got << v->OID + "/" + QString::number(v->Syntax) + "/" + v->Value;
  EXPECT_EQ(got, (QStringList{"1.3.6.1.4.1.17409.1.90.7.1.1.0/64/10.0.0.5", "1.3.6.1.4.1.17409.1.90.7.1.2.0/2/24",
                              "1.3.6.1.4.1.17409.1.90.7.1.3.0/64/10.0.0.1",
                              "1.3.6.1.2.1.1.5.0/4/" + StringToHex("renamed")}));
  EXPECT_EQ(logic.Image(), "Go");
}

TEST_F(TrsPrp, OnlyItsOwnTimeOutShowsTimeOut) {
  TrsPrpLogic logic(hub);
  logic.ShowTrsPrp(device("10.0.0.5", 161), "T1");
  SnmpGet(hub.Transport(), "10.0.0.9", 161, kSysNameOid, "T2");  // another device's request
  for (int i = 0; i < 301; ++i) hub.Transport().tick();
  EXPECT_EQ(logic.Image(), "Go");
  logic.RequestIpSettings();
  for (int i = 0; i < 301; ++i) hub.Transport().tick();
  EXPECT_EQ(logic.Image(), "TimeOut");
}

TEST_F(TrsPrp, ReadsAndSetsAFakeDeviceOnLoopback) {
  const quint16 port = fake::FreePort();
  fake::Transponder dev("127.0.0.2", port, "0211223344A1", 17409, "alpha");
  dev.AddTrapRow(kCommonTrapEntryOid, 1, "127.0.0.1", "public", 1);
  ASSERT_TRUE(dev.Bound());
  DetectorHub live;
  live.InitManager();
  TrsPrpLogic logic(live);
  cTrsInfo t = device("127.0.0.2", port, "0211223344A1");
  t.SysName.clear();
  logic.ShowTrsPrp(t, "T1");
  logic.RequestIpSettings();
  logic.ProbeTrapTable();
  ASSERT_TRUE(WaitUntil([&] { return logic.TrapTableEnabled() && !logic.Text(TrsPrpLogic::SysName).isEmpty(); }));
  EXPECT_EQ(logic.Text(TrsPrpLogic::Mask), "255.255.255.0");
  EXPECT_EQ(logic.Text(TrsPrpLogic::Gateway), "127.0.0.1");
  EXPECT_EQ(logic.Text(TrsPrpLogic::SysName), "alpha");
  EXPECT_EQ(logic.Trs().TrapEntryOid, kCommonTrapEntryOid);
  // The probe found the table at the device's own port, which is not 161.

  logic.SetText(TrsPrpLogic::Mask, "255.255.0.0");
  logic.SetText(TrsPrpLogic::Gateway, "127.0.0.9");
  logic.SetText(TrsPrpLogic::SysName, "renamed");
  ASSERT_TRUE(logic.Apply());
  ASSERT_TRUE(WaitUntil([&] { return dev.Get(sondrel::kSysNameOid) == StringToHex("renamed"); }));
  EXPECT_EQ(dev.Get(FamilyOids(17409).Mask), "16");
  EXPECT_EQ(dev.Get(FamilyOids(17409).Gateway), "127.0.0.9");
  // Read back.
  logic.SetText(TrsPrpLogic::Mask, "");
  logic.RequestIpSettings();
  ASSERT_TRUE(WaitUntil([&] { return logic.Text(TrsPrpLogic::Mask) == "255.255.0.0"; }));
  EXPECT_EQ(logic.Text(TrsPrpLogic::Gateway), "127.0.0.9");
  EXPECT_EQ(logic.Image(), "OK");
}
