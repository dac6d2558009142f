// The head-end refresh cycle over recording transports: the walk's requests for both
// head-end kinds and the row check, one head-end at a time with the next after a
// complete walk or a failure, the hand-over of a complete table, the turns that end
// without one, the row answers, and the hourly background polling.
#include "EngineFixture.h"
#include "HeRefreshCycle.h"
#include "HeTransponderSync.h"
#include "HeadEndFixture.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "modFrmHE.h"
#include "modlanguage.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kHec[] = "1.3.6.1.4.1.17409.1.88";
constexpr char kHech[] = "1.3.6.1.4.1.17409.1.89";

QStringList oidsOf(const cSnmpMessage& m) {
  QStringList out;
  for (const auto& v : *m.Variables) out << v->OID;
  return out;
}

// One transponder row as a head-end serves it.
struct TableRow {
  int Row;
  QString Address, Mac, Link, Kind;
};

class Cycle : public headendtest::DictionaryDb {
 protected:
  void SetUp() override {
    DictionaryDb::SetUp();
    engine = MakeEngine(settings, log);
    engine->HeSync().GetOrCreateTrs = [](const QString& key, const QString& heip, const QString& mac,
                                         const QString& address) {
      TrsPtr t = gTrsInfos().Add(key);
      t->HEIP = heip;
      t->MacAddress = mac;
      t->SetIpAddress(address);
      t->TypeID = 1;
      t->DownFlag = cTrsInfo::kRegPending;
      gDba().TrsSaveNew(*t);
      return t;
    };
    cycle = std::make_unique<HeRefreshCycle>(*engine);
  }
  void TearDown() override {
    cycle.reset();
    engine.reset();
    DictionaryDb::TearDown();
  }

  std::shared_ptr<cHeInfo> headEnd(const QString& key, qint32 type) {
    TrsPtr own = gTrsInfos().Add(key);
    own->TypeID = type;
    own->isOnline = true;
    gDba().TrsSaveNew(*own);
    return gHEInfos().Add(key);
  }
  TrsPtr behind(const QString& he, const QString& mac, const QString& address, qint16 row) {
    TrsPtr t = gTrsInfos().Add(mac);
    t->HEIP = he;
    t->TypeID = 1;
    t->SetIpAddress(address);
    t->TrsIdInHe = row;
    t->DownFlag = cTrsInfo::kRegistered;
    gDba().TrsSaveNew(*t);
    return t;
  }
  // The requests of tag "5" sent to a head-end, in order.
  std::vector<cSnmpMessage> sentTo(const QString& key) {
    std::vector<cSnmpMessage> out;
    for (const SentRequest& r : log)
      if (r.Message.Tag == "5" && r.Message.RemoteIP + ":" + QString::number(r.Message.RemotePort) == key)
        out.push_back(r.Message);
    return out;
  }
  // A walk answer: the given rows' cells of the four columns walked, in request order.
  static cSnmpMessage walkAnswer(const QString& key, const QString& root, std::vector<std::pair<QString, QString>> vars,
                                 qint32 pdu = SnmpPdu::kGetNext, qint32 errorStatus = 0) {
    const int colon = key.indexOf(':');
    cSnmpMessage m = Answer(key.left(colon), key.mid(colon + 1).toInt(), "public", "5", {}, errorStatus);
    m.SnmpCommandType = pdu;
    for (const auto& [oid, value] : vars) m.Variables->Add(MakeSnmpVariable(root + oid, 4, value));
    return m;
  }
  static cSnmpMessage rowAnswer(const QString& key, const QString& root, const TableRow& r, int last = 12) {
    const QString n = QString::number(r.Row);
    return walkAnswer(key, root,
                      {{".2.2.1.2." + n, r.Address},
                       {".2.2.1.3." + n, r.Mac},
                       {".2.2.1.4." + n, r.Link},
                       {QStringLiteral(".2.2.1.%1.").arg(last) + n, r.Kind}});
  }
  void answer(const cSnmpMessage& m) { engine->Manager_Response(0, m); }

  Settings settings;
  std::vector<SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<HeRefreshCycle> cycle;
};

TEST_P(Cycle, WalkAndRowCheckRequestsOfBothKinds) {
  struct Case {
    qint32 Type;
    const char* Root;
    const char* Last;
  } cases[] = {{10, kHec, ".12"}, {11, kHech, ".9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Type);
    const QString key = QStringLiteral("127.0.0.%1:161").arg(c.Type);
    const QString root = c.Root;
    auto he = headEnd(key, c.Type);
    log.clear();
    cycle->RefreshHe(he);
    ASSERT_EQ(log.size(), 1u);
    const SentRequest& start = log.back();
    EXPECT_EQ(start.Level, 2);
    EXPECT_EQ(start.Message.Tag, "5");
    EXPECT_EQ(start.Message.SnmpCommandType, SnmpPdu::kGetNext);
    EXPECT_EQ(oidsOf(start.Message),
              (QStringList{root + ".2.2.1.2", root + ".2.2.1.3", root + ".2.2.1.4", root + ".2.2.1" + c.Last}));
    EXPECT_EQ(cycle->Cursor(), key);

    // A step asks for what follows the previous answer's variables, in their order.
    const cSnmpMessage first = rowAnswer(key, root, {1, "10.9.0.1", "00A0C8000001", "1", "00"},
                                         QString(c.Last).mid(1).toInt());
    answer(first);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.back().Level, 2);
    EXPECT_EQ(log.back().Message.Tag, "5");
    EXPECT_EQ(log.back().Message.SnmpCommandType, SnmpPdu::kGetNext);
    EXPECT_EQ(oidsOf(log.back().Message), oidsOf(first));
    EXPECT_TRUE(log.back().Message.Variables->Item(1)->Value.isEmpty());

    // The row check of a device behind the head-end: one GetRequest of its row.
    TrsPtr t = behind(key, QStringLiteral("00A0C80000%1").arg(c.Type), "10.9.0.7", 7);
    cycle->SendChkTrsInfo(t);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back().Level, 2);
    EXPECT_EQ(log.back().Message.Tag, "5");
    EXPECT_EQ(log.back().Message.SnmpCommandType, SnmpPdu::kGet);
    EXPECT_EQ(oidsOf(log.back().Message), (QStringList{root + ".2.2.1.2.7", root + ".2.2.1.3.7",
                                                       root + ".2.2.1.4.7", root + ".2.2.1" + c.Last + ".7"}));
    // The head-end itself and a device reached directly have no row to check.
    cycle->SendChkTrsInfo(gTrsInfos().Item(key));
    TrsPtr direct = gTrsInfos().Add(QStringLiteral("10.1.1.%1").arg(c.Type));
    cycle->SendChkTrsInfo(direct);
    cycle->SendChkTrsInfo(nullptr);
    EXPECT_EQ(log.size(), 3u);
    engine->HETrsListFail(gTrsInfos().Item(key));
    EXPECT_TRUE(cycle->Cursor().isEmpty()) << cycle->Cursor().toStdString();
  }
}

TEST_P(Cycle, CompleteTableIsHandedOverAndTheNextHeadEndFollows) {
  const QString a = "127.0.0.20:161", b = "127.0.0.30:161";
  auto heA = headEnd(a, 10);
  auto heB = headEnd(b, 10);
  cycle->RefreshHe(nullptr);
  EXPECT_TRUE(log.empty());
  cycle->RefreshHe(heA);
  cycle->RefreshHe(heB);
  // One head-end at a time: the second waits for the first's table.
  EXPECT_EQ(sentTo(a).size(), 1u);
  EXPECT_TRUE(sentTo(b).empty());
  EXPECT_TRUE(heB->ReflashRequest);

  // Three transponders take four answers: three rows, then one past the first column.
  const TableRow rows[] = {{1, "10.9.0.1", "00A0C8000001", "1", "00"},
                           {2, "10.9.0.2", "00A0C8000002", "2", "00"},
                           {3, "10.9.0.3", "00A0C8000003", "1", "08"}};
  for (const TableRow& r : rows) answer(rowAnswer(a, kHec, r));
  ASSERT_EQ(cycle->ScratchList().Rows().size(), 3u);
  const HeTrsRow& second = cycle->ScratchList().Rows()[1];
  EXPECT_EQ(second.Number, 2);
  EXPECT_EQ(second.Cell(2), "10.9.0.2");
  EXPECT_EQ(second.Cell(3), "00A0C8000002");
  EXPECT_EQ(second.Tag, "00");
  EXPECT_FALSE(HeTransponderSync::IsOnlineMark(second.OnlineMark));
  EXPECT_TRUE(HeTransponderSync::IsOnlineMark(cycle->ScratchList().Rows()[0].OnlineMark));
  EXPECT_EQ(gTrsInfos().Item("00A0C8000001"), nullptr);  // nothing before the table is complete
  EXPECT_TRUE(sentTo(b).empty());

  answer(walkAnswer(a, kHec, {{".2.2.1.3.1", "00A0C8000001"}, {".2.2.1.4.1", "1"}, {".2.2.1.5.1", "74"},
                              {".3.1.0", "127.0.0.20"}}));
  for (const TableRow& r : rows) {
    const TrsPtr t = gTrsInfos().Item(r.Mac);
    ASSERT_TRUE(t) << r.Mac.toStdString();
    EXPECT_EQ(t->HEIP, a);
    EXPECT_EQ(t->IpAddress(), r.Address);
    EXPECT_EQ(t->TrsIdInHe, r.Row);
    EXPECT_EQ(t->isOnline, r.Link == "1");
  }
  EXPECT_FALSE(heA->ReflashRequest);
  EXPECT_TRUE(cycle->ScratchList().Empty());
  EXPECT_EQ(cycle->Cursor(), b);
  EXPECT_EQ(sentTo(b).size(), 1u);

  // A MAC held with "0X" in front is the same device as the 12 digits a head-end lists.
  EXPECT_EQ(HeTrsList::KnownKey("00A0C8000001"), "00A0C8000001");
  behind(b, "0X00A0C80000B1", "10.9.1.1", 1);
  EXPECT_EQ(HeTrsList::KnownKey("00A0C80000B1"), "0X00A0C80000B1");
  EXPECT_EQ(HeTrsList::KnownKey("0X00A0C8000002"), "00A0C8000002");
  EXPECT_EQ(HeTrsList::KnownKey("00A0C80000FF"), "00A0C80000FF");

  // A late answer of the finished turn changes nothing and asks nothing.
  const size_t before = log.size();
  answer(rowAnswer(a, kHec, rows[0]));
  EXPECT_EQ(log.size(), before);
  EXPECT_EQ(cycle->Cursor(), b);

  // A failure of the head-end in its turn ends it; one of another head-end does not.
  engine->HETrsListFail(gTrsInfos().Item(a));
  EXPECT_EQ(cycle->Cursor(), b);
  engine->HETrsListFail(gTrsInfos().Item(b));
  EXPECT_TRUE(cycle->Cursor().isEmpty());
  EXPECT_FALSE(heB->ReflashRequest);
}

TEST_P(Cycle, AHeadEndTypedWithoutItsPortTakesItsAnswersFromPort161) {
  // Operators type a head-end on port 161 without its port; its answers come from 161.
  const QString typed = "127.0.0.20", from = "127.0.0.20:161";
  auto he = headEnd(typed, 10);
  cycle->RefreshHe(he);
  ASSERT_EQ(cycle->Cursor(), typed);
  const TableRow row{1, "10.9.0.1", "00A0C8000001", "1", "00"};
  answer(rowAnswer(from, kHec, row));
  EXPECT_EQ(cycle->ScratchList().Rows().size(), 1u);
  answer(walkAnswer(from, kHec, {{".2.2.1.3.1", "00A0C8000001"}, {".2.2.1.4.1", "1"}, {".2.2.1.5.1", "74"},
                                 {".3.1.0", "127.0.0.20"}}));
  const TrsPtr t = gTrsInfos().Item(row.Mac);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->HEIP, typed);
  EXPECT_TRUE(cycle->Cursor().isEmpty());
  EXPECT_FALSE(he->ReflashRequest);

  // The same address on another port is another peer: its answers are not the turn's.
  const QString other = "127.0.0.30:1161";
  auto he2 = headEnd(other, 10);
  cycle->RefreshHe(he2);
  ASSERT_EQ(cycle->Cursor(), other);
  answer(rowAnswer("127.0.0.30:161", kHec, {1, "10.9.0.9", "00A0C8000009", "1", "00"}));
  EXPECT_TRUE(cycle->ScratchList().Empty());
  answer(rowAnswer(other, kHec, {1, "10.9.0.9", "00A0C8000009", "1", "00"}));
  EXPECT_EQ(cycle->ScratchList().Rows().size(), 1u);
}

TEST_P(Cycle, TurnsThatEndWithoutHandOver) {
  const QString a = "127.0.0.20:161";
  auto he = headEnd(a, 10);
  behind(a, "00A0C8000009", "10.9.0.9", 9);

  // No controller's table: the proxy's is walked instead; none either: the turn ends.
  cycle->RefreshHe(he);
  answer(walkAnswer(a, kHec, {{".2.2.1.2", ""}, {".2.2.1.3", ""}, {".2.2.1.4", ""}, {".2.2.1.12", ""}},
                    SnmpPdu::kGetNext, 2));
  ASSERT_EQ(sentTo(a).size(), 2u);
  EXPECT_EQ(oidsOf(sentTo(a).back()), (QStringList{QString(kHech) + ".2.2.1.2", QString(kHech) + ".2.2.1.3",
                                                   QString(kHech) + ".2.2.1.4", QString(kHech) + ".2.2.1.9"}));
  answer(walkAnswer(a, kHech, {{".2.2.1.2", ""}, {".2.2.1.3", ""}, {".2.2.1.4", ""}, {".2.2.1.9", ""}},
                    SnmpPdu::kGetNext, 2));
  EXPECT_TRUE(cycle->Cursor().isEmpty());
  EXPECT_FALSE(he->ReflashRequest);

  // The last column leaves the table before the first: the rows read are not taken.
  cycle->RefreshHe(he);
  answer(rowAnswer(a, kHec, {1, "10.9.0.1", "00A0C8000001", "1", "00"}));
  answer(walkAnswer(a, kHec, {{".2.2.1.2.2", "10.9.0.2"}, {".2.2.1.3.2", "00A0C8000002"}, {".2.2.1.4.2", "1"},
                              {".3.1.0", "127.0.0.20"}}));
  EXPECT_TRUE(cycle->Cursor().isEmpty());
  EXPECT_EQ(gTrsInfos().Item("00A0C8000001"), nullptr);
  EXPECT_TRUE(gTrsInfos().Item("00A0C8000009"));

  // Any other error status ends the turn too, instead of leaving it open.
  cycle->RefreshHe(he);
  answer(walkAnswer(a, kHec, {{".2.2.1.2", ""}}, SnmpPdu::kGetNext, 5));
  EXPECT_TRUE(cycle->Cursor().isEmpty());
  EXPECT_FALSE(he->ReflashRequest);
}

TEST_P(Cycle, AnAnswerThatDoesNotGoPastTheRowAskedForEndsTheTurn) {
  // An agent that echoes the OIDs asked for, or goes back, would keep the turn going
  // round, or end it with a list it made up: the turn ends and nothing is handed over.
  const QString a = "127.0.0.20:161";
  auto he = headEnd(a, 10);
  const TableRow one{1, "10.9.0.1", "00A0C8000001", "1", "00"};
  const TableRow two{2, "10.9.0.2", "00A0C8000002", "1", "00"};
  struct Case {
    const char* name;
    std::vector<cSnmpMessage> answers;  // the last one does not go past the row asked for
  } cases[] = {
      {"the first step echoed",
       {walkAnswer(a, kHec, {{".2.2.1.2", "10.9.0.1"}, {".2.2.1.3", "00A0C8000001"}, {".2.2.1.4", "1"},
                             {".2.2.1.12", "00"}})}},
      {"a row echoed", {rowAnswer(a, kHec, one), rowAnswer(a, kHec, one)}},
      {"a row going back", {rowAnswer(a, kHec, two), rowAnswer(a, kHec, one)}},
      {"going back out of the table",
       {rowAnswer(a, kHec, one), walkAnswer(a, kHec, {{".1.1", "x"}, {".1.2", "x"}, {".1.3", "x"}, {".1.4", "x"}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cycle->RefreshHe(he);
    for (const cSnmpMessage& m : c.answers) answer(m);
    EXPECT_EQ(sentTo(a).size(), c.answers.size()) << "asked on after the last answer";
    EXPECT_TRUE(cycle->Cursor().isEmpty());
    EXPECT_FALSE(he->ReflashRequest);
    EXPECT_EQ(gTrsInfos().Item(one.Mac), nullptr);
    EXPECT_EQ(gTrsInfos().Item(two.Mac), nullptr);
    log.clear();
  }
}

TEST_P(Cycle, RowAnswers) {
  const QString a = "127.0.0.20:161";
  auto he = headEnd(a, 10);
  TrsPtr t = behind(a, "00A0C8000001", "10.9.0.1", 4);
  t->isOnline = false;
  struct Case {
    const char* Why;
    TableRow Row;
    bool Refreshes;
  } cases[] = {
      {"no such device", {4, "10.9.0.1", "00A0C80000FF", "1", "00"}, true},
      {"another address", {4, "10.9.0.99", "00A0C8000001", "1", "00"}, true},
      {"the same device at another row", {6, "10.9.0.1", "00A0C8000001", "1", "00"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    engine->HETrsListFail(gTrsInfos().Item(a));  // no turn running
    he->ReflashRequest = false;
    log.clear();
    cSnmpMessage m = rowAnswer(a, kHec, c.Row);
    m.SnmpCommandType = SnmpPdu::kGet;
    answer(m);
    EXPECT_EQ(he->ReflashRequest, c.Refreshes);
    EXPECT_EQ(!sentTo(a).empty() && sentTo(a)[0].SnmpCommandType == SnmpPdu::kGetNext, c.Refreshes);
  }
  // The device confirmed: its row corrected and on line again.
  EXPECT_EQ(t->TrsIdInHe, 6);
  EXPECT_TRUE(t->isOnline);
}

TEST_P(Cycle, WatchdogRestartAndDeletedHeadEnd) {
  const QString a = "127.0.0.20:161", b = "127.0.0.30:161";
  auto heA = headEnd(a, 10);
  auto heB = headEnd(b, 11);
  EXPECT_FALSE(cycle->RestartCycle());
  cycle->RefreshHe(heA);
  cycle->RefreshHe(heB);
  // A turn that stalled is started over.
  EXPECT_TRUE(cycle->RestartCycle());
  EXPECT_EQ(sentTo(a).size(), 2u);
  // Its head-end deleted: the next turn goes to the next head-end.
  gHEInfos().Remove(a);
  cycle->ReflashNextHE();
  EXPECT_EQ(cycle->Cursor(), b);
  EXPECT_EQ(sentTo(b).size(), 1u);
}

TEST_P(Cycle, HourlyBackgroundPolling) {
  const QString a = "127.0.0.20:161", b = "127.0.0.30:161";
  auto heA = headEnd(a, 10);
  auto heB = headEnd(b, 10);
  TrsPtr direct = gTrsInfos().Add("10.1.1.1");
  gDba().TrsSaveNew(*direct);
  conn().Execute("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\") VALUES (?, ?, ?)",
                 {QString("10.1.1.1"), QString("1.3.6.1.4.1.5591.1.3.1.13"), QString("0")});
  // The second head-end still has background requests queued: it is passed over.
  At(*engine, heB->HeID)->Queued[3] = 1;

  QDateTime now(QDate(2026, 12, 27), QTime(10, 0, 5));
  quint32 hours = 1u << 10;
  cycle->Now = [&] { return now; };
  cycle->InspectionHours = [&] { return hours; };
  const auto backPolls = [&] {
    int n = 0;
    for (const SentRequest& r : log) n += r.Message.Tag == "BackPolling" && r.Level == 3;
    return n;
  };
  struct Tick {
    QTime At;
    quint32 Hours;
    int Walks;      // walk starts to the first head-end so far
    int BackPolls;  // background reads of the direct device so far
  } ticks[] = {
      {QTime(10, 0, 5), 1u << 10, 1, 1},  // the hour's work
      {QTime(10, 0, 6), 1u << 10, 1, 1},  // handled already
      {QTime(10, 1, 0), 1u << 10, 1, 1},  // not minute 0
      {QTime(11, 0, 0), 1u << 10, 1, 1},  // not an inspection hour
      {QTime(12, 0, 0), 0, 1, 1},         // no hour ticked
  };
  for (const Tick& t : ticks) {
    SCOPED_TRACE(t.At.toString().toStdString());
    now = QDateTime(now.date(), t.At);
    hours = t.Hours;
    cycle->tmrBackPolling_Timer();
    EXPECT_EQ(static_cast<int>(sentTo(a).size()), t.Walks);
    EXPECT_EQ(backPolls(), t.BackPolls);
  }
  EXPECT_TRUE(heA->LogRequest);
  EXPECT_FALSE(heB->LogRequest);
  EXPECT_TRUE(sentTo(b).empty());
}

TEST_P(Cycle, SmartHeadEndsOnLineAreReadAgainInTurnSoTheirDevicesAreFollowed) {
  // Head-ends on smart head-end nodes (kind 4); a proxy node (kind 5) and a head-end
  // off line are not read.
  const QString a = "127.0.0.20", b = "127.0.0.30", proxy = "127.0.0.40", down = "127.0.0.50";
  qint32 dirId = 100;
  for (const QString& key : {a, b, proxy, down}) {
    headEnd(key, 10);
    const TrsPtr own = gTrsInfos().Item(key);
    own->DirID = ++dirId;
    gDirInfos().Add(dirId)->DirType = key == proxy ? 5 : 4;
  }
  gTrsInfos().Item(down)->isOnline = false;
  QDateTime now(QDate(2026, 12, 27), QTime(10, 5, 0));
  cycle->Now = [&] { return now; };
  const auto walks = [&](const QString& key) {
    int n = 0;
    for (const cSnmpMessage& m : sentTo(key + ":161")) n += m.SnmpCommandType == SnmpPdu::kGetNext;
    return n;
  };
  const auto endTurn = [&](const QString& key) {
    answer(walkAnswer(key + ":161", kHec, {{".2.2.1.3.1", "x"}, {".2.2.1.4.1", "1"}, {".2.2.1.5.1", "1"},
                                           {".3.1.0", key}}));
  };
  cycle->tmrBackPolling_Timer();
  EXPECT_EQ(walks(a), 1);
  EXPECT_EQ(cycle->Cursor(), a);
  cycle->tmrBackPolling_Timer();  // a turn runs: nothing more
  EXPECT_EQ(walks(b), 0);
  endTurn(a);
  now = now.addSecs(1);
  cycle->tmrBackPolling_Timer();
  EXPECT_EQ(walks(b), 1);
  endTurn(b);
  // Both were read within the test's period (5 + 2 s): nobody is read again yet.
  now = now.addSecs(5);
  cycle->tmrBackPolling_Timer();
  EXPECT_TRUE(cycle->Cursor().isEmpty());
  // Then the one read longest ago goes first.
  now = now.addSecs(2);
  cycle->tmrBackPolling_Timer();
  EXPECT_EQ(walks(a), 2);
  EXPECT_EQ(walks(b), 1);
  EXPECT_EQ(walks(proxy), 0);
  EXPECT_EQ(walks(down), 0);
  endTurn(a);
  // With the reachability test switched off, nothing is read.
  settings.DetectIpNeEnable = false;
  now = now.addSecs(60);
  cycle->tmrBackPolling_Timer();
  EXPECT_TRUE(cycle->Cursor().isEmpty());
}

TEST_P(Cycle, LinkStateMarkDoesNotDependOnTheLanguage) {
  const int before = gLanguage;
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    HeTrsList list;
    FillHeTrsList(list, 10,
                  rowAnswer("127.0.0.20:161", kHec, {1, "10.9.0.1", "00A0C8000001", "1", "00"}));
    FillHeTrsList(list, 10,
                  rowAnswer("127.0.0.20:161", kHec, {2, "10.9.0.2", "00A0C8000002", "2", "00"}));
    ASSERT_EQ(list.Rows().size(), 2u);
    EXPECT_EQ(list.Rows()[0].Cell(4), language == 1 ? QStringLiteral("在线") : QStringLiteral("Online"));
    const HeTransponderList handed = list.ToTransponderList(true);
    EXPECT_TRUE(HeTransponderSync::IsOnlineMark(handed.Rows[0].Online));
    EXPECT_FALSE(HeTransponderSync::IsOnlineMark(handed.Rows[1].Online));
  }
  gLanguage = before;
}

TEST(HeOidClasses, ByTextPrefix) {
  const std::pair<const char*, qint16> cases[] = {
      {"1.3.6.1.4.1.17409.1.88.2.2.1.3.5", 2}, {"1.3.6.1.4.1.17409.1.89.2.2.1.2.1", 1},
      {"1.3.6.1.4.1.17409.1.88.2.2.1.12.7", 5}, {"1.3.6.1.4.1.17409.1.88.1.1.0", 3},
      {"1.3.6.1.4.1.17409.1.88.3.1.0", 4},     {"1.3.6.1.4.1.17409.1.88.2.2.1.25.1", 1},
      {"1.3.6.1.4.1.17409.1.89.5.1.1.3.2", 7}, {"1.3.6.1.4.1.17409.1.89.5.1.1.2.2", 6},
      {"1.3.6.1.4.1.17409.1.89.5.2.1", 8},     {"1.3.6.1.2.1.1.1.0", 4},
  };
  for (const auto& [oid, cls] : cases) EXPECT_EQ(ClassifyHeOid(oid), cls) << oid;
}

VELTRIM_INSTANTIATE_ENGINES(Cycle);

}  // namespace
