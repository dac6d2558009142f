// Answers stored: polled values, registration rows, the background-poll log, the
// alarm-property cells, the device's alarm summary and its type, on each database
// engine.
#include "EngineFixture.h"
#include "RegistrationWalk.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cOidMib.h"
#include "cTrsInfos.h"
#include "cTrsTypeS.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kLevel[] = "1.3.6.1.4.1.5591.1.3.1.2";     // a scaled integer
constexpr char kSwitch[] = "1.3.6.1.4.1.5591.1.3.1.3";    // a discrete parameter
constexpr char kHmsState[] = "1.3.6.1.4.1.5591.1.1.1.1.3";  // analog alarm state column

// The cell OID of an alarm-property column for a parameter instance.
QString cell(const QString& column, const QString& param, const QString& extra = {}) {
  const int n = static_cast<int>(param.count('.') + 1);
  return column + "." + QString::number(n) + "." + param + (extra.isEmpty() ? "" : "." + extra);
}

class Answers : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    gMIBInfos().Clear();
    AddObject(kLevel, 2);
    AddObject(kSwitch, 128);
    AddObject("1.3.6.1.2.1.1.5", 3);
    AddObject("1.3.6.1.4.1.5591.1.3.1.10", 4);  // commonCheckCode of the HMS tree
    engine = MakeEngine(settings, log);
    trs = gTrsInfos().Add("127.0.0.1:16101");
    gDba().TrsSaveNew(*trs);
    QObject::connect(engine.get(), &SnmpEngine::UpDateEvalue,
                     [this](const TrsPtr&, const QString& o, const QString& i, const QString& v) {
                       values << o + "|" + i + "|" + v;
                     });
    QObject::connect(engine.get(), &SnmpEngine::UpDatePrpValue,
                     [this](const TrsPtr&, qint32 kind, const QString& o, const QString& i, const QString& v,
                            qint16 a) { cells << QStringLiteral("%1|%2|%3|%4|%5").arg(kind).arg(o, i, v).arg(a); });
  }
  void TearDown() override {
    engine.reset();
    trs.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }
  void answer(const QString& tag, std::initializer_list<std::pair<QString, QString>> vars) {
    engine->Manager_Response(0, Answer("127.0.0.1", 16101, "707562", tag, vars));
  }
  QString stored(const QString& oid, const QString& index = "0") {
    return one("SELECT EValue FROM TrsVariable WHERE TrsIndex = ? AND OID = ? AND \"Index\" = ?",
               {trs->TrsIndex, oid, index})
        .toString();
  }
  int count(const QString& sql) { return one(sql, {trs->TrsIndex}).toInt(); }

  Settings settings;
  std::vector<SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  TrsPtr trs;
  QStringList values, cells;
};

TEST_P(Answers, PolledValueUpdatesItsRowAndIsAnnounced) {
  trs->SaveNewTrsVariable(kLevel, "0", "10");
  answer("2", {{QString(kLevel) + ".0", "-35"}, {"1.3.6.1.4.1.5591.1.3.1.4.0", "9"}});
  EXPECT_EQ(stored(kLevel), "-35");
  EXPECT_EQ(values, QStringList{QString(kLevel) + "|0|-35"});  // the unknown object is ignored
  EXPECT_TRUE(trs->isOnline);
  EXPECT_EQ(count("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?"), 1);

  // A value the registration never found is announced but not stored.
  values.clear();
  answer("2", {{"1.3.6.1.2.1.1.5.0", "4E4F4445"}});
  EXPECT_EQ(values.size(), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = ? AND OID = '1.3.6.1.2.1.1.5'"), 0);
  EXPECT_EQ(trs->SysName, "NODE");
}

TEST_P(Answers, FirstAnswerNamingAKnownTypeGivesTheDeviceItsType) {
  AddObject("1.3.6.1.2.1.1.2", 6);
  AddObject("1.3.6.1.4.1.5591.1.4.9", 2);
  for (const auto& [id, scte, nscrtv] : {std::tuple{5, "1.3.6.1.4.1.5591.1.4", ""},
                                         std::tuple{7, "", "1.3.6.1.4.1.17409.1.11"}}) {
    auto t = gTrsTypeS().Add(static_cast<qint16>(id));
    t->mibScteHms = scte;
    t->mibNscrtv = nscrtv;
  }
  QStringList beeps;
  engine->AlertBeep = [&](const QString& tone) {
    if (tone == "NewTrs") beeps << tone;
  };
  int faces = 0;
  engine->Walk().Face = [&](cTrsInfo&) { ++faces; };
  trs->isOnline = true;  // no link-state change in the way
  const auto typeStored = [&] { return count("SELECT TypeID FROM TrsInfo WHERE TrsIndex = ?"); };

  // An identifier no type lists changes nothing.
  trs->TypeID = 1;
  answer("2", {{"1.3.6.1.2.1.1.2.0", "1.3.6.1.4.1.4242.1"}});
  EXPECT_EQ(trs->TypeID, 1);
  EXPECT_TRUE(beeps.isEmpty());
  EXPECT_EQ(faces, 0);
  // sysObjectID's value names the type, an NSCRTV one here.
  answer("2", {{"1.3.6.1.2.1.1.2.0", "1.3.6.1.4.1.17409.1.11.2"}});
  EXPECT_EQ(trs->TypeID, 7);
  EXPECT_EQ(typeStored(), 7);
  EXPECT_EQ(beeps, QStringList{"NewTrs"});
  EXPECT_EQ(faces, 1);
  // A typed device keeps its type.
  answer("2", {{"1.3.6.1.4.1.5591.1.4.9.0", "1"}});
  EXPECT_EQ(trs->TypeID, 7);
  // Any other object names the type by its own OID; type 0 counts as none yet.
  trs->TypeID = 0;
  answer("2", {{"1.3.6.1.4.1.5591.1.4.9.0", "1"}});
  EXPECT_EQ(trs->TypeID, 5);
  EXPECT_EQ(typeStored(), 5);
  EXPECT_EQ(beeps.size(), 2);
}

TEST_P(Answers, RegistrationAnswerInsertsTheRow) {
  answer("3", {{QString(kLevel) + ".0", "12"}});
  EXPECT_EQ(stored(kLevel), "12");
}

TEST_P(Answers, BackgroundPollLogsNumbersOfScaledObjectsOnly) {
  trs->SaveNewTrsVariable(kLevel, "0", "10");
  trs->SaveNewTrsVariable(kSwitch, "0", "1");
  answer("BackPolling", {{QString(kLevel) + ".0", "42"}, {QString(kSwitch) + ".0", "2"}});
  answer("2", {{QString(kLevel) + ".0", "43"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM LogVariable WHERE TrsIndex = ?"), 1);
  EXPECT_EQ(count("SELECT EValue FROM LogVariable WHERE TrsIndex = ?"), 42);
}

TEST_P(Answers, DeviceTextsLongerThanTheirColumnsAreStoredCut) {
  const QString name(300, 'N');
  answer("2", {{"1.3.6.1.2.1.1.5.0", QString::fromLatin1(name.toLatin1().toHex().toUpper())}});
  EXPECT_EQ(trs->SysName, name);
  EXPECT_EQ(one("SELECT SysName FROM TrsInfo WHERE TrsIndex = ?", {trs->TrsIndex}).toString(), name.left(50));
  // An apostrophe reaches the database as it stands.
  answer("2", {{"1.3.6.1.2.1.1.5.0", QString::fromLatin1(QByteArray("O'Neil").toHex().toUpper())}});
  EXPECT_EQ(one("SELECT SysName FROM TrsInfo WHERE TrsIndex = ?", {trs->TrsIndex}).toString(), "O'Neil");
}

TEST_P(Answers, ChangedCheckCodeReregistersAndKeepsTheAlarmHistory) {
  trs->MIBType = 1;
  trs->SaveNewTrsVariable("1.3.6.1.4.1.5591.1.3.1.10", "0", "0001");
  trs->SaveNewTrsVariable(kLevel, "0", "10");
  gDba().LogTrapSaveNew(trs->TrsIndex, kLevel, "0", "10", 3, "hi");
  gDba().CrtAlarmSaveNew(trs->TrsIndex, kLevel, "0", "10", 3, "hi", 1);
  int requested = 0;
  QObject::connect(engine.get(), &SnmpEngine::TrsRegRequested, [&](const TrsPtr&) { ++requested; });
  answer("2", {{"1.3.6.1.4.1.5591.1.3.1.10.0", "0001"}});
  EXPECT_EQ(requested, 0);
  answer("2", {{"1.3.6.1.4.1.5591.1.3.1.10.0", "0002"}});
  EXPECT_EQ(requested, 1);
  EXPECT_EQ(trs->DownFlag, cTrsInfo::kRegPending);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = ?"), 0);
  // The parameter's alarm stays; the walk that took the device up adds its own entry.
  EXPECT_EQ(one("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND OID = ?", {trs->TrsIndex, kLevel}).toInt(), 1);
  EXPECT_EQ(one("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?", {trs->TrsIndex, kLevel}).toInt(), 1);
}

TEST_P(Answers, AnalogCellsFillTheRowAndFoldTheSummary) {
  const QString p = QString(kLevel) + ".0";
  // A threshold before its row exists: nothing stored, still announced.
  answer("0", {{cell("1.3.6.1.4.1.5591.1.1.1.1.4", p), "30"}});
  EXPECT_EQ(cells, QStringList{QString("4|%1|0|30|0").arg(kLevel)});
  EXPECT_EQ(count("SELECT COUNT(*) FROM TrsProperty WHERE TrsIndex = ?"), 0);

  cells.clear();
  answer("0", {{cell("1.3.6.1.4.1.5591.1.1.1.1.1", p), "1.3.6.1.4.1.5591.1.3.1.2.0"},
               {cell("1.3.6.1.4.1.5591.1.1.1.1.4", p), "30"},
               {cell("1.3.6.1.4.1.5591.1.1.1.1.9", p), "2"},
               {cell(kHmsState, p), "2"}});
  EXPECT_EQ(cells.size(), 3);  // the row's creation is not announced
  EXPECT_EQ(count("SELECT AlarmHIHI FROM TrsProperty WHERE TrsIndex = ?"), 30);
  EXPECT_EQ(count("SELECT AlarmDeadBand FROM TrsProperty WHERE TrsIndex = ?"), 2);
  EXPECT_EQ(count("SELECT CrtAlarmState FROM TrsProperty WHERE TrsIndex = ?"), 2);
  EXPECT_EQ(trs->NeStatus, 2);
  EXPECT_EQ(count("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?"), 3);  // saved: major, on line
}

TEST_P(Answers, SummaryFoldTable) {
  struct Case {
    std::vector<qint64> states;
    int summary;
  } cases[] = {{{3, 2, 1}, 2}, {{2, 3}, 2}, {{3, 1}, 4}, {{1, 1}, 0}, {{5, 1}, 2}, {{6, 7}, 2},
               {{7, 3}, 4},    {{1, 4}, 4},
               // A row of no known state neither raises nor clears, wherever it stands.
               {{0, 2}, 2},    {{2, 0}, 2}, {{4, 0}, 4}, {{0, 4}, 4}, {{3, 9}, 4}, {{9, 3}, 4},
               {{2, 9, 3}, 2}, {{7, -1, 1}, 4}, {{6, 8}, 2}, {{9}, 0}, {{0, 0}, 0},
               // Nor does one beyond 16 bits, which cut short would read as a state.
               {{3, 65538}, 4}, {{65542}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.states));
    conn().Execute("DELETE FROM TrsProperty");
    int n = 0;
    for (qint64 st : c.states) {
      const QString idx = QString::number(++n);
      gDba().PropertySaveNew(trs->TrsIndex, kLevel, idx);
      gDba().PropertySave(trs->TrsIndex, kLevel, idx, QString::number(st), "CrtAlarmState", true);
    }
    // A row without a state yet says nothing.
    gDba().PropertySaveNew(trs->TrsIndex, kLevel, "99");
    engine->CalcTrsAlarmState(trs);
    EXPECT_EQ(trs->NeStatus, c.summary);
    EXPECT_EQ(count("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?"), c.summary);
  }
}

TEST_P(Answers, DiscreteStateIsAnnouncedOnlyForTheCurrentValue) {
  const QString p = QString(kSwitch) + ".0";
  trs->SaveNewTrsVariable(kSwitch, "0", "3");
  const QString state = cell("1.3.6.1.4.1.5591.1.1.3.1.4", p, "3");
  answer("0", {{cell("1.3.6.1.4.1.5591.1.1.3.1.1", p, "3"), p}, {state, "6"}});
  EXPECT_EQ(cells, QStringList{QString("12|%1|0|6|3").arg(kSwitch)});
  EXPECT_EQ(count("SELECT CrtAlarmState FROM TrsPropertyDst WHERE TrsIndex = ?"), 6);
  EXPECT_EQ(trs->NeStatus, 2);

  cells.clear();
  trs->SaveTrsVariable(kSwitch, "0", "1");
  answer("0", {{state, "1"}});
  EXPECT_TRUE(cells.isEmpty());
  EXPECT_EQ(count("SELECT CrtAlarmState FROM TrsPropertyDst WHERE TrsIndex = ?"), 1);
  EXPECT_EQ(trs->NeStatus, 0);
}

TEST_P(Answers, DeviceBehindAHeadEndKeepsTheSummaryItIsGiven) {
  auto he = gHEInfos().Add("10.9.9.1:12345");
  trs->HEIP = he->HEIP;
  const QString p = QString(kLevel) + ".0";
  answer("0", {{cell("1.3.6.1.4.1.5591.1.1.1.1.1", p), p}, {cell(kHmsState, p), "2"}});
  EXPECT_EQ(count("SELECT CrtAlarmState FROM TrsProperty WHERE TrsIndex = ?"), 2);
  EXPECT_EQ(trs->NeStatus, 0);
  int announced = 0;
  QObject::connect(engine.get(), &SnmpEngine::UpDateTrsState, [&](const TrsPtr&) { ++announced; });
  engine->UpdateNeStatus(trs, 4);
  engine->UpdateNeStatus(trs, 4);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(count("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?"), 5);
}

TEST_P(Answers, StatusObjectGivesTheSummary) {
  trs->MIBType = 1;
  const cOidMib mib(1);
  AddObject(mib.NeStatus(), 4);
  answer("2", {{mib.NeStatus() + ".0", "08"}});
  EXPECT_EQ(trs->NeStatus, 2);
  answer("2", {{mib.NeStatus() + ".0", "10"}});
  EXPECT_EQ(trs->NeStatus, 4);
  // The flags themselves reach the windows, which show the object's value; so does a
  // value that gives no summary.
  answer("2", {{mib.NeStatus() + ".0", "x2"}});
  EXPECT_EQ(trs->NeStatus, 4);
  const QString shown = mib.NeStatus() + "|0|";
  EXPECT_EQ(values, (QStringList{shown + "08", shown + "10", shown + "x2"}));
}

TEST_P(Answers, RefreshQueuesOneCycleOfStoredActiveObjects) {
  trs->isOnline = true;
  AddObject("1.3.6.1.4.1.5591.1.3.1.6", 2, 5);         // kept by the station
  AddObject("1.3.6.1.4.1.5591.1.3.1.7", 2, 1, false);  // inactive
  for (const char* o : {kLevel, kSwitch, "1.3.6.1.4.1.5591.1.3.1.6", "1.3.6.1.4.1.5591.1.3.1.7", "1.3.6.1.9"})
    trs->SaveNewTrsVariable(o, "0", "1");
  engine->RefreshTrsVariables(trs->TrsIndex);
  QStringList oids;
  for (const auto& s : log) oids << s.Message.Variables->Item(1)->OID;
  EXPECT_EQ(oids, (QStringList{QString(kLevel) + ".0", QString(kSwitch) + ".0"}));
  EXPECT_EQ(log[0].Level, 1);
  EXPECT_EQ(log[0].Message.Tag, "2");
  // A cycle still queued: no second one.
  engine->RefreshTrsVariables(trs->TrsIndex);
  EXPECT_EQ(log.size(), 2u);

  log.clear();
  gDba().PropertySaveNew(trs->TrsIndex, kLevel, "0");
  gDba().PropertyDstSaveNew(trs->TrsIndex, kSwitch, "0", 3);
  conn().Execute("UPDATE TrsPropertyDst SET IsDoubleIndex = ?", {true});
  trs->MIBType = 1;
  engine->RefreshTrsProperties(trs->TrsIndex);
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[0].Message.Variables->Item(1)->OID, cell(kHmsState, QString(kLevel) + ".0"));
  EXPECT_EQ(log[8].Message.Variables->Item(1)->OID, cell("1.3.6.1.4.1.5591.1.1.3.1.3", QString(kSwitch) + ".0", "3"));
}

VELTRIM_INSTANTIATE_ENGINES(Answers);

}  // namespace
