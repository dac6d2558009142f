// The registration walk and the link state against simulated transponders (net-snmp
// snmpd, restricted view, the HMS trees through pass_persist) on loopback: an SCTE HMS
// fibre node and an NSCRTV receiver registered with their variables and alarm-property
// rows, and a stopped agent going off line with one link-down alarm that closes when
// it answers again.
#include "EngineFixture.h"
#include "HfcSimNetwork.h"
#include "RegistrationWalk.h"
#include "StartAlarmCheck.h"
#include "TestSupport.h"
#include "cCrtInfo.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "modlanguage.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kLinkOid[] = "1.3.6.1.6.3.1.1.5.3";
constexpr char kRegOid[] = "1.3.6.1.6.3.1.1.5.2";

class RegistrationLoopback : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    // The station's own dictionary, as the start-up loads it.
    LoadStationDictionary();
    ModelDb::SetUp();

    settings.Keys["LocalPort"] = "0";
    settings.Keys["SnmpTimeOut"] = "1";
    settings.Keys["SnmpRetryTimes"] = "0";
    startStation();
  }
  // The station's engine on its own transports; a second call is a new start.
  void startStation() {
    engine.reset();
    EngineOptions o;
    o.SnmpSetting = [this](const QString& key, const QString& dflt) { return settings.Keys.value(key, dflt); };
    o.AddressingMode = [this] { return mode; };
    o.ReadCommunity = [] { return QStringLiteral("public"); };
    o.SnmpTimeOutText = [] { return QStringLiteral("1"); };
    o.DetectIpNeEnable = [] { return true; };
    o.DetectIpNeInteval = [] { return 1; };
    engine = std::make_unique<SnmpEngine>(o);  // the station's own transports
    engine->Load();
    engine->StatusMessage = [this](const QString& text, bool forced) {
      if (forced) forcedStatus << text;
    };
  }
  void TearDown() override {
    engine.reset();
    ReleaseMibs();
    ModelDb::TearDown();
  }
  TrsPtr pending(const QString& key) {
    TrsPtr t = gTrsInfos().Add(key);
    t->CommunityRead = "public";
    t->CommunityWrite = "private";
    t->DownFlag = cTrsInfo::kRegPending;
    t->isOnline = true;
    gDba().TrsSaveNew(*t);
    return t;
  }
  int count(const QString& sql, const QVariantList& params) { return one(sql, params).toInt(); }

  Settings settings;
  AccessMode mode = AccessMode::OwnAddress;
  std::unique_ptr<SnmpEngine> engine;
  QStringList forcedStatus;
};

TEST_P(RegistrationLoopback, HmsAndNscrtvDevicesAreRegisteredAndTheirLinkFollowsTheAgent) {
  HfcSimNetwork net(QJsonArray{
      QJsonObject{{"name", "node1"}, {"kind", "scte-node"}, {"address", "127.0.0.41"}, {"mac", "00A0C9000041"}},
      QJsonObject{{"name", "rx1"}, {"kind", "nscrtv-rx"}, {"address", "127.0.0.42"}, {"mac", "00A0C9000042"}}});
  ASSERT_TRUE(net.Started);
  TrsPtr node = pending(net.Keys.value("node1"));
  TrsPtr rx = pending(net.Keys.value("rx1"));
  engine->Walk().RegNextTrs();
  ASSERT_TRUE(WaitFor([&] { return node->DownFlag == 0 && rx->DownFlag == 0; }, 60000))
      << "node1 " << node->DownFlag << " at " << node->LastOID.toStdString() << ", rx1 " << rx->DownFlag << " at "
      << rx->LastOID.toStdString() << "; " << forcedStatus.join(" | ").toStdString();
  EXPECT_TRUE(forcedStatus.isEmpty()) << forcedStatus.join(" | ").toStdString();

  struct Expect {
    TrsPtr trs;
    qint32 mibType;
    const char* temperature;  // commonInternalTemperature of the family
    const char* value;
    int analog, discrete;
  } expects[] = {{node, 1, "1.3.6.1.4.1.5591.1.3.1.13", "35", 4, 1},
                 {rx, 2, "1.3.6.1.4.1.17409.1.3.1.13", "32", 4, 1}};
  for (const Expect& e : expects) {
    const QString& k = e.trs->TrsIndex;
    SCOPED_TRACE(k.toStdString());
    EXPECT_EQ(count("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = ?", {k}), 0);
    EXPECT_EQ(e.trs->MIBType, e.mibType);
    EXPECT_EQ(one("SELECT EValue FROM TrsVariable WHERE TrsIndex = ? AND OID = ? AND \"Index\" = '0'",
                  {k, e.temperature})
                  .toString(),
              e.value);
    EXPECT_GE(count("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = ?", {k}), 8);
    // sysName was walked: the device's name follows it.
    EXPECT_FALSE(e.trs->SysName.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TrsProperty WHERE TrsIndex = ?", {k}), e.analog);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TrsProperty WHERE TrsIndex = ? AND AlarmHIHI IS NOT NULL", {k}), e.analog);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TrsPropertyDst WHERE TrsIndex = ?", {k}), e.discrete);
    // The registration entry opened at the start is closed at the end.
    EXPECT_EQ(count("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND OID = ? AND RcvTime IS NOT NULL",
                    {k, kRegOid}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ?", {k}), 0);
  }

  // The agent stops: the reachability test takes the device off line, with one
  // link-down alarm; the other device stays on line.
  engine->StartTimers();
  ASSERT_EQ(net.Tool({"offline", "node1"}), 0);
  ASSERT_TRUE(WaitFor([&] { return !node->isOnline; }, 30000));
  EXPECT_TRUE(rx->isOnline);
  const QString k = node->TrsIndex;
  EXPECT_EQ(count("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?", {k}) % 2, 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND OID = ?", {k, kLinkOid}), 1);
  EXPECT_EQ(count("SELECT AlarmState FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?", {k, kLinkOid}), 6);

  // It answers again: on line, the alarm closed, still one alarm row.
  ASSERT_EQ(net.Tool({"online", "node1"}), 0);
  ASSERT_TRUE(WaitFor([&] { return node->isOnline; }, 30000));
  EXPECT_EQ(count("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND OID = ?", {k, kLinkOid}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND OID = ? AND RcvTime IS NOT NULL",
                  {k, kLinkOid}),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ?", {k}), 0);
  EXPECT_EQ(count("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?", {k}) % 2, 1);
}

TEST_P(RegistrationLoopback, DeviceBehindAHeadEndIsWalkedThroughTheHeadEnd) {
  mode = AccessMode::SharedProxy;  // through the head-end, by the transponder's MAC
  HfcSimNetwork net(QJsonArray{QJsonObject{
      {"name", "hec1"},
      {"kind", "hec"},
      {"address", "127.0.0.50"},
      {"transponders", QJsonArray{QJsonObject{
                           {"name", "t1"}, {"kind", "nscrtv-rx"}, {"address", "127.0.0.51"}, {"mac", "00A0C9000051"}}}}}});
  ASSERT_TRUE(net.Started);
  auto he = gHEInfos().Add(net.Keys.value("hec1"));
  TrsPtr t = pending("0X00A0C9000051");
  t->HEIP = he->HEIP;
  t->SetIpAddress("127.0.0.51");
  engine->Walk().RegNextTrs();
  ASSERT_EQ(he->RegTrs, t);
  ASSERT_TRUE(WaitFor([&] { return t->DownFlag != cTrsInfo::kRegPending; }, 60000))
      << t->LastOID.toStdString() << "; " << forcedStatus.join(" | ").toStdString();
  EXPECT_EQ(t->DownFlag, cTrsInfo::kRegistered) << forcedStatus.join(" | ").toStdString();
  EXPECT_EQ(t->MIBType, 2);
  EXPECT_EQ(one("SELECT EValue FROM TrsVariable WHERE TrsIndex = ? AND OID = '1.3.6.1.4.1.17409.1.3.1.13'",
                {t->TrsIndex})
                .toString(),
            "32");
  EXPECT_EQ(count("SELECT COUNT(*) FROM TrsProperty WHERE TrsIndex = ?", {t->TrsIndex}), 4);
  EXPECT_EQ(he->RegTrs, nullptr);
}

// The station stops; meanwhile one alarm ends and another begins, and no trap reaches
// it. At the next start its first poll of the device puts both right.
TEST_P(RegistrationLoopback, AlarmsThatChangedWhileTheStationWasDownAreRightAfterOnePoll) {
  HfcSimNetwork net(QJsonArray{QJsonObject{{"name", "node1"},
                                           {"kind", "scte-node"},
                                           {"address", "127.0.0.43"},
                                           {"mac", "00A0C9000043"},
                                           {"values", QJsonObject{{"temperature", 70}}}}});
  ASSERT_TRUE(net.Started);
  const QString found = GetLanguageText(QStringLiteral("modFrmMain"), QStringLiteral("lFunction.36"));
  const QString temperature = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.13");
  TrsPtr node = pending(net.Keys.value("node1"));
  const QString k = node->TrsIndex;
  engine->Walk().RegNextTrs();
  ASSERT_TRUE(WaitFor([&] { return node->DownFlag == 0; }, 60000)) << forcedStatus.join(" | ").toStdString();
  // The registration found the temperature in alarm (HIHI), which no trap had told.
  EXPECT_EQ(count("SELECT AlarmState FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?", {k, temperature}), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND OID = ? AND Message LIKE ?",
                  {k, temperature, "%" + found}),
            1);

  engine.reset();  // the station stops
  ASSERT_EQ(net.Tool({"set", "node1", "temperature", "30"}), 0);
  ASSERT_EQ(net.Tool({"set", "node1", "rxpower", "1"}), 0);  // below LOLO
  startStation();
  engine->AlarmChecks().Start();
  ASSERT_TRUE(WaitFor([&] { return engine->AlarmChecks().Checked(*node); }, 30000));
  EXPECT_FALSE(engine->AlarmChecks().Polling(*node));
  EXPECT_EQ(count("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?", {k, temperature}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND OID = ? AND RcvTime IS NOT NULL",
                  {k, temperature}),
            1);
  // The receive power: the one current alarm of the device, LOLO, found at the start.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ?", {k}), 1);
  EXPECT_EQ(count("SELECT AlarmState FROM CrtAlarm WHERE TrsIndex = ? AND OID <> ?", {k, temperature}), 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ? AND Message LIKE ?", {k, "%" + found}), 1);
  EXPECT_EQ(one("SELECT EValue FROM CrtAlarm WHERE TrsIndex = ?", {k}).toString(), "1");
}

VELTRIM_INSTANTIATE_ENGINES(RegistrationLoopback);

}  // namespace
