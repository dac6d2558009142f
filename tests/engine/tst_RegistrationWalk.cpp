// The registration walk over recording transports: the steps it queues and where,
// its jumps through the HMS and NSCRTV trees, its end, the walks that stop without
// registering the device, the slots of head-ends and of the direct walk, the
// re-registration and the watchdog, on each database engine.
#include "EngineFixture.h"
#include "RegistrationWalk.h"
#include "SnmpLog.h"
#include "cCrtInfo.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kRegOid[] = "1.3.6.1.6.3.1.1.5.2";

// Public: the table of stopping answers below drives the fixture from lambdas.
class Walk : public modeltest::ModelDb {
 public:
  void SetUp() override {
    ModelDb::SetUp();
    gMIBInfos().Clear();
    AddObject("1.3.6.1.2.1.1.1", 3);
    AddObject("1.3.6.1.4.1.5591.1.3.1.2", 2);
    AddObject("1.3.6.1.4.1.33826.1.8.1.1", 2);  // an RF tester's, after the maker's IP information
    engine = MakeEngine(settings, log, &made);
    engine->StatusMessage = [this](const QString& text, bool forced) {
      if (forced) forcedStatus << text;
    };
    engine->AlertBeep = [this](const QString& name) { tones << name; };
    engine->Walk().Face = [this](cTrsInfo& t) { faces << t.TrsIndex; };
  }
  void TearDown() override {
    engine.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }
  TrsPtr device(const QString& key, const QString& heip = {}, bool online = true) {
    TrsPtr t = gTrsInfos().Add(key);
    t->HEIP = heip;
    t->isOnline = online;
    t->DownFlag = cTrsInfo::kRegPending;
    t->CommunityRead = "public";
    gDba().TrsSaveNew(*t);
    return t;
  }
  // The OIDs of the registration steps queued so far, on any transport.
  QStringList steps() {
    QStringList out;
    for (const SentRequest& r : log) {
      if (r.Message.Tag != "3") continue;
      EXPECT_EQ(r.Level, 2);
      EXPECT_EQ(r.Message.SnmpCommandType, SnmpPdu::kGetNext);
      out << r.Message.Variables->Item(1)->OID;
    }
    return out;
  }
  QString lastStep() { return steps().isEmpty() ? QString() : steps().last(); }
  void answer(const TrsPtr& t, const QString& oid, const QString& value = "00", qint32 error = 0) {
    const IpPort ip = ParseIpPort(t->IpAddress());
    engine->Manager_Response(0, Answer(ip.Ip, ip.Port, "7075626C6963", "3", {{oid, value}}, error));
  }
  int count(const QString& sql, const QVariantList& params) { return one(sql, params).toInt(); }

  Settings settings;
  std::vector<SentRequest> log;
  std::vector<RecordingTransport*> made;
  std::unique_ptr<SnmpEngine> engine;
  QStringList forcedStatus, tones, faces;
};

TEST_P(Walk, DirectDeviceIsWalkedToTheEndOfItsTreeAndRegistered) {
  TrsPtr t = device("127.0.0.5");
  engine->Walk().RegNextTrs();
  EXPECT_EQ(gCrtInfo().RegTrs, t);
  EXPECT_EQ(steps(), QStringList{"1.3.6"});
  EXPECT_EQ(At(*engine, 0)->Queued[2], 1);
  // The start is recorded as an open registration entry, already handled.
  EXPECT_EQ(count("SELECT AlarmState FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?", {t->TrsIndex, kRegOid}), 7);
  EXPECT_EQ(count("SELECT IsHandel FROM LogTrap WHERE TrsIndex = ? AND OID = ?", {t->TrsIndex, kRegOid}), 1);

  answer(t, "1.3.6.1.2.1.1.1.0", "41");
  EXPECT_EQ(lastStep(), "1.3.6.1.2.1.1.1.0");
  EXPECT_EQ(t->LastOID, "1.3.6.1.2.1.1.1.0");
  EXPECT_EQ(one("SELECT LastOID FROM TrsInfo WHERE TrsIndex = ?", {t->TrsIndex}).toString(), "1.3.6.1.2.1.1.1.0");
  EXPECT_EQ(one("SELECT EValue FROM TrsVariable WHERE TrsIndex = ? AND OID = '1.3.6.1.2.1.1.1'", {t->TrsIndex})
                .toString(),
            "41");
  // The alarms subtree is left after its first variable for the common subtree.
  answer(t, "1.3.6.1.4.1.5591.1.2.1.0", "3");
  EXPECT_EQ(lastStep(), "1.3.6.1.4.1.5591.1.3");
  // A sibling whose number only begins like the alarms subtree is walked on.
  answer(t, "1.3.6.1.4.1.5591.1.20.1.0", "3");
  EXPECT_EQ(lastStep(), "1.3.6.1.4.1.5591.1.20.1.0");
  // The end of the view inside the enterprises tree: one jump into the maker's IP
  // information, which does not move LastOID, then the end.
  answer(t, "1.3.6.1.4.1.5591.1.20.1.0", "", 2);
  EXPECT_EQ(lastStep(), "1.3.6.1.4.1.17409.1.90.7.1");
  EXPECT_EQ(t->LastOID, "1.3.6.1.4.1.5591.1.20.1.0");
  EXPECT_EQ(t->DownFlag, cTrsInfo::kRegPending);
  const int before = static_cast<int>(steps().size());
  answer(t, "1.3.6.1.4.1.17409.1.90.7.1", "", 2);
  EXPECT_EQ(steps().size(), before);
  EXPECT_EQ(t->DownFlag, cTrsInfo::kRegistered);
  EXPECT_EQ(count("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = ?", {t->TrsIndex}), 0);
  EXPECT_EQ(tones, QStringList{"NewTrs"});
  EXPECT_EQ(count("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ?", {t->TrsIndex}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND RcvTime IS NOT NULL", {t->TrsIndex}), 1);
  EXPECT_EQ(gCrtInfo().RegTrs, nullptr);
  EXPECT_TRUE(forcedStatus.isEmpty());
}

// An RF tester's view ends in its own tree, past the maker's IP information: the walk
// has been through that subtree and ends there, each object stored once.
TEST_P(Walk, AViewEndingPastTheMakersIpInformationEndsWithoutGoingBack) {
  TrsPtr t = device("127.0.0.5");
  engine->Walk().RegNextTrs();
  answer(t, "1.3.6.1.2.1.1.5.0", "41");
  answer(t, "1.3.6.1.4.1.33826.1.8.1.1.0", "4");
  answer(t, "1.3.6.1.4.1.33826.1.8.1.1.0", "", 2);
  EXPECT_EQ(lastStep(), "1.3.6.1.4.1.33826.1.8.1.1.0");
  EXPECT_EQ(t->DownFlag, cTrsInfo::kRegistered);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = ? AND OID = ?",
                  {t->TrsIndex, "1.3.6.1.4.1.33826.1.8.1.1"}),
            1);
}

TEST_P(Walk, JumpsAtTheStartAndAtTheDocsisTable) {
  TrsPtr t = device("127.0.0.5");
  TrsPtr cmts = device("127.0.0.9");
  engine->Walk().RegNextTrs();
  // An agent that has nothing after "1.3.6" is asked inside the HMS tree, then (by
  // its address) once in the maker's IP information; then its walk ends.
  answer(t, "1.3.6", "", 2);
  EXPECT_EQ(lastStep(), "1.3.6.1.4.1.5591.1");
  answer(t, "1.3.6.1.4.1.5591.1", "", 2);
  EXPECT_EQ(lastStep(), "1.3.6.1.4.1.17409.1.90.7.1");
  answer(t, "1.3.6.1.4.1.17409.1.90.7.1", "", 2);
  EXPECT_EQ(t->DownFlag, cTrsInfo::kRegistered);
  EXPECT_TRUE(t->LastOID.isEmpty());
  // The next device's walk reaches the first row of the DOCSIS downstream channel
  // table, which ends the standard MIB.
  EXPECT_EQ(gCrtInfo().RegTrs, cmts);
  answer(cmts, "1.3.6.1.2.1.10.127.1.1.1.1.1.3", "5");
  EXPECT_EQ(lastStep(), "1.3.6.1.5");
  EXPECT_EQ(cmts->LastOID, "1.3.6.1.5");
  // noSuchName outside the enterprises tree ends the walk at once.
  answer(cmts, "1.3.6.1.5", "", 2);
  EXPECT_EQ(cmts->DownFlag, cTrsInfo::kRegistered);
}

TEST_P(Walk, DeviceKeyedByItsMacMakesNoIpInformationJump) {
  auto he = gHEInfos().Add("127.0.0.20:161");
  TrsPtr t = device("0X00A0C9000021", he->HEIP);
  t->SetIpAddress("127.0.0.21");
  engine->Walk().RegNextTrs();
  EXPECT_EQ(he->RegTrs, t);
  EXPECT_EQ(At(*engine, he->HeID)->Queued[2], 1);
  EXPECT_EQ(At(*engine, 0)->Queued[2], 0);
  engine->Manager_Response(he->HeID, Answer("127.0.0.20", 161, "00A0C9000021", "3",
                                            {{"1.3.6.1.4.1.17409.1.3.1.1.0", ""}}, 2));
  EXPECT_EQ(t->DownFlag, cTrsInfo::kRegistered);
  EXPECT_EQ(he->RegTrs, nullptr);
}

TEST_P(Walk, WalksThatStopLeaveTheDeviceUnregisteredAndSayWhy) {
  struct Case {
    const char* name;
    std::function<void(Walk&, const TrsPtr&)> answer;
    QString why;  // part of the forced status line
  } cases[] = {
      {"error-status", [](Walk& w, const TrsPtr& t) { w.answer(t, "1.3.6.1.2.1.1.1.0", "", 5); }, "Gen Error"},
      {"no advance", [](Walk& w, const TrsPtr& t) { w.answer(t, "1.3.6.1.2.1.1.1.0", "41"); }, "1.3.6.1.2.1.1.1.0"},
      {"going back", [](Walk& w, const TrsPtr& t) { w.answer(t, "1.3.6.1.2.1.1", "41"); }, "1.3.6.1.2.1.1.1.0"},
      {"no variable",
       [](Walk& w, const TrsPtr& t) { w.engine->Manager_Response(0, Answer(t->TrsIndex, 161, "", "3", {})); },
       "127.0.0.5"},
      // An agent that goes on for ever, each answer past the last: two steps taken,
      // the third is not asked.
      {"step cap",
       [](Walk& w, const TrsPtr& t) {
         w.engine->Walk().MaxSteps = 2;
         w.answer(t, "1.3.6.1.2.1.1.2.0", "41");
         w.engine->Walk().MaxSteps = RegistrationWalk::kMaxSteps;
       },
       GetLanguageText("frmSnmp", "lFunction.26") + "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gTrsInfos().Clear();
    gCrtInfo().RegTrs.reset();
    forcedStatus.clear();
    TrsPtr t = device("127.0.0.5");
    TrsPtr next = device("127.0.0.6");
    engine->Walk().RegNextTrs();
    answer(t, "1.3.6.1.2.1.1.1.0", "41");
    const int before = static_cast<int>(steps().size());
    QFile errLog(SnmpLog::FilePath("SnmpErr.Log"));
    const qint64 logged = errLog.size();
    c.answer(*this, t);
    EXPECT_EQ(t->DownFlag, cTrsInfo::kRegPaused);
    EXPECT_EQ(count("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = ?", {t->TrsIndex}), cTrsInfo::kRegPaused);
    EXPECT_EQ(t->LastOID, "1.3.6.1.2.1.1.1.0");  // a resume goes on from here
    ASSERT_EQ(forcedStatus.size(), 1);
    EXPECT_TRUE(forcedStatus[0].contains(c.why)) << forcedStatus[0].toStdString();
    // Logged as well: the status line fades.
    ASSERT_TRUE(errLog.open(QIODevice::ReadOnly));
    errLog.seek(logged);
    EXPECT_TRUE(QString::fromUtf8(errLog.readAll()).contains(forcedStatus[0]));
    errLog.close();
    // The registration entry stays open, and the next device is walked.
    EXPECT_EQ(count("SELECT AlarmState FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?", {t->TrsIndex, kRegOid}), 7);
    EXPECT_EQ(gCrtInfo().RegTrs, next);
    ASSERT_EQ(steps().size(), before + 1);
    EXPECT_EQ(lastStep(), "1.3.6");
  }
  // A paused device resumed goes on where it stood.
  TrsPtr t = gTrsInfos().Item("127.0.0.5");
  gTrsInfos().Item("127.0.0.6")->DownFlag = cTrsInfo::kRegistered;
  t->DownFlag = cTrsInfo::kRegPending;
  engine->Walk().RegNextTrs();
  EXPECT_EQ(gCrtInfo().RegTrs, t);
  EXPECT_EQ(lastStep(), "1.3.6.1.2.1.1.1.0");
}

TEST_P(Walk, EachHeadEndWalksOneOfItsDevicesBesideTheDirectWalk) {
  auto he1 = gHEInfos().Add("127.0.0.20:161");
  auto he2 = gHEInfos().Add("127.0.0.30:161");
  device("127.0.0.20:161")->DownFlag = cTrsInfo::kRegistered;  // a head-end's own device is never walked
  TrsPtr a1 = device("0X000000000A01", he1->HEIP);
  TrsPtr a2 = device("0X000000000A02", he1->HEIP);
  device("0X000000000B00", he2->HEIP, false);  // off line: skipped
  TrsPtr b1 = device("0X000000000B01", he2->HEIP);
  device("127.0.0.7")->DownFlag = cTrsInfo::kRegPaused;
  TrsPtr d = device("127.0.0.8");
  engine->Walk().RegNextTrs();
  EXPECT_EQ(he1->RegTrs, a1);
  EXPECT_EQ(he2->RegTrs, b1);
  EXPECT_EQ(gCrtInfo().RegTrs, d);
  EXPECT_EQ(At(*engine, he1->HeID)->Queued[2], 1);
  EXPECT_EQ(At(*engine, he2->HeID)->Queued[2], 1);
  EXPECT_EQ(At(*engine, 0)->Queued[2], 1);
  // A second call starts nothing more.
  engine->Walk().RegNextTrs();
  EXPECT_EQ(steps().size(), 3);

  // Pausing the head-end's current device lets its next one start; the paused
  // device's late answer stores its variable but queues no step.
  a1->DownFlag = cTrsInfo::kRegPaused;
  engine->Walk().RegNextTrs();
  EXPECT_EQ(he1->RegTrs, a2);
  EXPECT_EQ(steps().size(), 4);
  engine->Manager_Response(he1->HeID, Answer("127.0.0.20", 161, "000000000A01", "3", {{"1.3.6.1.2.1.1.1.0", "41"}}));
  EXPECT_EQ(steps().size(), 4);
  EXPECT_EQ(a1->LastOID, "1.3.6.1.2.1.1.1.0");
  // A step of a device behind a head-end that times out pauses it and the head-end
  // goes on with its next device; a direct device waits for the watchdog.
  TrsPtr a3 = device("0X000000000A03", he1->HEIP);
  emit At(*engine, he1->HeID)->TimeOut(log[log.size() - 1].Message);
  EXPECT_EQ(a2->DownFlag, cTrsInfo::kRegPaused);
  EXPECT_EQ(he1->RegTrs, a3);
  EXPECT_EQ(lastStep(), "1.3.6");
  emit At(*engine, 0)->TimeOut(log[2].Message);
  EXPECT_EQ(gCrtInfo().RegTrs, d);
  EXPECT_EQ(d->DownFlag, cTrsInfo::kRegPending);
  EXPECT_FALSE(d->isOnline);
  a3->DownFlag = cTrsInfo::kRegPaused;
  a2->DownFlag = cTrsInfo::kRegPending;
  // A device removed from the model frees its slot.
  gTrsInfos().Remove(a2->TrsIndex);
  engine->Walk().RegNextTrs();
  EXPECT_EQ(he1->RegTrs, nullptr);
}

TEST_P(Walk, WatchdogRestartsTheHeadEndRefreshFirstThenResetsTheWalks) {
  auto he = gHEInfos().Add("127.0.0.20:161");
  TrsPtr h = device("0X000000000A01", he->HEIP);
  TrsPtr d = device("127.0.0.8");
  engine->Walk().RegNextTrs();
  ASSERT_EQ(he->RegTrs, h);
  bool refreshStarts = true;
  int refreshes = 0;
  engine->Walk().RestartHeRefresh = [&] {
    ++refreshes;
    return refreshStarts;
  };
  auto ticks = [&](int n) {
    for (int i = 0; i < n; ++i) engine->Walk().RegMonitorTick();
  };
  // With the time-out 2 the watchdog acts after more than 5 idle ticks.
  engine->RegIdleTicks = 0;
  ticks(5);
  EXPECT_EQ(refreshes, 0);
  ticks(1);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(he->RegTrs, h);  // a head-end refresh started: the walks are left alone
  refreshStarts = false;
  ticks(1);
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(h->DownFlag, cTrsInfo::kRegPaused);
  EXPECT_EQ(count("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = ?", {h->TrsIndex}), 1);  // not saved
  EXPECT_EQ(he->RegTrs, nullptr);
  // The direct walk starts again from where it stood.
  EXPECT_EQ(gCrtInfo().RegTrs, d);
  EXPECT_EQ(d->DownFlag, cTrsInfo::kRegPending);
  EXPECT_EQ(lastStep(), "1.3.6");
  EXPECT_EQ(steps().size(), 3);
  // Any transport activity sets the count back.
  engine->ManagerAt(0)->Sent(cSnmpMessage());
  EXPECT_EQ(engine->RegIdleTicks, 0);
}

TEST_P(Walk, WatchdogStartsWaitingDevicesWhileTheHeadEndRefreshKeepsStartingAgain) {
  // A head-end whose answers never end its refresh makes every watchdog action start
  // the refresh again; devices waiting with their slot empty must still be walked.
  auto he = gHEInfos().Add("127.0.0.20");
  TrsPtr h = device("0X000000000A01", he->HEIP);
  TrsPtr d = device("127.0.0.8");
  int refreshes = 0;
  engine->Walk().RestartHeRefresh = [&] {
    ++refreshes;
    return true;
  };
  engine->RegIdleTicks = 0;
  for (int i = 0; i < 6; ++i) engine->Walk().RegMonitorTick();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(gCrtInfo().RegTrs, d);
  EXPECT_EQ(he->RegTrs, h);
  EXPECT_EQ(steps(), (QStringList{"1.3.6", "1.3.6"}));
  // The next action leaves the running walks in their slots.
  engine->Walk().RegMonitorTick();
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(gCrtInfo().RegTrs, d);
  EXPECT_EQ(he->RegTrs, h);
  EXPECT_EQ(steps().size(), 2);
}

TEST_P(Walk, ReregistrationForgetsWhatWasLearnt) {
  TrsPtr t = device("127.0.0.5");
  t->DownFlag = cTrsInfo::kRegistered;
  t->TypeID = 12;
  t->MIBType = 1;
  t->LastOID = "1.3.6.1.4.1.5591.1.3.1.1.0";
  t->LogicID = "node";
  t->SysName = "node";
  t->IsUseSysName = true;
  t->isOnline = false;
  t->SaveMe();
  t->SaveNewTrsVariable("1.3.6.1.4.1.5591.1.3.1.2", "0", "10");
  TrsPtr cmts = device("127.0.0.9");
  cmts->DownFlag = cTrsInfo::kRegistered;
  cmts->TypeID = 29;
  int requested = 0;
  QObject::connect(engine.get(), &SnmpEngine::TrsRegRequested, [&](const TrsPtr&) { ++requested; });

  engine->TrsRegRequest(t, false);
  EXPECT_EQ(requested, 1);
  ASSERT_EQ(forcedStatus.size(), 1);
  EXPECT_TRUE(forcedStatus[0].contains("127.0.0.5"));
  EXPECT_TRUE(At(*engine, 0)->Cleared.contains("all 127.0.0.5"));
  EXPECT_EQ(t->DownFlag, cTrsInfo::kRegPending);
  EXPECT_EQ(t->TypeID, 1);
  EXPECT_EQ(t->MIBType, 0);
  EXPECT_TRUE(t->LastOID.isEmpty());
  EXPECT_TRUE(t->LogicID.isEmpty());
  EXPECT_FALSE(t->IsUseSysName);
  EXPECT_TRUE(t->isOnline);  // keyed by its address: tried at once
  EXPECT_EQ(count("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = ?", {t->TrsIndex}), 0);
  EXPECT_EQ(count("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = ?", {t->TrsIndex}), 1);
  // The walk took it up.
  EXPECT_EQ(gCrtInfo().RegTrs, t);
  EXPECT_EQ(lastStep(), "1.3.6");

  // A device already pending is left alone, database included; a CMTS keeps its type.
  t->SaveNewTrsVariable("1.3.6.1.4.1.5591.1.3.1.2", "0", "11");
  engine->Walk().Rereg(*t);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = ?", {t->TrsIndex}), 1);
  engine->Walk().Rereg(*cmts);
  EXPECT_EQ(cmts->TypeID, 29);
  EXPECT_EQ(cmts->DownFlag, cTrsInfo::kRegPending);
}

TEST_P(Walk, WatchdogIgnoresATimeOutThatIsNoNumber) {
  EngineOptions o;
  o.SnmpTimeOutText = [] { return QStringLiteral("abc"); };
  SnmpEngine e(o, [this] { return std::make_unique<RecordingTransport>(&log); });
  e.Load();
  for (int i = 0; i < 10; ++i) e.Walk().RegMonitorTick();
  EXPECT_EQ(e.RegIdleTicks, 0);
}

VELTRIM_INSTANTIATE_ENGINES(Walk);

}  // namespace
