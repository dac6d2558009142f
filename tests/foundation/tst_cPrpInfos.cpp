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

TEST_P(Presets, LoadReplacesTheHeldPresetsByTheStoredOnes) {
  const QString key = "PAmp\\\\1.3.6\\2";
  gPrpInfos().AddObj(preset("PGone\\\\1\\1", 1));
  conn().Execute("INSERT INTO PropertySetting (PrpKey, HIHI, HI, LO, LOLO, DeadBand) VALUES (?, 9, 8, 7, 6, 5)", {key});
  LoadPresets();
  ASSERT_EQ(gPrpInfos().Count(), 1);
  const auto p = gPrpInfos().Item(key);
  ASSERT_TRUE(p);
  EXPECT_EQ((QList<qint32>{p->HIHI, p->HI, p->LO, p->LOLO, p->DeadBand}), (QList<qint32>{9, 8, 7, 6, 5}));
  EXPECT_EQ(p->MibOid, "1.3.6");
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

// Keys are one key in any letter case, in the table as in memory: a row stored by
// another station under other case takes these values, and a reload finds no duplicate.
TEST_P(Presets, KeyInOtherLetterCaseIsTheSameRow) {
  conn().Execute("INSERT INTO PropertySetting (PrpKey, HIHI) VALUES ('PAmp\\\\1\\1', 1)");
  preset("PAMP\\\\1\\1", 5)->Save2Db();
  const DbRows r = conn().Select("SELECT PrpKey, HIHI FROM PropertySetting");
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_EQ(r.Rows[0][1].toInt(), 5);
  EXPECT_THROW(conn().Execute("INSERT INTO PropertySetting (PrpKey) VALUES ('pamp\\\\1\\1')"), RaisedError);
  cPrpInfos reloaded;
  for (const auto& row : r.Rows) reloaded.Add(row[0].toString());
  EXPECT_EQ(reloaded.Count(), 1);
}

// The columns hold 16 bits on both engines: a threshold beyond them is refused before
// anything is written or claimed, on an insert as on an update.
TEST_P(Presets, ThresholdOutsideSixteenBitsIsRefusedOnEveryEngine) {
  struct Case {
    qint32 cPrpInfo::*Field;
    qint32 Value;
    bool Stored;
  } cases[] = {
      {&cPrpInfo::HIHI, 32768, false},   {&cPrpInfo::HI, -32769, false},
      {&cPrpInfo::LO, 100000, false},    {&cPrpInfo::LOLO, -2147483647 - 1, false},
      {&cPrpInfo::DeadBand, 40000, false}, {&cPrpInfo::HIHI, 32767, true},
      {&cPrpInfo::LOLO, -32768, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString key = QStringLiteral("PRange\\\\1.3\\%1").arg(++n);
    auto p = preset(key, 1);
    (*p).*c.Field = c.Value;
    const int before = gPrpInfos().Count();
    if (c.Stored) {
      p->Save2Db();
      EXPECT_EQ(one("SELECT COUNT(*) FROM PropertySetting WHERE PrpKey = ?", {key}).toInt(), 1) << n;
      continue;
    }
    try {
      p->Save2Db();
      ADD_FAILURE() << n;
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kErrProvider) << n;
    }
    EXPECT_EQ(one("SELECT COUNT(*) FROM PropertySetting WHERE PrpKey = ?", {key}).toInt(), 0) << n;
    EXPECT_EQ(gPrpInfos().Count(), before) << n;
  }
  // An update of a held preset is refused the same way and leaves its row alone.
  auto held = preset("PHeld\\\\1.3\\1", 7);
  held->Save2Db();
  held->HI = 32768;
  EXPECT_THROW(held->Save2Db(), RaisedError);
  EXPECT_EQ(one("SELECT HI FROM PropertySetting WHERE PrpKey = ?", {held->PrpKey}).toInt(), 2);
}

VELTRIM_INSTANTIATE_ENGINES(Presets);

}  // namespace
