// The alarm rows the alarm lists and the recorder read, on SQLite and PostgreSQL:
// newest first, bounded, the confirmed ones left out where asked, and the current
// alarm of one parameter.
#include "AlarmStore.h"

#include "ModelFixture.h"
#include "cDba.h"

namespace {

using modeltest::ModelDb;

class AlarmRows : public ModelDb {
 protected:
  cDba dba_{conn()};
};

QList<qint32> ids(const DbRows& rows) {
  QList<qint32> out;
  for (const auto& r : rows.Rows) out << r[rows.ColumnIndex("LogId")].toInt();
  return out;
}

TEST_P(AlarmRows, NewestAlarmsFirstAndTheUnconfirmedOnes) {
  QList<qint32> made;
  for (int i = 0; i < 4; ++i) made << dba_.LogTrapSaveNew("10.0.0.1", "1.3.6.1.5", QString::number(i), "1", 2, "m");
  dba_.LogTrapSaveSure(made[2], "seen", "op1");

  EXPECT_EQ(ids(AlarmStore::NewestAlarms(3)), (QList<qint32>{made[3], made[2], made[1]}));
  EXPECT_EQ(ids(AlarmStore::NewestUnhandledAlarms(10)), (QList<qint32>{made[3], made[1], made[0]}));
  const DbRows r = AlarmStore::NewestAlarms(1);
  for (const char* name : {"TrsIndex", "OID", "Index", "EValue", "AlarmState", "OccTime", "RcvTime", "Message",
                           "LoginName", "HndMessage", "TimeHandel"})
    EXPECT_GE(r.ColumnIndex(name), 0) << name;
}

TEST_P(AlarmRows, TheCurrentAlarmOfOneParameter) {
  const qint32 id = dba_.LogTrapSaveNew("10.0.0.1", "1.3.6.1.5", "2", "31", 3, "low");
  dba_.CrtAlarmSaveNew("10.0.0.1", "1.3.6.1.5", "2", "31", 3, "low", id);
  const DbRows r = AlarmStore::CurrentAlarm("10.0.0.1", "1.3.6.1.5", "2");
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_EQ(r.Rows[0][0].toInt(), 3);
  EXPECT_EQ(r.Rows[0][1].toString(), "31");
  EXPECT_EQ(r.Rows[0][2].toInt(), id);
  EXPECT_TRUE(AlarmStore::CurrentAlarm("10.0.0.1", "1.3.6.1.5", "1").Rows.isEmpty());
}

VELTRIM_INSTANTIATE_ENGINES(AlarmRows);

}  // namespace
