// Alarm recording: a parameter's states open and close its alarm in CrtAlarm and
// LogTrap, the texts of the alarms, the lists and pop-ups told (after the batch inside
// one), and errors shown once, on each database engine.
#include "AlarmListSink.h"
#include "AlarmRecorder.h"
#include "DialogHooks.h"
#include "EngineFixture.h"
#include "ModStringTrans.h"
#include "StationFolder.h"
#include "cDba.h"
#include "cIniFile.h"
#include "cTrsInfos.h"
#include "modlanguage.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

const QString kTemp = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.13");
const QString kLink = QStringLiteral("1.3.6.1.6.3.1.1.5.3");
const QString kRegist = QStringLiteral("1.3.6.1.6.3.1.1.5.2");

QString text(int n) { return GetLanguageText(QStringLiteral("modFrmMain"), QStringLiteral("lFunction.%1").arg(n)); }

class RecordingLists : public AlarmListSink {
 public:
  RecordingLists() { StationContext::Current().Install<AlarmListSink>(this); }
  void AddUnhandledAlarmItem(const AlarmListRow& r) override { Calls << QStringLiteral("unhandled %1").arg(r.LogId); }
  void AddAlarmLogItem(const AlarmListRow& r) override { Calls << QStringLiteral("log %1").arg(r.LogId); }
  void ShowAlarmRecovered(const QString& key, const QString&) override { Calls << "recovered " + key; }
  QStringList Calls;
};

class RecordingDialogs : public DialogHooks {
 public:
  RecordingDialogs() { StationContext::Current().Install<DialogHooks>(this); }
  int ShowMsgbox(const QString& prompt, int, const QString&) override {
    Boxes << prompt;
    return 1;
  }
  void AddPopupMessage(const QString& message) override { Popups << message; }
  QString GetValue(const QString&, const QString&, const QString&) override { return QString(); }
  QStringList Boxes, Popups;
};

class Recording : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    StationFolder::SetAppPath(dir_.path());
    gIniFile().FileName = dir_.filePath("AppSet.INI");
    gMIBInfos().Clear();
    AddObject(kTemp, 2)->VarEn = "Temperature";
    trs = gTrsInfos().Add("127.0.0.31:16100");
    trs->LogicID = "Node";
    trs->SysName = "31";
    gDba().TrsSaveNew(*trs);
  }
  void TearDown() override {
    trs.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }
  int rows(const QString& table) { return one("SELECT COUNT(*) FROM " + table).toInt(); }

  AlarmRecorder recorder;
  TrsPtr trs;
  RecordingLists lists;
  RecordingDialogs dialogs;
};

TEST_P(Recording, StatesOpenAndCloseOneAlarmAtATime) {
  recorder.OnTrapAlarm(trs, kTemp, "0", "1", 1);  // nominal, nothing open: nothing written
  EXPECT_EQ(rows("LogTrap"), 0);
  recorder.OnTrapAlarm(trs, kTemp, "0", "70", 2);
  recorder.OnTrapAlarm(trs, kTemp, "0", "71", 2);  // the same state again
  EXPECT_EQ(rows("LogTrap"), 1);
  const qint32 first = one("SELECT LogId FROM LogTrap").toInt();
  recorder.OnTrapAlarm(trs, kTemp, "0", "55", 3);
  EXPECT_EQ(rows("LogTrap"), 2);
  EXPECT_EQ(rows("CrtAlarm"), 1);
  EXPECT_EQ(one("SELECT AlarmState FROM CrtAlarm").toInt(), 3);
  EXPECT_FALSE(one("SELECT RcvTime FROM LogTrap WHERE LogId = ?", {first}).toString().isEmpty());
  const qint32 second = one("SELECT LogTrapID FROM CrtAlarm").toInt();
  EXPECT_GT(second, first);
  EXPECT_TRUE(one("SELECT RcvTime FROM LogTrap WHERE LogId = ?", {second}).isNull());
  EXPECT_EQ(lists.Calls, (QStringList{QStringLiteral("unhandled %1").arg(first), QStringLiteral("log %1").arg(first),
                                      QStringLiteral("recovered %1,127.0.0.31:16100,%2,0").arg(first).arg(kTemp),
                                      QStringLiteral("unhandled %1").arg(second), QStringLiteral("log %1").arg(second)}));
  recorder.OnTrapAlarm(trs, kTemp, "0", "30", 1);
  EXPECT_EQ(rows("CrtAlarm"), 0);
  EXPECT_EQ(rows("LogTrap"), 2);
}

TEST_P(Recording, TextsOfTheAlarms) {
  const struct {
    QString oid, index, value;
    qint16 state;
    QString expected;
  } cases[] = {
      {kLink, "", "2", 6, text(21)},
      {kLink, "", "1", 2, text(20)},
      {kRegist, "", "2", 7, text(17) + text(19)},
      {kTemp, "0", "12", 4, "Temperature" + text(24) + EValueToDsp(kTemp, "12")},
      {kTemp, "2", "77", 7, "Temperature[2]：" + EValueToDsp(kTemp, "77")},
      {kTemp, "3", "80", 2, "Temperature[3]" + text(23) + EValueToDsp(kTemp, "80")},
      // An object the dictionary lacks is named by its OID, not refused.
      {"1.3.6.1.4.1.9.1", "0", "5", 5, "1.3.6.1.4.1.9.1" + text(24) + "5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlarmRecorder::BuildAlarmMessage(*trs, c.oid, c.index, c.value, c.state), c.expected)
        << c.oid.toStdString() << " " << c.state;
  recorder.OnTrapAlarm(trs, "1.3.6.1.4.1.9.1", "0", "5", 5);
  EXPECT_EQ(rows("LogTrap"), 1);
  EXPECT_TRUE(dialogs.Boxes.isEmpty());
}

TEST_P(Recording, RegistrationEntriesAreHandledFromTheStartAndPopUpNothing) {
  gIniFile().SetString("SysOption", "chkAlarmPopupBox", "1");
  recorder.OnTrapAlarm(trs, kRegist, "", "2", 7);
  EXPECT_EQ(one("SELECT IsHandel FROM LogTrap WHERE OID = ?", {kRegist}).toInt(), 1);
  EXPECT_TRUE(dialogs.Popups.isEmpty());
  recorder.OnTrapAlarm(trs, kLink, "", "2", 6);
  ASSERT_EQ(dialogs.Popups.size(), 1);
  EXPECT_EQ(dialogs.Popups[0], "Node31" + QString(QChar(13)) + text(21));
  EXPECT_EQ(one("SELECT IsHandel FROM LogTrap WHERE OID = ?", {kLink}).toInt(), 0);
  gIniFile().SetString("SysOption", "chkAlarmPopupBox", "0");
  recorder.OnTrapAlarm(trs, kTemp, "0", "70", 2);
  EXPECT_EQ(dialogs.Popups.size(), 1);
}

TEST_P(Recording, ABatchShowsItsAlarmsOnlyOnceCommitted) {
  recorder.BeginBatch();
  recorder.OnTrapAlarm(trs, kTemp, "0", "70", 2);
  recorder.OnTrapAlarm(trs, kTemp, "1", "70", 2);
  EXPECT_TRUE(lists.Calls.isEmpty());
  recorder.EndBatch(true);
  EXPECT_EQ(lists.Calls.size(), 4);
  lists.Calls.clear();
  recorder.BeginBatch();
  recorder.OnTrapAlarm(trs, kTemp, "2", "70", 2);
  recorder.EndBatch(false);  // not stored: nothing is shown
  EXPECT_TRUE(lists.Calls.isEmpty());
  // Errors of a batch come as one box at its end.
  gADO().Connection().Execute("DROP TABLE CrtAlarm");
  recorder.BeginBatch();
  recorder.OnTrapAlarm(trs, kTemp, "3", "70", 2);
  recorder.OnTrapAlarm(trs, kTemp, "4", "70", 2);
  EXPECT_TRUE(dialogs.Boxes.isEmpty());
  recorder.EndBatch(true);
  EXPECT_EQ(dialogs.Boxes.size(), 1);
}

// The states of a batch are written together at its end, and leave the rows that
// recording them one after the other would: each alarm with its own LogId, in order,
// the ones closed in the batch with their recovery time and no current row.
TEST_P(Recording, ABatchWritesWhatItsStatesOneAfterTheOtherLeave) {
  recorder.OnTrapAlarm(trs, kTemp, "0", "70", 2);
  const qint32 before = one("SELECT LogId FROM LogTrap").toInt();
  lists.Calls.clear();
  recorder.BeginBatch();
  recorder.OnTrapAlarm(trs, kTemp, "0", "55", 3);  // closes the one before, opens a
  recorder.OnTrapAlarm(trs, kTemp, "0", "20", 4);  // closes a, opens b
  recorder.OnTrapAlarm(trs, kTemp, "0", "21", 4);  // the same state: nothing
  recorder.OnTrapAlarm(trs, kTemp, "1", "80", 2);  // another parameter: c
  recorder.OnTrapAlarm(trs, kTemp, "1", "30", 1);  // closes c
  EXPECT_EQ(rows("LogTrap"), 1);
  ASSERT_TRUE(recorder.StoreBatch());
  recorder.EndBatch(true);
  const DbRows r = conn().Select("SELECT LogId, \"Index\", AlarmState, RcvTime FROM LogTrap ORDER BY LogId");
  ASSERT_EQ(r.Rows.size(), 4);
  EXPECT_EQ(r.Rows[0][0].toInt(), before);
  const qint32 a = r.Rows[1][0].toInt(), b = r.Rows[2][0].toInt(), c = r.Rows[3][0].toInt();
  EXPECT_EQ(r.Rows[1][2].toInt(), 3);
  EXPECT_EQ(r.Rows[2][2].toInt(), 4);
  EXPECT_EQ(r.Rows[3][1].toString(), "1");
  for (int i : {0, 1, 3}) EXPECT_FALSE(r.Rows[i][3].toString().isEmpty()) << i;
  EXPECT_TRUE(r.Rows[2][3].isNull());
  const DbRows current = conn().Select("SELECT \"Index\", AlarmState, LogTrapID FROM CrtAlarm");
  ASSERT_EQ(current.Rows.size(), 1);
  EXPECT_EQ(current.Rows[0][0].toString(), "0");
  EXPECT_EQ(current.Rows[0][1].toInt(), 4);
  EXPECT_EQ(current.Rows[0][2].toInt(), b);
  const auto key = [&](qint32 id, const char* index) {
    return QStringLiteral("recovered %1,127.0.0.31:16100,%2,%3").arg(id).arg(kTemp, index);
  };
  EXPECT_EQ(lists.Calls, (QStringList{key(before, "0"), QStringLiteral("unhandled %1").arg(a),
                                      QStringLiteral("log %1").arg(a), key(a, "0"),
                                      QStringLiteral("unhandled %1").arg(b), QStringLiteral("log %1").arg(b),
                                      QStringLiteral("unhandled %1").arg(c), QStringLiteral("log %1").arg(c),
                                      key(c, "1")}));
  EXPECT_EQ(recorder.Opened(), 4);
}

VELTRIM_INSTANTIATE_ENGINES(Recording);

}  // namespace
