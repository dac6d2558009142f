// Alarm-threshold presets: the keyed collection, the editor's key, and Save2Db on
// SQLite and PostgreSQL.
#include "cPrpInfos.h"

#include "DbaFixture.h"
#include "RaisedError.h"

namespace {

TEST(PrpInfos, KeyedWithoutCaseInTheOrderOfAdding) {
  cPrpInfos c;
  auto a = c.Add("PAmp\\\\1.3.6\\1");
  auto b = std::make_shared<cPrpInfo>();
  b->PrpKey = "PRx\\Mod\\1.3.7\\2";
  c.AddObj(b);
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Item("pamp\\\\1.3.6\\1"), a);
  EXPECT_EQ(c.Item("PRX\\MOD\\1.3.7\\2"), b);
  EXPECT_EQ(c.Item(2), b);
  EXPECT_EQ(c.Item("missing"), nullptr);
  EXPECT_EQ(c.Item(3), nullptr);
  EXPECT_EQ(c.Item(0), nullptr);
  try {
    c.Add("PAMP\\\\1.3.6\\1");
    ADD_FAILURE();
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrDuplicateKey);
  }
  EXPECT_EQ(c.Count(), 2);
  std::vector<cPrpInfos::Ptr> order(c.begin(), c.end());
  EXPECT_EQ(order, (std::vector<cPrpInfos::Ptr>{a, b}));
  c.Remove("pamp\\\\1.3.6\\1");
  EXPECT_EQ(c.Count(), 1);
  EXPECT_EQ(c.Item(1), b);
  EXPECT_EQ(c.Item("PRx\\Mod\\1.3.7\\2"), b);
  EXPECT_THROW(c.Remove("missing"), RaisedError);
  EXPECT_THROW(c.Remove(5), RaisedError);
}

TEST(PrpInfo, KeysSplitBackIntoTheirFourParts) {
  struct Case {
    QString Oid, Index, IndexPart;
  } cases[] = {
      {"1.3.6.1.4.1.5591.1.3.1.2", "1.1", "1.1"},  // outside a module: the whole index
      {"1.3.6.1.4.1.5591.1.11.2.1.3", "3.2", "2"},  // inside: the position after the last "."
      {"1.3.6.1.4.1.5591.1.11.2.1.3", "3", "0"},
  };
  for (const Case& c : cases) {
    const QString key = cPrpInfo::BuildKey("OTX-1", "Module A", c.Oid, c.Index);
    EXPECT_EQ(key, "POTX-1\\Module A\\" + c.Oid + "\\" + c.IndexPart);
    cPrpInfo p;
    ASSERT_TRUE(p.SplitKey(key));
    EXPECT_EQ(p.TrsVerName, "OTX-1");
    EXPECT_EQ(p.ModelVerName, "Module A");
    EXPECT_EQ(p.MibOid, c.Oid);
    EXPECT_EQ(p.MibIndex, c.IndexPart);
  }
  cPrpInfo p;
  EXPECT_FALSE(p.SplitKey("Pno parts"));
  EXPECT_TRUE(p.TrsVerName.isEmpty());
}

class Presets : public NetworkDb {
 protected:
  void SetUp() override {
    NetworkDb::SetUp();
    while (gPrpInfos().Count() > 0) gPrpInfos().Remove(1);
  }
  static cPrpInfos::Ptr preset(const QString& key, int hihi) {
    auto p = std::make_shared<cPrpInfo>();
    p->PrpKey = key;
    p->HIHI = hihi;
    p->HI = 2;
    p->LO = -3;
    p->LOLO = -4;
    p->DeadBand = 5;
    return p;
  }
};

TEST_P(Presets, InsertThenUpdate) {
  auto p = preset("PAmp's\\\\1.3.6\\1", 100);
  p->Save2Db();
  EXPECT_EQ(gPrpInfos().Item("PAmp's\\\\1.3.6\\1"), p);  // this very preset
  DbRows r = conn().Select("SELECT PrpKey, HIHI, HI, LO, LOLO, DeadBand FROM PropertySetting");
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_EQ(r.Rows[0][0].toString(), "PAmp's\\\\1.3.6\\1");
  EXPECT_EQ(r.Rows[0][1].toInt(), 100);
  EXPECT_EQ(r.Rows[0][3].toInt(), -3);
  EXPECT_EQ(r.Rows[0][5].toInt(), 5);

  p->HIHI = 90;
  p->Save2Db();
  EXPECT_EQ(count("PropertySetting"), 1);
  EXPECT_EQ(gPrpInfos().Count(), 1);
  EXPECT_EQ(one("SELECT HIHI FROM PropertySetting").toInt(), 90);

  // Another object under the same key (in other letter case) updates the row and leaves
  // the held preset alone.
  auto other = preset("PAMP'S\\\\1.3.6\\1", 70);
  other->Save2Db();
  EXPECT_EQ(count("PropertySetting"), 1);
  EXPECT_EQ(one("SELECT HIHI FROM PropertySetting").toInt(), 70);
  EXPECT_EQ(gPrpInfos().Item("pamp's\\\\1.3.6\\1"), p);
  EXPECT_EQ(p->HIHI, 90);
}

TEST_P(Presets, FailedInsertIsReportedAndClaimsNothing) {
  conn().Execute("DROP TABLE PropertySetting");
  auto p = preset("PRx\\\\1.3.6\\1", 1);
  EXPECT_THROW(p->Save2Db(), RaisedError);
  EXPECT_EQ(gPrpInfos().Count(), 0);
  // Once the table is back, the same preset is inserted, not updated into nothing.
  UpgradeDatabase(conn(), AdminSeed{});
  p->Save2Db();
  EXPECT_EQ(count("PropertySetting"), 1);
  EXPECT_EQ(gPrpInfos().Count(), 1);
}

TEST_P(Presets, KeyStoredByAnotherStationTakesTheseValues) {
  conn().Execute("INSERT INTO PropertySetting (PrpKey, HIHI) VALUES ('PRx\\\\1.3.6\\1', 1)");
  preset("PRx\\\\1.3.6\\1", 33)->Save2Db();
  EXPECT_EQ(count("PropertySetting"), 1);
  EXPECT_EQ(one("SELECT HIHI FROM PropertySetting").toInt(), 33);
}

VELTRIM_INSTANTIATE_ENGINES(Presets);

}  // namespace
