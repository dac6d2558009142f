// A device's link state and the reachability test over recording transports: one
// alarm, tone and event per change, the link-down alarm closed by the link up, the
// sweep's timing and requests, and what an answer or a time-out of the test does.
#include "EngineFixture.h"
#include "LinkMonitor.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kLinkOid[] = "1.3.6.1.6.3.1.1.5.3";

class Links : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    EngineOptions o;
    o.DetectIpNeEnable = [this] { return enabled; };
    o.DetectIpNeInteval = [this] { return interval; };
    engine = std::make_unique<SnmpEngine>(o, [this] { return std::make_unique<RecordingTransport>(&log); });
    engine->Load();
    engine->AlertBeep = [this](const QString& name) { tones << name; };
    QObject::connect(engine.get(), &SnmpEngine::UpDateTrsState, [this](const TrsPtr& t) { states << t->TrsIndex; });
  }
  void TearDown() override {
    engine.reset();
    ModelDb::TearDown();
  }
  TrsPtr device(const QString& key, bool online = true) {
    TrsPtr t = gTrsInfos().Add(key);
    t->isOnline = online;
    t->CommunityRead = "public";
    gDba().TrsSaveNew(*t);
    return t;
  }
  RecordingTransport& manager2() { return *static_cast<RecordingTransport*>(engine->Manager2()); }
  // The test requests queued on Manager2 so far.
  std::vector<cSnmpMessage> tests() {
    std::vector<cSnmpMessage> out;
    for (const SentRequest& r : log)
      if (r.Message.Tag == "IpNeTest") {
        EXPECT_EQ(r.Level, 1);
        out.push_back(r.Message);
      }
    return out;
  }
  int count(const QString& sql, const QString& key) { return one(sql, {key}).toInt(); }

  bool enabled = true;
  int interval = 5;
  std::vector<SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  QStringList tones, states;
};

TEST_P(Links, EachChangeIsOneAlarmOneToneOneEvent) {
  TrsPtr t = device("127.0.0.5");
  engine->UpdateLinkState(t, false);
  engine->UpdateLinkState(t, false);
  engine->UpdateLinkState(nullptr, false);
  EXPECT_EQ(tones, QStringList{"LinkDown"});
  EXPECT_EQ(states, QStringList{"127.0.0.5"});
  EXPECT_FALSE(t->isOnline);
  EXPECT_EQ(count("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?", t->TrsIndex), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ?", t->TrsIndex), 1);
  EXPECT_EQ(count("SELECT AlarmState FROM CrtAlarm WHERE TrsIndex = ? AND OID = '1.3.6.1.6.3.1.1.5.3'", t->TrsIndex), 6);
  EXPECT_EQ(one("SELECT EValue FROM LogTrap WHERE TrsIndex = ?", {t->TrsIndex}).toString(), "2");
  // Nothing more is asked of it while it is off line.
  EXPECT_TRUE(At(*engine, 0)->Cleared.contains("all 127.0.0.5"));

  // Link up closes the alarm: one LogTrap row with its recovery time, no current alarm.
  engine->UpdateLinkState(t, true);
  EXPECT_EQ(tones, (QStringList{"LinkDown", "LinkUp"}));
  EXPECT_EQ(states.size(), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ?", t->TrsIndex), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND RcvTime IS NOT NULL", t->TrsIndex), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ?", t->TrsIndex), 0);
  EXPECT_EQ(count("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?", t->TrsIndex), 1);
}

TEST_P(Links, SweepStartsOnceTheCountPassesTheIntervalAndTheQueueIsEmpty) {
  auto he = gHEInfos().Add("127.0.0.20:161");
  device("127.0.0.20:161");                          // a head-end's own device is tested
  device("127.0.0.5:1161", false)->CommunityRead = "";  // off line, empty community
  TrsPtr behind = device("0X00A0C9000021", false);
  behind->HEIP = he->HEIP;                              // behind a head-end: never
  LinkMonitor& links = engine->Links();
  for (int tick = 1; tick <= 6; ++tick) links.TestIpNeTick();
  EXPECT_TRUE(tests().empty());
  links.TestIpNeTick();  // the 7th tick
  const auto sent = tests();
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0].RemoteIP, "127.0.0.20");
  EXPECT_EQ(sent[0].RemotePort, 161);
  EXPECT_EQ(sent[0].Community, "7075626C6963");
  EXPECT_EQ(sent[0].SnmpCommandType, SnmpPdu::kGetNext);
  ASSERT_EQ(sent[0].Variables->Count(), 1);
  EXPECT_EQ(sent[0].Variables->Item(1)->OID, "1.3.6.1.2.1.1.5");
  EXPECT_EQ(sent[0].Variables->Item(1)->Syntax, 5);
  EXPECT_EQ(sent[1].RemotePort, 1161);
  EXPECT_EQ(sent[1].Community, "");  // not replaced by the default community
  EXPECT_EQ(links.IpNeTestTicks, 0);

  // While the sweep's requests still wait, no new sweep starts.
  for (int tick = 0; tick < 10; ++tick) links.TestIpNeTick();
  EXPECT_EQ(tests().size(), 2);
  manager2().Queued[1] = 0;
  links.TestIpNeTick();
  EXPECT_EQ(tests().size(), 4);

  // Switched off: no sweep, and the count stays.
  enabled = false;
  const qint16 ticks = links.IpNeTestTicks;
  for (int tick = 0; tick < 20; ++tick) links.TestIpNeTick();
  EXPECT_EQ(tests().size(), 4);
  EXPECT_EQ(links.IpNeTestTicks, ticks);
}

TEST_P(Links, AnyAnswerSetsTheDeviceOnLineATimeOutOffLine) {
  TrsPtr t = device("127.0.0.5:1161", false);
  // An SNMP error is an answer too.
  emit manager2().Response(Answer("127.0.0.5", 1161, "7075626C6963", "IpNeTest", {{"1.3.6.1.2.1.1.5", ""}}, 2));
  EXPECT_TRUE(t->isOnline);
  emit manager2().TimeOut(Answer("127.0.0.5", 1161, "7075626C6963", "IpNeTest", {{"1.3.6.1.2.1.1.5", ""}}));
  EXPECT_FALSE(t->isOnline);
  // A device deleted meanwhile: ignored.
  emit manager2().Response(Answer("127.0.0.99", 161, "7075626C6963", "IpNeTest", {}));
  EXPECT_EQ(tones, (QStringList{"LinkUp", "LinkDown"}));
  // Manager2's other events change nothing and keep the watchdog's count.
  engine->RegIdleTicks = 4;
  emit manager2().Sent(cSnmpMessage());
  EXPECT_EQ(engine->RegIdleTicks, 4);
}

VELTRIM_INSTANTIATE_ENGINES(Links);

}  // namespace
