// The alarms after the station was down: the check poll of a registered device (or its
// registration) brings CrtAlarm and LogTrap into line with the states read, once per
// device and start, on each database engine.
#include "EngineFixture.h"
#include "RegistrationWalk.h"
#include "StartAlarmCheck.h"
#include "cDba.h"
#include "cOidMib.h"
#include "cTrsInfos.h"
#include "modlanguage.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

const QString kTemp = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.13");
const QString kLevel = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.2");
const QString kVolt = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.4");
const QString kPower = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.5");
const QString kQuiet = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.6");
const QString kTamper = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.3");  // discrete, alarm value 2

QString found() { return GetLanguageText(QStringLiteral("modFrmMain"), QStringLiteral("lFunction.36")); }

// One parameter: the alarm open before the stop (0 none), the state and value the
// check reads, and the alarm open afterwards (0 none).
struct Case {
  QString Oid;
  bool Discrete;
  qint16 OpenBefore;
  qint16 Reads;
  QString Value;
  qint16 OpenAfter;
  bool NewRow;  // a row found at the start (marked), the one before recovered when there was one
};

const Case kCases[] = {
    {kTemp, false, 2, 1, "35", 0, false},   // ended while the station was down: recovered
    {kLevel, false, 0, 5, "-40", 5, true},  // began meanwhile: opened, marked
    {kVolt, false, 3, 3, "510", 3, false},  // still the same alarm: left as it is
    {kPower, false, 4, 2, "99", 2, true},   // another state now: the old one closed, a new one
    {kQuiet, false, 0, 1, "7", 0, false},   // nominal, nothing open: nothing
    {kTamper, true, 0, 6, "2", 6, true},    // a discrete alarm that began meanwhile
};

class StartCheck : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    gMIBInfos().Clear();
    for (const Case& c : kCases) AddObject(c.Oid, c.Discrete ? 128 : 2);
    engine = MakeEngine(settings, log, &made);
    trs = gTrsInfos().Add("127.0.0.31:16100");
    trs->DownFlag = cTrsInfo::kRegistered;
    trs->isOnline = true;
    trs->MIBType = 1;
    gDba().TrsSaveNew(*trs);
    for (const Case& c : kCases) {
      trs->SaveNewTrsVariable(c.Oid, "0", "1");
      if (c.Discrete)
        gDba().PropertyDstSaveNew(trs->TrsIndex, c.Oid, "0", 2);
      else
        gDba().PropertySaveNew(trs->TrsIndex, c.Oid, "0");
      // What the station recorded before it stopped.
      if (c.OpenBefore != 0) engine->Alarms().OnTrapAlarm(trs, c.Oid, "0", "1", c.OpenBefore);
    }
  }
  void TearDown() override {
    engine.reset();
    trs.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }
  // Answers every check request still unanswered as the cases read; the one for the
  // cell `withdrawn` is withdrawn instead, as a purge of the queue does.
  void answerChecks(const QString& withdrawn = {}) {
    const cOidMib mib(1);
    for (; answered < log.size(); ++answered) {
      const cSnmpMessage& m = log[answered].Message;
      if (m.Tag != "AlarmCheck") continue;
      const QString oid = m.Variables->Item(1)->OID;
      if (oid == withdrawn) {
        emit made[0]->Withdrawn(m);
        continue;
      }
      QString value;
      for (const Case& c : kCases) {
        if (oid == c.Oid + ".0") value = c.Value;
        if (oid.startsWith(mib.analogAlarmState() + ".") && oid.endsWith("." + c.Oid + ".0"))
          value = QString::number(c.Reads);
        if (oid.startsWith(mib.discreteAlarmState() + ".") && oid.endsWith("." + c.Oid + ".0.2"))
          value = QString::number(c.Reads);
      }
      ASSERT_FALSE(value.isEmpty()) << oid.toStdString();
      engine->Manager_Response(0, Answer("127.0.0.31", 16100, "707562", "AlarmCheck", {{oid, value}}));
    }
  }
  int checkRequests() const {
    int n = 0;
    for (const auto& s : log) n += s.Message.Tag == "AlarmCheck";
    return n;
  }
  struct Rows {
    int Open = 0, OpenState = 0, Logged = 0, Recovered = 0, Marked = 0;
    qint64 OpenLogId = 0;
    QString OpenValue;
  };
  Rows rowsOf(const QString& oid) {
    Rows r;
    const QVariantList k{trs->TrsIndex, oid};
    r.Open = one("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?", k).toInt();
    r.OpenState = one("SELECT AlarmState FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?", k).toInt();
    r.OpenLogId = one("SELECT LogTrapID FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?", k).toLongLong();
    r.OpenValue = one("SELECT EValue FROM CrtAlarm WHERE TrsIndex = ? AND OID = ?", k).toString();
    r.Logged = one("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND OID = ?", k).toInt();
    r.Recovered = one("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND OID = ? AND RcvTime IS NOT NULL", k).toInt();
    r.Marked = one("SELECT COUNT(*) FROM LogTrap WHERE TrsIndex = ? AND OID = ? AND Message LIKE ?",
                   {trs->TrsIndex, oid, "%" + found()})
                   .toInt();
    return r;
  }
  void expectReconciled(const std::map<QString, Rows>& before) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.Oid.toStdString());
      const Rows b = before.at(c.Oid);
      const Rows r = rowsOf(c.Oid);
      EXPECT_EQ(r.Open, c.OpenAfter != 0 ? 1 : 0);
      EXPECT_EQ(r.OpenState, c.OpenAfter);
      EXPECT_EQ(r.Logged, b.Logged + (c.NewRow ? 1 : 0));
      EXPECT_EQ(r.Marked, c.NewRow ? 1 : 0);
      // The alarm open before and no longer so is recovered, at the time it was found.
      EXPECT_EQ(r.Recovered, b.Open && c.OpenAfter != c.OpenBefore ? 1 : 0);
      if (c.NewRow) {
        EXPECT_EQ(r.OpenValue, c.Value);
      }
      if (c.OpenAfter == c.OpenBefore && c.OpenBefore != 0) {
        EXPECT_EQ(r.OpenLogId, b.OpenLogId);
      }
    }
    EXPECT_EQ(one("SELECT COUNT(*) FROM LogTrap WHERE RcvTime IS NOT NULL AND RcvTime < OccTime", {}).toInt(), 0);
  }
  std::map<QString, Rows> snapshot() {
    std::map<QString, Rows> m;
    for (const Case& c : kCases) m[c.Oid] = rowsOf(c.Oid);
    return m;
  }

  Settings settings;
  std::vector<SentRequest> log;
  std::vector<RecordingTransport*> made;
  size_t answered = 0;
  std::unique_ptr<SnmpEngine> engine;
  TrsPtr trs;
};

TEST_P(StartCheck, FirstPollAfterTheStartBringsTheAlarmsIntoLineOnce) {
  const auto before = snapshot();
  engine->AlarmChecks().Start();
  // Every state cell and every value, on the polling level.
  EXPECT_EQ(checkRequests(), 2 * static_cast<int>(std::size(kCases)));
  for (const auto& s : log) {
    if (s.Message.Tag == "AlarmCheck") {
      EXPECT_EQ(s.Level, 3);
    }
  }
  answerChecks();
  EXPECT_TRUE(engine->AlarmChecks().Checked(*trs));
  expectReconciled(before);

  // A second poll, or the device coming on line again: nothing more.
  const auto after = snapshot();
  const size_t sent = log.size();
  engine->AlarmChecks().Poll(trs);
  engine->UpdateLinkState(trs, false);
  engine->UpdateLinkState(trs, true);
  engine->AlarmChecks().Registered(trs);
  EXPECT_EQ(checkRequests(), 2 * static_cast<int>(std::size(kCases)));
  EXPECT_GE(log.size(), sent);
  // A polled state that differs again changes the tables only, as before.
  const cOidMib mib(1);
  engine->Manager_Response(0, Answer("127.0.0.31", 16100, "707562", "0",
                                     {{AlarmTableCell::CellOid(mib.analogAlarmState(), kTemp, "0"), "2"}}));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Oid.toStdString());
    const Rows a = after.at(c.Oid), r = rowsOf(c.Oid);
    EXPECT_EQ(r.Logged, a.Logged);
    EXPECT_EQ(r.Open, a.Open);
  }
}

TEST_P(StartCheck, RegistrationReadsTheStatesTheCheckGoesBy) {
  trs->DownFlag = cTrsInfo::kRegPending;
  for (const Case& c : kCases) {
    if (c.Discrete)
      gDba().PropertyDstSave(trs->TrsIndex, c.Oid, "0", 2, c.Reads, "CrtAlarmState");
    else
      gDba().PropertySave(trs->TrsIndex, c.Oid, "0", QString::number(c.Reads), "CrtAlarmState", true);
    trs->SaveTrsVariable(c.Oid, "0", c.Value);
  }
  const auto before = snapshot();
  engine->Walk().RegEnd(trs);
  EXPECT_TRUE(engine->AlarmChecks().Checked(*trs));
  expectReconciled(before);
  // Started afterwards: nothing polled for it.
  engine->AlarmChecks().Start();
  EXPECT_EQ(checkRequests(), 0);
}

TEST_P(StartCheck, DeviceThatGoesOffLineDuringTheCheckIsCheckedWhenItIsBack) {
  const auto before = snapshot();
  engine->AlarmChecks().Start();
  const int first = checkRequests();
  ASSERT_GT(first, 0);
  engine->UpdateLinkState(trs, false);
  EXPECT_FALSE(engine->AlarmChecks().Polling(*trs));
  EXPECT_FALSE(engine->AlarmChecks().Checked(*trs));
  EXPECT_EQ(rowsOf(kLevel).Open, 0);
  answered = log.size();  // withdrawn with the device: never answered
  engine->UpdateLinkState(trs, true);
  EXPECT_EQ(checkRequests(), 2 * first);
  answerChecks();
  EXPECT_TRUE(engine->AlarmChecks().Checked(*trs));
  // The link alarm aside, the parameters as the table says.
  expectReconciled(before);
}

// A request withdrawn while the device stays on line: the parameter it was for keeps
// its alarm as it was, the others are brought into line.
TEST_P(StartCheck, AWithdrawnRequestLeavesItsParameterAsItWas) {
  const auto before = snapshot();
  engine->AlarmChecks().Start();
  answerChecks(AlarmTableCell::CellOid(cOidMib(1).analogAlarmState(), kTemp, "0"));
  EXPECT_TRUE(engine->AlarmChecks().Checked(*trs));
  const Rows temp = rowsOf(kTemp);
  EXPECT_EQ(temp.OpenState, 2);
  EXPECT_EQ(temp.Recovered, 0);
  EXPECT_EQ(rowsOf(kLevel).OpenState, 5);
  EXPECT_EQ(rowsOf(kTamper).OpenState, 6);
}

VELTRIM_INSTANTIATE_ENGINES(StartCheck);

}  // namespace
