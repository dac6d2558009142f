// Head-end detection and settings over recording transports and a recording command
// runner: the link-up and its switch, the retry as a proxy, the change flags of a
// common-information answer with the route commands they give, and the moves of a
// head-end that answers from a new address with a known serial number.
#include "EngineFixture.h"
#include "HeDetection.h"
#include "HeRefreshCycle.h"
#include "HeTransponderSync.h"
#include "HeadEndFixture.h"
#include "cDba.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cTrsInfos.h"
#include "modHE.h"
#include "modHeRoutes.h"
#include "ModStringTrans.h"
#include "modPublicFunction.h"
#include "StatusMessages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kHec[] = "1.3.6.1.4.1.17409.1.88";

// What a head-end answers: its common information, as texts before encoding.
struct CommInfo {
  QString Name = "HEC-A", Serial = "SN-1", Version = "2.1.0", UpTime = "100", Local = "127.0.0.20";
  QString LocalMask = "255.0.0.0", Gateway = "127.0.0.1", Segment = "10.9.0.0", SegMask = "255.255.0.0";
  QString TrapIp = "127.0.0.1", Model = "HEC-3000";
};

bool waitFor(const std::function<bool()>& done, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  return done();
}

class Detect : public headendtest::DictionaryDb {
 protected:
  void SetUp() override {
    DictionaryDb::SetUp();
    settings.Mode = AccessMode::OwnAddress;
    engine = MakeEngine(settings, log);
    auto root = gDirInfos().Add(1);
    root->DirType = 1;
    gDba().DirSaveNew(*root);
    HeTransponderSync& tree = engine->HeSync();
    tree.AddHeadEndDevice = [this](qint32 parent, const QString& key, qint32 type) {
      calls << QStringLiteral("add %1 %2").arg(parent).arg(key);
      headEnd(key, type, parent);
    };
    tree.DeleteNodeTree = [this](qint32 dirId) {
      calls << QStringLiteral("delete %1").arg(dirId);
      deleteTree(dirId);
    };
    tree.ShowMovedHeNode = [this](qint32 dirId) { calls << QStringLiteral("show %1").arg(dirId); };
    cycle = std::make_unique<HeRefreshCycle>(*engine);
    detection = std::make_unique<HeDetection>(*engine, *cycle);
    detection->DetectEnabled = [this] { return detect; };
    detection->RefreshNewHe = [] { return false; };
  }
  void TearDown() override {
    ASSERT_TRUE(modeltest::DrainRouteCommands());
    detection.reset();
    cycle.reset();
    engine.reset();
    DictionaryDb::TearDown();
  }

  std::shared_ptr<cHeInfo> headEnd(const QString& key, qint32 type, qint32 parent) {
    qint32 id = 2;
    while (gDirInfos().Item(id)) ++id;
    auto node = gDirInfos().Add(id);
    node->ParentID = parent;
    node->DirType = cDirInfo::kSmartHeadEnd;
    node->DirName = key;
    gDba().DirSaveNew(*node);
    TrsPtr own = gTrsInfos().Add(key);
    own->TypeID = type;
    own->DirID = id;
    own->isOnline = true;
    gDba().TrsSaveNew(*own);
    auto he = gHEInfos().Add(key);
    he->Segment = "0";
    he->SaveNew();
    return he;
  }
  void deleteTree(qint32 dirId) {
    for (const auto& d : gDirInfos().Snapshot())
      if (d->ParentID == dirId) deleteTree(d->DirID);
    for (const TrsPtr& t : gTrsInfos().Snapshot())
      if (t->DirID == dirId) {
        gHEInfos().Remove(t->TrsIndex);
        gTrsInfos().Remove(t->TrsIndex);
      }
    gDirInfos().Remove(dirId);
  }
  // The common-information answer of the kind from ip:port, in table order, with the
  // RF tester's three objects for a controller when asked.
  static cSnmpMessage commInfo(const QString& key, qint32 type, const CommInfo& c, bool rf = false,
                               const QString& brokenAfterName = QString()) {
    const int colon = key.indexOf(':');
    cSnmpMessage m = Answer(key.left(colon), key.mid(colon + 1).toInt(), "public", "6", {});
    m.SnmpCommandType = SnmpPdu::kGet;
    const HeOidTables t = InitHeOidTable(type);
    const QString values[] = {StringToHex(c.Name),  StringToHex(c.Serial), StringToHex(c.Version), c.UpTime,
                              c.Local,              c.LocalMask,           c.Gateway,              c.Segment,
                              c.SegMask,            c.TrapIp,              StringToHex(c.Model)};
    for (int i = 0; i < HeOid::kCount; ++i) {
      m.Variables->Add(MakeSnmpVariable(t.HeOidTable[i] + ".0", 4, values[i]));
      if (i == 0 && !brokenAfterName.isEmpty()) m.Variables->Add(MakeSnmpVariable(brokenAfterName, 4, "00"));
    }
    if (rf) {
      m.Variables->Add(MakeSnmpVariable(t.HeRfOidTable[0] + ".0", 64, "127.0.0.70"));
      m.Variables->Add(MakeSnmpVariable(t.HeRfOidTable[1] + ".0", 2, "161"));
      m.Variables->Add(MakeSnmpVariable(t.HeRfOidTable[2] + ".0", 4, StringToHex("public")));
    }
    return m;
  }
  void answer(const cSnmpMessage& m) { engine->Manager_Response(0, m); }
  // The common-information requests sent, each as "ip:port first-object count".
  QStringList asked() {
    QStringList out;
    for (const SentRequest& r : log)
      if (r.Message.Tag == "6")
        out << QStringLiteral("%1:%2 %3 %4")
                   .arg(r.Message.RemoteIP)
                   .arg(r.Message.RemotePort)
                   .arg(r.Message.Variables->Item(1)->OID)
                   .arg(r.Message.Variables->Count());
    return out;
  }
  QVariant stored(const QString& sql) { return one(sql); }

  Settings settings;
  std::vector<SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<HeRefreshCycle> cycle;
  std::unique_ptr<HeDetection> detection;
  modeltest::RecordingRunner runner;
  testsupport::StatusMessages status;
  QStringList calls;
  bool detect = true;
};

TEST_P(Detect, ALinkUpAsksTheSenderOnlyWithDetectionOn) {
  detect = false;
  emit engine->HELinkUp("127.0.0.40:161");
  EXPECT_TRUE(asked().isEmpty());
  detect = true;
  emit engine->HELinkUp("127.0.0.40:161");
  const QString first = QString(kHec) + ".1.1.0";
  EXPECT_EQ(asked(), (QStringList{"127.0.0.40:161 " + first + " 11", "127.0.0.40:161 " + first + " 14"}));
  ASSERT_GE(log.size(), 1u);
  const HeOidTables t = InitHeOidTable(10);
  for (int i = 0; i < HeOid::kCount; ++i) EXPECT_EQ(log[0].Message.Variables->Item(i + 1)->OID, t.HeOidTable[i] + ".0");
}

TEST_P(Detect, AProxyAnsweringNoSuchNameIsAskedAgainAndCreatedAsType11) {
  detection->HeDected("127.0.0.41:161");
  log.clear();
  cSnmpMessage refused = commInfo("127.0.0.41:161", 10, CommInfo{});
  refused.Exception = 2;
  answer(refused);
  EXPECT_EQ(asked(), QStringList{"127.0.0.41:161 1.3.6.1.4.1.17409.1.89.1.1.0 11"});
  answer(commInfo("127.0.0.41:161", 11, CommInfo{}));
  const TrsPtr made = gTrsInfos().Item("127.0.0.41:161");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->TypeID, 11);
  EXPECT_EQ(gDirInfos().Item(made->DirID)->ParentID, 1);
  EXPECT_EQ(made->SerialNo, "SN-1");
  EXPECT_TRUE(made->isOnline);
  EXPECT_EQ(calls, QStringList{"add 1 127.0.0.41:161"});
}

TEST_P(Detect, ChangeFlagsSaveAndRebuildOnlyForWhatChanged) {
  const QString key = "127.0.0.20:161";
  CommInfo c;
  answer(commInfo(key, 10, c, true));
  const auto he = gHEInfos().Item(key);
  ASSERT_TRUE(he);
  EXPECT_EQ(stored("SELECT SysName FROM TrsInfo WHERE TrsIndex = '127.0.0.20:161'").toString(), "HEC-A");
  EXPECT_EQ(he->RfChannelDvcIp, "127.0.0.70");
  EXPECT_EQ(he->RfChannelDvcPort, 161);
  ASSERT_TRUE(modeltest::DrainRouteCommands());

  struct Case {
    const char* What;
    std::function<void(CommInfo&)> Change;
    QStringList Routes;   // the commands that follow the answer
    bool HeSaved;         // the head-end's row written again
  };
  const Case cases[] = {
      {"the same answer, a later up time", [](CommInfo& x) { x.UpTime = "900"; }, {}, false},
      {"the gateway alone", [](CommInfo& x) { x.Gateway = "127.0.0.2"; },
       {"ip route del 10.9.0.0/16 via 127.0.0.20", "ip route add 10.9.0.0/16 via 127.0.0.20"}, true},
      {"the segment",
       [](CommInfo& x) { x.Segment = "10.8.0.0"; },
       {"ip route del 10.9.0.0/16 via 127.0.0.20", "ip route del 10.8.0.0/16 via 127.0.0.20",
        "ip route add 10.8.0.0/16 via 127.0.0.20"},
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    // Rows changed behind the model's back show whether they are written again.
    conn().Execute("UPDATE TrsInfo SET SysName = 'untouched'", {});
    conn().Execute("UPDATE HEInfo SET Version = 'untouched'", {});
    runner.Lines.clear();
    k.Change(c);
    answer(commInfo(key, 10, c, true));
    ASSERT_TRUE(modeltest::DrainRouteCommands());
    EXPECT_EQ(runner.Lines, k.Routes);
    EXPECT_EQ(stored("SELECT SysName FROM TrsInfo").toString(), "untouched");  // the record did not change
    EXPECT_EQ(stored("SELECT Version FROM HEInfo").toString(), k.HeSaved ? "2.1.0" : "untouched");
    EXPECT_EQ(he->UpTime, EValueToDsp(QString(kHec) + ".1.10", c.UpTime));
    EXPECT_EQ(he->DefaultGateway, c.Gateway);
    EXPECT_EQ(he->Segment, c.Segment);
  }
}

TEST_P(Detect, AnAnswerWithAVariableThatCannotBeReadStoresNothing) {
  const QString key = "127.0.0.20:161";
  answer(commInfo(key, 10, CommInfo{}));
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  runner.Lines.clear();
  CommInfo c;
  c.Name = "renamed";
  c.Segment = "10.8.0.0";
  answer(commInfo(key, 10, c, false, "no-dots"));
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_TRUE(runner.Lines.isEmpty()) << runner.Lines.join('\n').toStdString();  // no route deleted
  EXPECT_EQ(gHEInfos().Item(key)->Segment, "10.9.0.0");
  EXPECT_EQ(gTrsInfos().Item(key)->SysName, "HEC-A");
  EXPECT_EQ(stored("SELECT Segment FROM HEInfo").toString(), "10.9.0.0");
}

class Moves : public Detect {
 protected:
  // The known head-end below node 2 with an area below it and a transponder behind it.
  void SetUp() override {
    Detect::SetUp();
    auto area = gDirInfos().Add(2);
    area->ParentID = 1;
    gDba().DirSaveNew(*area);
    oldHe = headEnd(oldKey, 10, 2);
    oldRec = gTrsInfos().Item(oldKey);
    oldRec->SerialNo = serial;
    oldRec->SaveMe();
    child = gDirInfos().Add(50);
    child->ParentID = oldRec->DirID;
    gDba().DirSaveNew(*child);
    TrsPtr t = gTrsInfos().Add("00A0C8000001");
    t->HEIP = oldKey;
    gDba().TrsSaveNew(*t);
  }
  cSnmpMessage fromNew() const {
    CommInfo c;
    c.Serial = serial;
    return commInfo(newKey, 10, c);
  }
  QString serial = "SN-7";
  const QString oldKey = "127.0.0.50:161", newKey = "127.0.0.51:161";
  std::shared_ptr<cHeInfo> oldHe;
  TrsPtr oldRec;
  std::shared_ptr<cDirInfo> child;
};

TEST_P(Moves, AKnownSerialFromANewAddressMovesOnceTheOldAddressIsSilent) {
  answer(fromNew());
  const TrsPtr newRec = gTrsInfos().Item(newKey);
  ASSERT_TRUE(newRec);
  // The old address is asked once; nothing moves yet.
  EXPECT_TRUE(asked().contains(oldKey + " " + kHec + ".1.1.0 11"));
  EXPECT_TRUE(gHEInfos().Item(oldKey));
  emit engine->HETrsListFail(oldRec);
  ASSERT_TRUE(waitFor([&] { return !gHEInfos().Item(oldKey); }));
  EXPECT_EQ(gDirInfos().Item(newRec->DirID)->ParentID, 2);
  EXPECT_EQ(child->ParentID, newRec->DirID);
  EXPECT_EQ(gTrsInfos().Item("00A0C8000001")->HEIP, newKey);
  EXPECT_EQ(stored("SELECT HEIP FROM TrsInfo WHERE TrsIndex = '00A0C8000001'").toString(), newKey);
  EXPECT_EQ(stored("SELECT ParentID FROM DirInfo WHERE DirID = 50").toInt(), newRec->DirID);
  EXPECT_TRUE(calls.contains(QStringLiteral("show %1").arg(newRec->DirID)));
  EXPECT_TRUE(status.Shown.filter(oldKey + " => " + newKey).size() == 1) << status.Shown.join('\n').toStdString();
}

TEST_P(Moves, TheOldAddressAnsweringDecidesByItsSerial) {
  struct Case {
    const char* What;
    QString Answered;
    bool Moved;
  };
  for (const Case& k : {Case{"the same serial", "SN-7", false}, Case{"another serial", "SN-8", true}}) {
    SCOPED_TRACE(k.What);
    answer(fromNew());
    CommInfo c;
    c.Serial = k.Answered;
    answer(commInfo(oldKey, 10, c));
    if (k.Moved) {
      ASSERT_TRUE(waitFor([&] { return !gHEInfos().Item(oldKey); }));
      EXPECT_TRUE(gHEInfos().Item(newKey));
    } else {
      waitFor([] { return false; }, 5 * HeDetection::kMoveWaitMs);  // a move would have run by now
      EXPECT_TRUE(gHEInfos().Item(oldKey));
      EXPECT_TRUE(gHEInfos().Item(newKey));
      EXPECT_EQ(gTrsInfos().Item(oldKey)->SerialNo, "SN-7");  // the probe is no detection
      const QStringList both = status.Shown.filter(oldKey).filter(newKey);
      EXPECT_EQ(both.size(), 1) << status.Shown.join('\n').toStdString();
      EXPECT_FALSE(calls.join(' ').contains("delete"));
    }
  }
}

TEST_P(Moves, EmptySerialNumbersNeverMatch) {
  oldRec->SerialNo.clear();
  oldRec->SaveMe();
  serial.clear();
  answer(fromNew());
  EXPECT_FALSE(asked().join(' ').contains(oldKey));
  emit engine->HETrsListFail(oldRec);
  waitFor([] { return false; }, 5 * HeDetection::kMoveWaitMs);
  EXPECT_TRUE(gHEInfos().Item(oldKey));
  EXPECT_TRUE(gHEInfos().Item(newKey));
}

VELTRIM_INSTANTIATE_ENGINES(Detect);
VELTRIM_INSTANTIATE_ENGINES(Moves);

}  // namespace
