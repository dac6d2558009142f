// The writes of answers grouped into one transaction: seen at once on the station's
// connection, stored for every other reader at the group's commit, never split inside
// an answer, on either database engine.
#include "EngineFixture.h"
#include "DbCheckpointer.h"
#include "cDba.h"
#include "cTrsInfos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kLevel[] = "1.3.6.1.4.1.5591.1.3.1.2";
constexpr char kPower[] = "1.3.6.1.4.1.5591.1.3.1.4";

void RunEventsFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class Grouped : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    beforeEngine();
    gMIBInfos().Clear();
    AddObject(kLevel, 2);
    AddObject(kPower, 2);
    engine = MakeEngine(settings, log);
    trs = gTrsInfos().Add("127.0.0.1:16101");
    gDba().TrsSaveNew(*trs);
    trs->SaveNewTrsVariable(kLevel, "0", "1");
    trs->SaveNewTrsVariable(kPower, "0", "1");
  }
  virtual void beforeEngine() {}
  void TearDown() override {
    engine.reset();
    trs.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }
  // An answer as element 0 raises it.
  void arrive(std::initializer_list<std::pair<QString, QString>> vars) {
    emit At(*engine, 0)->Response(Answer("127.0.0.1", 16101, "707562", "2", vars));
  }
  // What a second connection, another reader of the database, finds stored.
  QString storedElsewhere(const char* oid) {
    DbConnection other;
    other.Open(source_);
    const DbRows r = other.Select("SELECT EValue FROM TrsVariable WHERE TrsIndex = ? AND OID = ?",
                                  {trs->TrsIndex, QString::fromLatin1(oid)});
    return r.Rows.isEmpty() ? QString() : r.Rows[0][0].toString();
  }
  QString storedHere(const char* oid) {
    return one("SELECT EValue FROM TrsVariable WHERE TrsIndex = ? AND OID = ?", {trs->TrsIndex, QString::fromLatin1(oid)})
        .toString();
  }

  Settings settings;
  std::vector<SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  TrsPtr trs;
};

TEST_P(Grouped, AnswersAreSeenAtOnceAndStoredByTheTimer) {
  arrive({{QString(kLevel) + ".0", "7"}});
  arrive({{QString(kPower) + ".0", "8"}});
  EXPECT_EQ(storedHere(kLevel), "7");
  EXPECT_EQ(storedElsewhere(kLevel), "1");
  RunEventsFor(WriteGroup::kCommitMs * 3);
  EXPECT_EQ(storedElsewhere(kLevel), "7");
  EXPECT_EQ(storedElsewhere(kPower), "8");
  EXPECT_EQ(engine->Writes().Commits(), 1);
}

TEST_P(Grouped, AFullGroupIsStoredWithoutWaitingForTheTimer) {
  for (int i = 0; i < WriteGroup::kMaxUnits; ++i) arrive({{QString(kLevel) + ".0", QString::number(i)}});
  EXPECT_EQ(storedElsewhere(kLevel), QString::number(WriteGroup::kMaxUnits - 1));
}

TEST_P(Grouped, AnAnswerIsNeverSplitByAModalLoopInItsHandler) {
  // The handler of the answer's second value runs a loop long enough for the timer;
  // the first value, already written, must not be stored before the answer ends.
  QString seenDuring;
  QObject::connect(engine.get(), &SnmpEngine::UpDateEvalue, [&](const TrsPtr&, const QString& oid, const QString&,
                                                                 const QString&) {
    if (oid != QLatin1String(kPower)) return;
    RunEventsFor(WriteGroup::kCommitMs * 3);
    seenDuring = storedElsewhere(kLevel);
  });
  arrive({{QString(kLevel) + ".0", "7"}, {QString(kPower) + ".0", "8"}});
  EXPECT_EQ(seenDuring, "1");
  RunEventsFor(WriteGroup::kCommitMs * 3);
  EXPECT_EQ(storedElsewhere(kLevel), "7");
  EXPECT_EQ(storedElsewhere(kPower), "8");
}

TEST_P(Grouped, AnOwnTransactionOfTheStationFindsTheGroupStored) {
  arrive({{QString(kLevel) + ".0", "7"}});
  DbConnection& c = gADO().Connection();
  c.BeginTrans();
  c.Execute("UPDATE TrsVariable SET EValue = '9' WHERE OID = ?", {QString::fromLatin1(kPower)});
  c.RollbackTrans();
  EXPECT_EQ(storedElsewhere(kLevel), "7");
  EXPECT_EQ(storedElsewhere(kPower), "1");
}

VELTRIM_INSTANTIATE_ENGINES(Grouped);

// A log that asks to start over after every page.
class GroupedBesideRestarts : public Grouped {
 protected:
  void beforeEngine() override {
    if (!source_.IsPostgres()) {
      ASSERT_TRUE(gADO().Connection().StartCheckpointer(1));
    }
  }
};

template <typename Done>
bool RunEventsUntil(Done done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

TEST_P(GroupedBesideRestarts, AnswersWaitInTheirOrderWhileTheLogStartsOver) {
  if (source_.IsPostgres()) GTEST_SKIP() << "a server database keeps no log of ours";
  const DbCheckpointer* cp = gADO().Connection().Checkpointer();
  ASSERT_NE(cp, nullptr);
  arrive({{QString(kLevel) + ".0", "5"}});
  ASSERT_TRUE(RunEventsUntil([&] { return engine->Writes().Commits() >= 1; }));
  QElapsedTimer waited;
  waited.start();
  while (!cp->RestartWanted() && waited.elapsed() < 5000) QThread::msleep(1);
  ASSERT_TRUE(cp->RestartWanted());
  const qint64 restarts = cp->Restarts();

  // The answers wait for the restart: their handlers return at once, to the loop.
  arrive({{QString(kLevel) + ".0", "6"}});
  arrive({{QString(kLevel) + ".0", "8"}, {QString(kPower) + ".0", "9"}});
  EXPECT_EQ(engine->Writes().HeldUnits(), 2);
  EXPECT_EQ(storedHere(kLevel), "5");
  ASSERT_TRUE(RunEventsUntil([&] { return storedHere(kPower) == "9"; }));
  // Handled in the order they came, after the log started over.
  EXPECT_EQ(storedHere(kLevel), "8");
  EXPECT_GT(cp->Restarts(), restarts);
  ASSERT_TRUE(RunEventsUntil([&] { return storedElsewhere(kPower) == "9"; }));
}

VELTRIM_INSTANTIATE_ENGINES(GroupedBesideRestarts);

}  // namespace
