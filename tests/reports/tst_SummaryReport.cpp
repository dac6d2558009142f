// The summary report's table on a small network on each engine: the rows by anchor and
// module, the day rule, the limits in bold, the largest value of page 4 with its own
// bold state, the history in time order and the station lists.
#include "ModelFixture.h"
#include "RaisedError.h"
#include "SummaryReport.h"
#include "cHeInfo.h"
#include "cOidMib.h"

#include <gtest/gtest.h>

namespace {

using namespace SummaryReport;

class Summary : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    gHEInfos().Add("10.0.0.1");
    gHEInfos().Add("10.0.0.2");
    gHEInfos().Add("10.0.0.9");  // no device record of its own
    auto he = gTrsInfos().Add("10.0.0.1");
    he->TypeID = 11;
    he->LogicID = "North";
    auto hec = gTrsInfos().Add("10.0.0.2");
    hec->TypeID = 10;
    hec->LogicID = "Hill";
    for (const auto& [key, station] : {std::pair{"0XA1", "10.0.0.1"}, {"0XA2", "10.0.0.1"}, {"0XB1", "10.0.0.2"}})
      gTrsInfos().Add(key)->HEIP = station;
  }
  void current(const QString& trs, const QString& oid, const QString& index, const QString& value) {
    conn().Execute("INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES (?, ?, ?, ?, '')",
                   {trs, oid, index, value});
  }
  void history(const QString& trs, const QString& oid, const QString& index, int value, const QString& time) {
    conn().Execute("INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES (?, ?, ?, ?, ?)",
                   {trs, oid, index, value, time});
  }
  void limit(const QString& trs, const QString& oid, const QString& index, int lo, int hi, const QString& enable) {
    conn().Execute("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", AlarmEnable, AlarmHI, AlarmLO) VALUES (?, ?, ?, ?, ?, ?)",
                   {trs, oid, index, enable, hi, lo});
  }
  Table query(int page, const QString& station, const QDate& day) {
    limits.Load();
    Table t(page, station, day, limits, today);
    t.Query();
    return t;
  }
  static int col(const Table& t, const QString& oid) {
    for (int i = 0; i < t.Cols().size(); ++i)
      if (t.Cols()[i].Oid == oid) return i;
    return -1;
  }
  static QStringList keys(const Table& t) {
    QStringList out;
    for (const auto& r : t.Rows()) out << r.Key;
    return out;
  }
  AlarmLimits limits;
  const QDate today{2026, 3, 10};
  const QString rx = gOidMib().heOpRxInputPower(), position = gOidMib().heOpRxInputPosition();
};

TEST_P(Summary, AnEnabledLimitMakesAValueBeyondItBoldAndOneOnItNot) {
  struct Case {
    const char* enable;
    const char* value;
    bool bold;
  };
  // LO 10, HI 20.
  const Case cases[] = {{"6", "9", true},   {"6", "21", true},  {"6", "10", false}, {"6", "20", false},
                        {"2", "9", true},   {"2", "21", false}, {"4", "9", false},  {"4", "21", true},
                        {"0", "9", false},  {"0", "21", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enable << " " << c.value);
    conn().Execute("DELETE FROM TrsVariable");
    conn().Execute("DELETE FROM TrsProperty");
    current("0XA1", rx, "1", c.value);
    limit("0XA1", rx, "1", 10, 20, c.enable);
    const Table t = query(0, "10.0.0.1", today);
    ASSERT_EQ(t.Rows().size(), 1);
    EXPECT_EQ(t.Rows()[0].Cells[col(t, rx)].Text, c.value);
    EXPECT_EQ(t.Rows()[0].Cells[col(t, rx)].Bold, c.bold);
  }
  // A parameter without limits is never bold.
  conn().Execute("DELETE FROM TrsProperty");
  EXPECT_FALSE(query(0, "10.0.0.1", today).Rows()[0].Cells[col(query(0, "10.0.0.1", today), rx)].Bold);
}

TEST_P(Summary, RowsComeFromTheAnchorOfTheStationsOwnDevices) {
  current("0XA1", position, "1", "left");  // before its anchor: the second pass fills it
  current("0XA1", rx, "1", "-3");
  current("0XA1", rx, "2", "-4");
  current("0XA2", position, "1", "no anchor");
  current("0XB1", rx, "1", "-5");  // another station
  current("0XZZ", rx, "1", "-6");  // not in the model
  const Table t = query(0, "10.0.0.1", today);
  EXPECT_EQ(keys(t), (QStringList{"0XA1|1", "0XA1|2"}));
  EXPECT_EQ(t.Rows()[0].Text, "0XA1");
  EXPECT_EQ(t.Rows()[0].Cells[col(t, position)].Text, "left");
}

TEST_P(Summary, TransmitterModulesShareTheRowOfTheirIndexHead) {
  const QString tx = gOidMib().heOpTxOutputPower(), bias = gOidMib().heOpTxBais();
  current("0XA1", tx, "1.1", "7");
  current("0XA1", bias, "1.2", "30");
  current("0XA1", tx, "1", "8");
  const Table t = query(2, "10.0.0.1", today);
  EXPECT_EQ(keys(t), (QStringList{"0XA1|1"}));
  EXPECT_EQ(t.Rows()[0].Cells[col(t, tx)].Text, "8");
  EXPECT_EQ(t.Rows()[0].Cells[col(t, bias)].Text, "30");
  EXPECT_EQ(IndexHead("1.2"), "1");
  EXPECT_EQ(IndexHead("1"), "1");
}

TEST_P(Summary, OnAnotherDayMeasuredCellsComeFromItsHistoryOnly) {
  const QDate day = today.addDays(-3);
  current("0XA1", rx, "1", "-3");
  current("0XA1", position, "1", "now");
  current("0XA2", rx, "1", "-4");
  current("0XA2", position, "1", "now");
  history("0XA1", rx, "1", -7, "2026-03-07 08:00:00");
  history("0XA1", position, "1", 12, "2026-03-07 08:00:00");
  history("0XA1", rx, "1", -9, "2026-03-08 00:00:00");  // the next day
  const Table t = query(0, "10.0.0.1", day);
  ASSERT_EQ(keys(t), (QStringList{"0XA1|1", "0XA2|1"}));
  EXPECT_EQ(t.Rows()[0].Cells[col(t, rx)].Text, "-7");
  EXPECT_EQ(t.Rows()[0].Cells[col(t, position)].Text, "12");
  EXPECT_EQ(t.Rows()[1].Cells[col(t, rx)].Text, "");
  EXPECT_EQ(t.Rows()[1].Cells[col(t, position)].Text, "now");
  // Today the current value stands until the day's history replaces it.
  const Table now = query(0, "10.0.0.1", today);
  EXPECT_EQ(now.Rows()[0].Cells[col(now, rx)].Text, "-3");
}

TEST_P(Summary, TheDaysLastValueIsTheLatestWhateverTheStoringOrder) {
  history("0XA1", rx, "1", -8, "2026-03-10 18:00:00");
  history("0XA1", rx, "1", -6, "2026-03-10 06:00:00");
  current("0XA1", rx, "1", "-3");
  const Table t = query(0, "10.0.0.1", today);
  EXPECT_EQ(t.Rows()[0].Cells[col(t, rx)].Text, "-8");
}

TEST_P(Summary, PageFourShowsTheLargestValueWithItsOwnBoldState) {
  gOidMib().MIBType = 1;
  const QString temp = gOidMib().fnTemp();
  current("0XB1", temp, "0", "20");
  limit("0XB1", temp, "0", 0, 42, "4");
  for (const auto& [v, t] : {std::pair{32, "2026-03-10 01:00:00"}, {45, "2026-03-10 02:00:00"}, {41, "2026-03-10 03:00:00"}})
    history("0XB1", temp, "0", v, t);
  const Table t = query(4, "10.0.0.2", today);
  ASSERT_EQ(keys(t), (QStringList{"0XB1"}));
  EXPECT_EQ(t.Rows()[0].Cells[col(t, temp)].Text, "45");
  EXPECT_TRUE(t.Rows()[0].Cells[col(t, temp)].Bold);
  EXPECT_EQ(gOidMib().MIBType, 2);
  EXPECT_EQ(col(t, "1.3.6.1.4.1.17409.1.3.1.1"), 1);  // the NSCRTV LogicID
  EXPECT_EQ(t.Cols().size(), 10);
}

TEST_P(Summary, AFailingStatementRaisesItsError) {
  conn().Execute("DROP TABLE LogVariable");
  current("0XA1", rx, "1", "-3");
  limits.Load();
  Table t(0, "10.0.0.1", today, limits, today);
  EXPECT_THROW(t.Query(), RaisedError);
  // What the passes before placed stays.
  EXPECT_EQ(t.Rows().size(), 1);
}

VELTRIM_INSTANTIATE_ENGINES(Summary);

TEST(SummaryRules, MaxTextKeepsTheLargerNumberAndGivesWayToText) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"", "3", "3"}, {"4.5", "4.1", "4.5"}, {"4.1", "4.5", "4.5"}, {"4.5", "4.5", "4.5"},
      {"Open", "3", "3"}, {"3", "Open", "Open"}};
  for (const auto& [o, n, r] : cases) EXPECT_EQ(MaxText(o, n), r) << o << " " << n;
}

class Stations_ : public modeltest::EmptyModel {};
TEST_F(Stations_, ControllersGoToPageFourTheOthersToPagesZeroAndTwo) {
  gHEInfos().Add("10.0.0.1");
  gHEInfos().Add("10.0.0.2");
  gHEInfos().Add("10.0.0.9");
  gTrsInfos().Add("10.0.0.1")->LogicID = "North";
  auto hec = gTrsInfos().Add("10.0.0.2");
  hec->TypeID = 10;
  hec->LogicID = "Hill";
  for (int page : {0, 2}) {
    const auto s = Stations(page);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].Text, "North[10.0.0.1]");
    EXPECT_EQ(s[0].Icon, "HECH");
  }
  const auto s = Stations(4);
  ASSERT_EQ(s.size(), 1);
  EXPECT_EQ(s[0].HEIP, "10.0.0.2");
  EXPECT_EQ(s[0].Icon, "HEC");
}

}  // namespace
