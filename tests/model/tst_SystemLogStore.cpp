// The system log on SQLite and PostgreSQL: one row at the database's time, with a
// long user name or message cut to its column rather than refused.
#include "SystemLogStore.h"

#include "ModelFixture.h"

#include <QRegularExpression>

namespace {

using modeltest::ModelDb;

class SystemLog : public ModelDb {};

TEST_P(SystemLog, OneRowWithItsTextsCutToTheirColumns) {
  SystemLogStore::Add(1, "op1", "Maintenance mode on");
  SystemLogStore::Add(2, QString(30, 'u'), QString(150, 'm'));
  const DbRows r = conn().Select("SELECT LogTime, LogType, LogUser, LogMessage FROM LogSystem ORDER BY LogId");
  ASSERT_EQ(r.Rows.size(), 2);
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(r.Rows[0][0].toString()).hasMatch());
  EXPECT_EQ(r.Rows[0][1].toInt(), 1);
  EXPECT_EQ(r.Rows[0][2].toString(), "op1");
  EXPECT_EQ(r.Rows[0][3].toString(), "Maintenance mode on");
  EXPECT_EQ(r.Rows[1][2].toString(), QString(20, 'u'));
  EXPECT_EQ(r.Rows[1][3].toString(), QString(100, 'm'));
}

VELTRIM_INSTANTIATE_ENGINES(SystemLog);

}  // namespace
