// A head-end's transponder list brought into the model over recording transports: the
// list's codes and marks, new and known transponders, the deletion only after two
// complete lists leave a device out, and the background poll of its alarm properties.
#include "EngineFixture.h"
#include "HeTransponderSync.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

TEST(HeListCodes, AlarmStateCodes) {
  struct Case {
    qint32 HeType;
    const char* Code;
    std::optional<qint32> NeStatus;
  };
  const Case cases[] = {
      // The proxy's code numbers.
      {11, "1", 0}, {11, "2", 2}, {11, "3", 4}, {11, "16", 4}, {11, "24", 2}, {11, "8", 2}, {11, "0", 0},
      {11, "zz", 0}, {11, "", 0},
      // The other head-ends' hexadecimal flag words: bit 3 major, else bit 4 minor.
      {10, "12", 4}, {10, "1C", 2}, {10, "1c", 2}, {10, "3", 0}, {10, "8", 2}, {10, "10", 4}, {10, "0", 0},
      {0, "18", 2},
      // Not hexadecimal: the state is left as it is.
      {10, "zz", std::nullopt}, {10, "", std::nullopt}, {10, "1G", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HeTransponderSync::ListStateToNeStatus(c.HeType, c.Code), c.NeStatus) << c.HeType << " " << c.Code;
}

TEST(HeListCodes, OnlineMarks) {
  for (const char* on : {"√", "ONLINE", "online", "OnLine", "OLINE", "oline"})
    EXPECT_TRUE(HeTransponderSync::IsOnlineMark(QString::fromUtf8(on))) << on;
  for (const char* off : {"1", "", "OFFLINE", " ONLINE", "0"})
    EXPECT_FALSE(HeTransponderSync::IsOnlineMark(QString::fromUtf8(off))) << off;
}

constexpr char kHe[] = "127.0.0.20:161";
constexpr char kMacA[] = "0X00A0C8000001";
constexpr char kMacB[] = "00A0C8000002";

class Sync : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    engine = MakeEngine(settings, log);
    // The head-end's own device (type 10, a controller) and its record.
    heTrs = gTrsInfos().Add(kHe);
    heTrs->TypeID = 10;
    heTrs->isOnline = true;
    heTrs->DirID = 1;
    gDba().TrsSaveNew(*heTrs);
    he = gHEInfos().Add(kHe);
    sync().GetOrCreateTrs = [this](const QString& key, const QString& heip, const QString& mac,
                                   const QString& address) {
      created << QStringList{key, heip, mac, address}.join('|');
      TrsPtr t = gTrsInfos().Add(key);
      t->HEIP = heip;
      t->MacAddress = mac;
      t->CommunityRead = t->CommunityWrite = mac;
      t->SetIpAddress(address);
      t->TypeID = 1;
      t->DownFlag = cTrsInfo::kRegPending;
      t->isOnline = true;
      t->DirID = nextDir++;
      gDba().TrsSaveNew(*t);
      return t;
    };
    sync().DeleteNodeTree = [this](qint32 dirId) {
      deleted << dirId;
      for (const TrsPtr& t : gTrsInfos().Snapshot())
        if (t->DirID == dirId) {
          gDba().TrsSaveDel(t->TrsIndex);
          gTrsInfos().Remove(t->TrsIndex);
        }
    };
    sync().ListShown = [this] { ++shown; };
  }
  void TearDown() override {
    engine.reset();
    ModelDb::TearDown();
  }
  HeTransponderSync& sync() { return engine->HeSync(); }
  // A transponder already registered behind the head-end.
  TrsPtr known(const QString& key, bool online = true, qint32 type = 1) {
    TrsPtr t = gTrsInfos().Add(key);
    t->HEIP = kHe;
    t->TypeID = type;
    t->isOnline = online;
    t->DownFlag = cTrsInfo::kRegistered;
    t->SetIpAddress("10.9.0.1");
    t->DirID = nextDir++;
    gDba().TrsSaveNew(*t);
    return t;
  }
  static HeListRow row(const QString& key, const QString& mark = "√", const QString& state = "3",
                       const QString& number = "1", const QString& address = "10.9.0.1") {
    return HeListRow{number, address, key, mark, state};
  }
  static HeTransponderList complete(std::vector<HeListRow> rows) { return {std::move(rows), true}; }
  RecordingTransport& heTransport() { return *static_cast<RecordingTransport*>(engine->ManagerAt(he->HeID)); }
  std::vector<SentRequest> tagged(const QString& tag) {
    std::vector<SentRequest> out;
    for (const SentRequest& r : log)
      if (r.Message.Tag == tag) out.push_back(r);
    return out;
  }

  Settings settings;
  std::vector<SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  TrsPtr heTrs;
  std::shared_ptr<cHeInfo> he;
  QStringList created;
  QList<qint32> deleted;
  int shown = 0;
  qint32 nextDir = 10;
};

TEST_P(Sync, NewTransponderIsCreatedOnLineAndTakenUpByTheWalk) {
  sync().SyncHeTransponders(kHe, complete({row(kMacA, "ONLINE", "1C", "7", "10.9.0.7")}));
  EXPECT_EQ(created, QStringList{QStringLiteral("%1|%2|%1|10.9.0.7").arg(kMacA, kHe)});
  const TrsPtr t = gTrsInfos().Item(kMacA);
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->isOnline);
  // Its row too, saved: the row check asks the head-end for the device by that number.
  EXPECT_EQ(t->TrsIdInHe, 7);
  EXPECT_EQ(one("SELECT TrsIdInHe FROM TrsInfo WHERE TrsIndex = ?", {kMacA}).toInt(), 7);
  // Its alarm state waits for the end of its registration.
  EXPECT_EQ(t->NeStatus, 0);
  EXPECT_EQ(one("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = ?", {kMacA}).toInt(), 1);
  // The walk took it up on the head-end's transport.
  const auto walk = tagged("3");
  ASSERT_EQ(walk.size(), 1u);
  EXPECT_EQ(walk[0].Level, 2);
  EXPECT_EQ(shown, 1);
}

TEST_P(Sync, KnownTransponderTakesItsStateAndPlaceFromTheList) {
  const TrsPtr t = known(kMacB);
  sync().SyncHeTransponders(kHe, complete({row(kMacB, "√", "1C", "4", "10.9.0.44")}));
  EXPECT_TRUE(created.isEmpty());
  EXPECT_EQ(t->NeStatus, 2);
  EXPECT_EQ(t->TrsIdInHe, 4);
  EXPECT_EQ(t->IpAddress(), "10.9.0.44");
  EXPECT_EQ(one("SELECT TrsIdInHe FROM TrsInfo WHERE TrsIndex = ?", {kMacB}).toInt(), 4);

  // A code that is not hexadecimal leaves the state as it was.
  sync().SyncHeTransponders(kHe, complete({row(kMacB, "√", "zz", "4", "10.9.0.44")}));
  EXPECT_EQ(t->NeStatus, 2);
  sync().SyncHeTransponders(kHe, complete({row(kMacB, "√", "12", "4", "10.9.0.44")}));
  EXPECT_EQ(t->NeStatus, 4);

  // Paused: only the link state comes from the list.
  t->DownFlag = cTrsInfo::kRegPaused;
  sync().SyncHeTransponders(kHe, complete({row(kMacB, "1", "1C", "4", "10.9.0.44")}));
  EXPECT_FALSE(t->isOnline);
  EXPECT_EQ(t->NeStatus, 4);
}

TEST_P(Sync, OffLineTransponderLosesItsQueuedRequestsUnlessItIsAHeadEndDevice) {
  const TrsPtr plain = known(kMacB, false);
  const TrsPtr headEndDevice = known(kMacA, false, 20);
  sync().SyncHeTransponders(kHe, complete({row(kMacB, "OFFLINE"), row(kMacA, "")}));
  const QStringList cleared = heTransport().Cleared;
  EXPECT_TRUE(cleared.contains(QStringLiteral("all ") + kMacB));
  EXPECT_TRUE(cleared.contains(QStringLiteral("all 10.9.0.1")));
  EXPECT_FALSE(cleared.contains(QStringLiteral("all ") + kMacA));
}

TEST_P(Sync, RowsOfOtherHeadEndsAndNonMacKeysChangeNothing) {
  const TrsPtr other = known(kMacB);
  other->HEIP = "127.0.0.21:161";
  sync().SyncHeTransponders(kHe, complete({row(kMacB, "1", "1C", "9", "10.9.9.9"), row("10.9.0.3"),
                                           row("00A0C800000"), row("0X00A0C80000ZZ")}));
  EXPECT_TRUE(other->isOnline);
  EXPECT_EQ(other->NeStatus, 0);
  EXPECT_EQ(other->IpAddress(), "10.9.0.1");
  EXPECT_TRUE(created.isEmpty());
  EXPECT_TRUE(deleted.isEmpty());
}

TEST_P(Sync, ATransponderHeldUnderTheHeadEndsKeyWithoutItsPortIsItsOwn) {
  // Stored by a head-end that was typed without its port: the same head-end on 161.
  const TrsPtr t = known(kMacB);
  t->HEIP = "127.0.0.20";
  sync().SyncHeTransponders(kHe, complete({row(kMacB, "√", "1C", "4", "10.9.0.44")}));
  EXPECT_EQ(t->IpAddress(), "10.9.0.44");
  EXPECT_EQ(t->TrsIdInHe, 4);
  EXPECT_TRUE(created.isEmpty());
}

TEST_P(Sync, OmittedTransponderGoesOnlyAfterTheSecondCompleteList) {
  const TrsPtr stays = known(kMacA);
  const TrsPtr goes = known(kMacB);
  const qint32 goneDir = goes->DirID;
  gDba().PropertySaveNew(kMacB, "1.3.6.1.4.1.5591.1.3.1.2", "1");

  sync().SyncHeTransponders(kHe, complete({row(kMacA)}));
  EXPECT_TRUE(deleted.isEmpty());
  EXPECT_EQ(goes->DownFlag, cTrsInfo::kRegistered) << "one list leaves it as it was";
  EXPECT_EQ(sync().OmittedCount(kMacB), 1);

  // Neither an empty table (a head-end just rebooted) nor a truncated read counts.
  for (int i = 0; i < 3; ++i) {
    sync().SyncHeTransponders(kHe, complete({}));
    sync().SyncHeTransponders(kHe, HeTransponderList{{row(kMacA)}, false});
  }
  EXPECT_TRUE(deleted.isEmpty());
  EXPECT_EQ(sync().OmittedCount(kMacB), 1);
  EXPECT_TRUE(gTrsInfos().Item(kMacB));

  sync().SyncHeTransponders(kHe, complete({row(kMacA)}));
  EXPECT_EQ(deleted, QList<qint32>{goneDir});
  EXPECT_FALSE(gTrsInfos().Item(kMacB));
  EXPECT_EQ(one("SELECT COUNT(*) FROM TrsInfo WHERE TrsIndex = ?", {kMacB}).toInt(), 0);
  EXPECT_EQ(one("SELECT COUNT(*) FROM TrsProperty WHERE TrsIndex = ?", {kMacB}).toInt(), 0);
  EXPECT_TRUE(gTrsInfos().Item(kMacA));
  EXPECT_EQ(stays->DownFlag, cTrsInfo::kRegistered);
}

TEST_P(Sync, ListedAgainAfterOneOmissionStartsCountingAfresh) {
  known(kMacB);
  sync().SyncHeTransponders(kHe, complete({row(kMacA)}));
  sync().SyncHeTransponders(kHe, HeTransponderList{{row(kMacB)}, false});
  EXPECT_EQ(sync().OmittedCount(kMacB), 0);
  sync().SyncHeTransponders(kHe, complete({row(kMacA)}));
  EXPECT_TRUE(deleted.isEmpty());

  // A mark left by a sync that stopped before deleting does not delete a listed device.
  const TrsPtr b = gTrsInfos().Item(kMacB);
  b->DownFlag = cTrsInfo::kRegUnlisted;
  sync().SyncHeTransponders(kHe, complete({row(kMacA), row(kMacB)}));
  EXPECT_TRUE(deleted.isEmpty());
  EXPECT_EQ(b->DownFlag, cTrsInfo::kRegPending);
}

TEST_P(Sync, LogRequestPollsEveryOnLineTransponderOncePerAlarmProperty) {
  const TrsPtr on = known(kMacA);
  known(kMacB, false);
  gDba().PropertySaveNew(kMacA, "1.3.6.1.4.1.5591.1.3.1.2", "1");
  gDba().PropertySaveNew(kMacA, "1.3.6.1.4.1.5591.1.3.1.3", "2");
  gDba().PropertySaveNew(kMacB, "1.3.6.1.4.1.5591.1.3.1.2", "1");
  he->LogRequest = true;
  sync().SyncHeTransponders(kHe, complete({row(kMacA), row(kMacB, "1")}));
  EXPECT_FALSE(he->LogRequest);
  const auto polls = tagged("BackPolling");
  QStringList got;
  for (const SentRequest& r : polls) {
    EXPECT_EQ(r.Level, 3);
    EXPECT_EQ(r.Message.SnmpCommandType, SnmpPdu::kGet);
    ASSERT_EQ(r.Message.Variables->Count(), 1);
    got << r.Message.Variables->Item(1)->OID;
  }
  got.sort();
  EXPECT_EQ(got, (QStringList{"1.3.6.1.4.1.5591.1.3.1.2.1", "1.3.6.1.4.1.5591.1.3.1.3.2"}));

  // Without the flag, nothing is polled.
  log.clear();
  sync().SyncHeTransponders(kHe, complete({row(kMacA), row(kMacB, "1")}));
  EXPECT_TRUE(tagged("BackPolling").empty());
  // A device without alarm properties queues nothing.
  sync().StartBackPolling(*heTrs);
  EXPECT_TRUE(tagged("BackPolling").empty());
  (void)on;
}

VELTRIM_INSTANTIATE_ENGINES(Sync);

}  // namespace
