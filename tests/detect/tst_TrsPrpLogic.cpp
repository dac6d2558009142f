// The device IP property window's logic: what it shows, what it refuses, the ARP entry
// as argument vectors, and reading and setting a fake device on loopback.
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

TEST_F(TrsPrp, ArpEntryAsArgumentVectors) {
  TrsPrpLogic logic(hub);
  logic.ShowTrsPrp(device(), "T1");
  ASSERT_EQ(runner.runs.size(), 2u);
  EXPECT_EQ(runner.runs[0], (QStringList{"ip", "route", "get", "10.0.0.5"}));
  EXPECT_EQ(runner.runs[1], (QStringList{"ip", "neigh", "replace", "10.0.0.5", "lladdr", "02:11:22:33:44:AB",
                                         "nud", "permanent", "dev", "eth0"}));
  EXPECT_EQ(logic.ArpResult(), "ARP entry set: 10.0.0.5 02:11:22:33:44:AB dev eth0");
}

TEST_F(TrsPrp, NothingRunsForAnUncheckedAddressMacOrInterface) {
  struct Case {
    const char* ip;
    const char* mac;
    const char* route;
    size_t runs;
  } cases[] = {
      {"10.0.0.5", "0211223344ab", "10.0.0.5 dev eth0", 2},     // lower-case hex is a MAC
      {"10.0.0.5", "0X0211223344AB", "10.0.0.5 dev eth0", 0},   // 14 characters
      {"10.0.0.5", "0211223344", "10.0.0.5 dev eth0", 0},       // 10 characters
      {"10.0.0.5", "02112233445G", "10.0.0.5 dev eth0", 0},
      {"10.0.0", "0211223344AB", "10.0.0.5 dev eth0", 0},
      {"10.0.0.5;reboot", "0211223344AB", "10.0.0.5 dev eth0", 0},
      {"10.0.0.256", "0211223344AB", "10.0.0.5 dev eth0", 0},
      {"10.0.0.5", "0211223344AB", "10.0.0.5 dev eth0;reboot", 1},  // no neigh on a strange name
      {"10.0.0.5", "0211223344AB", "unreachable", 1},
      {"127.0.0.2", "0211223344AB", "local 127.0.0.2 dev lo table local src 127.0.0.1", 1},
      {"10.0.0.5", "0211223344AB", "10.0.0.5 dev lo src 127.0.0.1", 1},
      {"10.0.0.5", "0211223344AB", "10.0.0.5 dev veth1@if5 src 10.0.0.2", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ip) + " " + c.mac + " " + c.route);
    runner.runs.clear();
    runner.routeOutput = c.route;
    const QString result = RebuildArp(c.ip, c.mac);
    EXPECT_EQ(runner.runs.size(), c.runs);
    EXPECT_EQ(result.startsWith("ARP entry set"), c.runs == 2) << result.toStdString();
  }
  EXPECT_EQ(runner.runs.back().last(), "veth1");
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
