// The CommInfo settings table on SQLite and PostgreSQL.
#include "QVCommonInfo.h"

#include "DbaFixture.h"

#include <latch>
#include <thread>

namespace {

class CommonInfo : public NetworkDb {};

TEST_P(CommonInfo, MissingNameReadsEmptyAndAddsNoRow) {
  QVCommonInfo info;
  EXPECT_EQ(info.CommInfo("chkBeep"), "");
  EXPECT_EQ(count("CommInfo"), 0);
  conn().Execute("INSERT INTO CommInfo (CommName, CommValue) VALUES ('AlarmFile', NULL)");
  EXPECT_EQ(info.CommInfo("AlarmFile"), "");
}

TEST_P(CommonInfo, WritesKeepOneRowPerNameAndValuesRoundTrip) {
  QVCommonInfo info;
  info.SetCommInfo("SnmpCommunity0", "pub'lic");
  EXPECT_EQ(count("CommInfo"), 1);
  EXPECT_EQ(info.CommInfo("SnmpCommunity0"), "pub'lic");
  info.SetCommInfo("SnmpCommunity0", "O''Hara \"x\" 社区");
  EXPECT_EQ(count("CommInfo"), 1);
  EXPECT_EQ(info.CommInfo("SnmpCommunity0"), "O''Hara \"x\" 社区");
  info.SetCommInfo("chkWav", "");
  EXPECT_EQ(info.CommInfo("chkWav"), "");
  EXPECT_EQ(count("CommInfo"), 2);
  EXPECT_EQ(gCommonInfo().CommInfo("SnmpCommunity0"), "O''Hara \"x\" 社区");
}

TEST_P(CommonInfo, ReadingInsideALoopOverTheSharedRecordSetLeavesItAlone) {
  QVCommonInfo info;
  info.SetCommInfo("a", "1");
  info.SetCommInfo("b", "2");
  QVRecordSet& rs = gRecordSet();
  rs.OpenRecordSet("SELECT CommName FROM CommInfo ORDER BY CommName");
  QStringList seen;
  for (; !rs.Eof(); rs.MoveNext()) {
    seen << rs.Fields("CommName").toString() + "=" + info.CommInfo(rs.Fields("CommName").toString());
    info.SetCommInfo("c", "3");
  }
  EXPECT_EQ(seen, QStringList({"a=1", "b=2"}));
}

// Stations writing the same new setting at once end with one row.
TEST_P(CommonInfo, StationsWritingAtOnceKeepOneRow) {
  std::latch start(2);
  std::string failure[2];
  auto station = [&](int n) {
    try {
      DbConnection c;
      c.Open(source_);
      QVCommonInfo info(c);
      start.arrive_and_wait();
      for (int i = 0; i < 30; ++i) info.SetCommInfo(QStringLiteral("k%1").arg(i), QString::number(n));
    } catch (const std::exception& e) {
      failure[n] = e.what();
    }
  };
  std::thread a(station, 0), b(station, 1);
  a.join();
  b.join();
  EXPECT_EQ(failure[0], "");
  EXPECT_EQ(failure[1], "");
  EXPECT_EQ(count("CommInfo"), 30);
}

VELTRIM_INSTANTIATE_ENGINES(CommonInfo);

}  // namespace
