// The rows of the alarm and count reports on each engine: their order and limits, the
// icon by alarm state, the times, the devices left out, and the counters per head-end.
#include "AlarmReport.h"
#include "ModelFixture.h"
#include "cDirInfo.h"

#include <gtest/gtest.h>

namespace {

using AlarmReport::Kind;

class AlarmRows : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    auto trs = gTrsInfos().Add("10.1.1.5");
    trs->MacAddress = "00112233AABB";
  }
  void trap(const QString& trs, const QString& oid, int state, const QString& occ, const QString& message,
            const QVariant& handled = QVariant(QString()), const QString& rcv = QString()) {
    conn().Execute("INSERT INTO LogTrap (TrsIndex, OID, \"Index\", AlarmState, OccTime, RcvTime, Message, IsHandel, "
                   "LoginName, HndMessage, TimeHandel) VALUES (?, ?, '0', ?, ?, ?, ?, 0, 'op', 'done', ?)",
                   {trs, oid, state, occ, rcv, message, handled});
  }
  static QStringList messages(const QVector<AlarmReport::AlarmRow>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.Message;
    return out;
  }
};

TEST_P(AlarmRows, TheIconFollowsTheAlarmState) {
  const std::pair<int, const char*> cases[] = {{1, "TrapOID3"}, {3, "TrapOID2"}, {4, "TrapOID2"},
                                               {7, "TrapOID2"}, {2, "TrapOID1"}, {5, "TrapOID1"},
                                               {6, "TrapOID1"}, {9, "TrapOID1"}};
  for (const auto& [state, icon] : cases) {
    SCOPED_TRACE(state);
    conn().Execute("DELETE FROM LogTrap");
    trap("10.1.1.5", "1.3", state, "2026-03-01 10:00:00", "m");
    const auto rows = AlarmReport::AlarmRows(Kind::DeviceHistory, "10.1.1.5");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Icon, icon);
  }
}

TEST_P(AlarmRows, CellsShowTheDeviceAndTheTimesAndRecordsOfGoneDevicesAreLeftOut) {
  trap("10.1.1.5", "1.3", 2, "2026-03-01 10:00:00", "handled", QString("2026-03-01 11:30:05"), "2026-03-01 11:00:00");
  trap("10.1.1.5", "1.3", 2, "2026-03-02 10:00:00", "open", QVariant(QMetaType(QMetaType::QString)));
  trap("10.9.9.9", "1.3", 2, "2026-03-03 10:00:00", "gone");
  const auto rows = AlarmReport::AlarmRows(Kind::DeviceHistory, "10.1.1.5");
  ASSERT_EQ(messages(rows), (QStringList{"handled", "open"}));
  EXPECT_EQ(rows[0].Ip, "10.1.1.5");
  EXPECT_EQ(rows[0].Mac, "00112233AABB");
  EXPECT_EQ(rows[0].OccTime, "2026-03-01 10:00:00");
  EXPECT_EQ(rows[0].RcvTime, "2026-03-01 11:00:00");
  EXPECT_EQ(rows[0].LoginName, "op");
  EXPECT_EQ(rows[0].HndMessage, "done");
  EXPECT_EQ(rows[0].TimeHandel, "2026-03-01 11:30:05");
  EXPECT_EQ(rows[1].TimeHandel, "");
  // The parameter's history has no receive time.
  const auto parameter = AlarmReport::AlarmRows(Kind::ParameterHistory, "10.1.1.5", "1.3", "0");
  ASSERT_EQ(parameter.size(), 2);
  EXPECT_EQ(parameter[1].RcvTime, "");
}

TEST_P(AlarmRows, TheCurrentAlarmsShowTheNewestOnTopWithEmptyHandlingCells) {
  for (const char* t : {"2026-03-02 10:00:00", "2026-03-03 10:00:00", "2026-03-01 10:00:00"})
    conn().Execute("INSERT INTO CrtAlarm (TrsIndex, OID, \"Index\", EValue, AlarmState, OccTime, Message, LogTrapID) "
                   "VALUES ('10.1.1.5', ?, '0', '1', 2, ?, ?, 1)",
                   {QString("1.%1").arg(t[9]), QString(t), QString(t).left(10)});
  const auto rows = AlarmReport::AlarmRows(Kind::CurrentAlarms, "10.1.1.5");
  EXPECT_EQ(messages(rows), (QStringList{"2026-03-03", "2026-03-02", "2026-03-01"}));
  for (const auto& r : rows) {
    EXPECT_EQ(r.RcvTime + r.LoginName + r.HndMessage + r.TimeHandel, "");
  }
  EXPECT_TRUE(AlarmReport::AlarmRows(Kind::CurrentAlarms, "10.9.9.9").isEmpty());
}

TEST_P(AlarmRows, TheHistoriesListTheirNewestRecords) {
  struct Case {
    Kind kind;
    int stored, listed;
    bool newestOnTop;
  };
  const Case cases[] = {{Kind::DeviceHistory, 12000, 10000, false}, {Kind::ParameterHistory, 1500, 1000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    conn().Execute("DELETE FROM LogTrap");
    conn().BeginTrans();
    for (int i = 1; i <= c.stored; ++i) trap("10.1.1.5", "1.3", 2, "2026-03-01 10:00:00", QString::number(i));
    // Another parameter's alarm is no record of this parameter.
    trap("10.1.1.5", "1.4", 2, "2026-03-01 10:00:00", "other");
    conn().CommitTrans();
    const auto rows = AlarmReport::AlarmRows(c.kind, "10.1.1.5", "1.3", "0");
    ASSERT_EQ(rows.size(), c.listed);
    const QString newest = c.kind == Kind::DeviceHistory ? "other" : QString::number(c.stored);
    EXPECT_EQ((c.newestOnTop ? rows.first() : rows.last()).Message, newest);
    const auto oldest = c.newestOnTop ? rows.last() : rows.first();
    const int skipped = c.kind == Kind::DeviceHistory ? c.stored + 1 - c.listed : c.stored - c.listed;
    EXPECT_EQ(oldest.Message, QString::number(skipped + 1));
  }
}

VELTRIM_INSTANTIATE_ENGINES(AlarmRows);

class Counts : public modeltest::EmptyModel {
 protected:
  std::shared_ptr<cTrsInfo> device(const QString& key, qint16 type, const QString& he) {
    auto t = gTrsInfos().Add(key);
    t->TypeID = type;
    t->HEIP = he;
    return t;
  }
  void SetUp() override {
    EmptyModel::SetUp();
    auto he = gTrsTypeS().Add(11);
    he->Level = 2;
    gTrsTypeS().Add(4)->Level = 3;
  }
};

TEST_F(Counts, EachDeviceAddsToItsHeadEndsCounters) {
  struct Case {
    bool online;
    qint32 status, downFlag;
    int online_, normal, alarm, offline, regFail;
  };
  const Case cases[] = {
      {true, 0, 0, 1, 1, 0, 0, 0}, {true, 2, 0, 1, 0, 1, 0, 0}, {true, 4, 0, 1, 0, 1, 0, 0},
      {true, 1, 0, 1, 0, 0, 0, 0}, {false, 2, 0, 0, 0, 0, 1, 0}, {false, 0, 3, 0, 0, 0, 1, 1},
      {true, 0, 3, 1, 1, 0, 0, 1}, {true, 0, 1, 1, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.online << " " << c.status << " " << c.downFlag);
    gTrsInfos().Clear();
    device("10.0.0.1", 11, "");
    auto d = device("10.0.0.1-1", 4, "10.0.0.1");
    d->isOnline = c.online;
    d->NeStatus = c.status;
    d->DownFlag = c.downFlag;
    const auto rows = AlarmReport::CountDevicesPerHeadEnd();
    ASSERT_EQ(rows.size(), 1);
    const auto& h = rows[0];
    EXPECT_EQ(h.Count, 1);
    EXPECT_EQ(h.Online, c.online_);
    EXPECT_EQ(h.Normal, c.normal);
    EXPECT_EQ(h.Alarm, c.alarm);
    EXPECT_EQ(h.Offline, c.offline);
    EXPECT_EQ(h.RegFail, c.regFail);
  }
}

TEST_F(Counts, HeadEndsInTheirOrderWithoutDevicesShowZerosAndOrphansAreSkipped) {
  device("10.0.0.2", 11, "")->LogicID = "second";
  device("10.0.0.1", 11, "")->LogicID = "first";
  device("10.0.0.3-1", 4, "10.0.0.3");  // its head-end has no row
  device("10.0.0.4", 99, "");           // a type not in the table
  device("10.0.0.1-1", 4, "10.0.0.1");
  const auto rows = AlarmReport::CountDevicesPerHeadEnd();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].TrsIndex, "10.0.0.2");
  EXPECT_EQ(rows[0].LogicID, "second");
  EXPECT_EQ(rows[0].Count + rows[0].Online + rows[0].Normal + rows[0].Alarm + rows[0].Offline + rows[0].RegFail, 0);
  EXPECT_EQ(rows[1].TrsIndex, "10.0.0.1");
  EXPECT_EQ(rows[1].Count, 1);
  EXPECT_EQ(rows[1].Offline, 1);
}

}  // namespace
