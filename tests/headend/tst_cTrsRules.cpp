// The optical switch made by rule, on SQLite and PostgreSQL: its kind, model and
// settled registration with the ten stored variables it is polled by; a key held
// already (also without its port 161) makes no second device.
#include "EditingFixture.h"
#include "cTrsInfos.h"
#include "cTrsRules.h"

#include <gtest/gtest.h>

namespace {

class TrsRules : public headendtest::EditingDb {};

TEST_P(TrsRules, HaoLandOsSwitchIsSettledWithItsTenVariables) {
  cTrsRules::NewTrsSpHaoLandOs(1, "10.3.0.1:161", "pub", "priv");
  const auto trs = gTrsInfos().Item("10.3.0.1:161");
  ASSERT_TRUE(trs);
  EXPECT_EQ(trs->TypeID, 28);
  EXPECT_EQ(trs->VerName, "HaoLandOs");
  EXPECT_EQ(trs->DownFlag, 0);
  EXPECT_EQ(trs->CommunityRead, "pub");
  EXPECT_EQ(trs->DirInfo()->ParentID, 1);
  EXPECT_EQ(one("SELECT TypeID FROM TrsInfo WHERE TrsIndex = '10.3.0.1:161'").toInt(), 28);
  EXPECT_EQ(one("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = '10.3.0.1:161'").toInt(), 0);
  EXPECT_EQ(one("SELECT VerName FROM TrsInfo WHERE TrsIndex = '10.3.0.1:161'").toString(), "HaoLandOs");
  const DbRows rows = conn().Select(
      "SELECT OID, \"Index\" FROM TrsVariable WHERE TrsIndex = '10.3.0.1:161' ORDER BY VarID");
  QStringList oids;
  for (const auto& r : rows.Rows) {
    oids << r[0].toString();
    EXPECT_EQ(r[1].toString(), "0");
  }
  EXPECT_EQ(oids, (QStringList{"1.3.6.1.2.1.1.1", "1.3.6.1.2.1.1.2", "1.3.6.1.2.1.1.3", "1.3.6.1.2.1.1.4",
                               "1.3.6.1.2.1.1.5", "1.3.6.1.2.1.1.6", "1.3.6.1.4.1.3222.8.1.1",
                               "1.3.6.1.4.1.3222.8.1.2", "1.3.6.1.4.1.3222.8.1.3", "1.3.6.1.4.1.3222.8.1.4"}));
  EXPECT_EQ(steps.Calls, QStringList{"face 10.3.0.1:161"});
}

TEST_P(TrsRules, AKeyHeldMakesNoSecondDevice) {
  cTrsRules::NewTrsSpHaoLandOs(1, "10.3.0.1:161", "pub", "priv");
  editing->editor.AddIpTransponder(1, "10.3.0.2", "r", "w");
  const qint32 before = gTrsInfos().Count();
  cTrsRules::NewTrsSpHaoLandOs(1, "10.3.0.1:161", "pub", "priv");
  cTrsRules::NewTrsSpHaoLandOs(1, "10.3.0.2:161", "pub", "priv");
  EXPECT_EQ(gTrsInfos().Count(), before);
  EXPECT_EQ(one("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = '10.3.0.1:161'").toInt(), 10);
  EXPECT_EQ(one("SELECT COUNT(*) FROM TrsInfo").toInt(), before);
  EXPECT_EQ(gTrsInfos().Item("10.3.0.2")->TypeID, 1);
}

VELTRIM_INSTANTIATE_ENGINES(TrsRules);

}  // namespace
