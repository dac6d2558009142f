// The purge of old history on each engine: the day's midnight is the cut-off, the
// inspection history goes first, a failure deletes nothing and the current alarms stay.
#include "DbaFixture.h"
#include "LogPurge.h"
#include "RaisedError.h"

#include <gtest/gtest.h>

namespace {

class Purge : public NetworkDb {
 protected:
  void SetUp() override {
    NetworkDb::SetUp();
    fill();
  }
  void fill() {
    for (const char* t : {"LogVariable", "LogTrap", "CrtAlarm"}) conn().Execute(QString("DELETE FROM %1").arg(t));
    for (const char* t : {"2026-03-09 23:59:59", "2026-03-10 00:00:00", "2026-05-01 12:00:00"}) {
      conn().Execute("INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES ('d', 'o', '0', 1, ?)",
                     {QString(t)});
      conn().Execute("INSERT INTO LogTrap (TrsIndex, OID, \"Index\", AlarmState, OccTime, Message, IsHandel) "
                     "VALUES ('d', 'o', '0', 2, ?, 'm', 0)",
                     {QString(t)});
    }
    conn().Execute("INSERT INTO CrtAlarm (TrsIndex, OID, \"Index\", AlarmState, OccTime, LogTrapID) "
                   "VALUES ('d', 'o', '0', 2, '2026-03-09 23:59:59', 1)");
  }
  QStringList times(const QString& table, const QString& column) {
    QStringList out;
    for (const auto& r : conn().Select(QString("SELECT %1 FROM %2 ORDER BY %1").arg(column, table)).Rows)
      out << r[0].toString();
    return out;
  }
  const QDate day{2026, 3, 10};
};

TEST_P(Purge, RowsBeforeTheDaysMidnightGoAndTheCurrentAlarmsStay) {
  struct Case {
    bool inspection, alarms;
    int variables, traps;
  };
  const Case cases[] = {{false, false, 3, 3}, {true, false, 2, 3}, {false, true, 3, 2}, {true, true, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inspection << c.alarms);
    fill();
    LogPurge::Purge(c.inspection, c.alarms, day);
    EXPECT_EQ(count("LogVariable"), c.variables);
    EXPECT_EQ(count("LogTrap"), c.traps);
    EXPECT_EQ(count("CrtAlarm"), 1);
    if (c.inspection) {
      EXPECT_EQ(times("LogVariable", "ReceiveTime").first(), "2026-03-10 00:00:00");
    }
    if (c.alarms) {
      EXPECT_EQ(times("LogTrap", "OccTime").first(), "2026-03-10 00:00:00");
    }
  }
}

TEST_P(Purge, AFailingDeleteRaisesAndDeletesNothing) {
  // The alarm history's delete fails after the inspection history's has run.
  conn().Execute("ALTER TABLE LogTrap RENAME TO LogTrapAway");
  EXPECT_THROW(LogPurge::Purge(true, true, day), RaisedError);
  EXPECT_EQ(count("LogVariable"), 3);
  // The connection is usable again.
  LogPurge::Purge(true, false, day);
  EXPECT_EQ(count("LogVariable"), 2);
}

VELTRIM_INSTANTIATE_ENGINES(Purge);

}  // namespace
