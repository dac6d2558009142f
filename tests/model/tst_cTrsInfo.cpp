// The device record's storage on SQLite and PostgreSQL: SaveMe's cleaning and columns,
// the variable rows, and the address of each key form.
#include "cTrsInfo.h"

#include "DbConnection.h"
#include "QVADO2.h"
#include "QVCommonInfo.h"
#include "TestSupport.h"
#include "cDba.h"
#include "ModelFixture.h"
#include "modDbUpgrade.h"
#include "modLoadModel.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

namespace {

class TrsRecord : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Qt's database registry must outlive the shared connection: create it before gADO.
    QSqlDatabase::contains(QString());
    conn().Open(testsupport::NewSource(GetParam(), dir_), true);
    UpgradeDatabase(conn(), AdminSeed{});
  }
  void TearDown() override { conn().Close(); }
  static DbConnection& conn() { return gADO().Connection(); }
  DbRows row(const QString& columns, const QString& key) {
    return conn().Select("SELECT " + columns + " FROM TrsInfo WHERE TrsIndex = ?", {key});
  }
  QTemporaryDir dir_;
};

TEST_P(TrsRecord, SaveMeCleansFillsAndWritesEveryColumn) {
  gCommonInfo().SetCommInfo("SnmpCommunity0", "station");
  cTrsInfo t;
  t.TrsIndex = "10.1.1.9:161";
  t.LogicID = QString(QChar(0)) + "junk";
  t.SysName = "   ";
  t.Remark = "  the amplifier's remark ";
  t.HEIP = "10.1.1.1";
  t.MIBType = 2;
  t.TypeID = 43;
  t.NeStatus = 2;
  t.isOnline = true;
  t.DownFlag = 3;
  t.DirID = 17;
  t.MacAddress = "0011223344AA";
  t.TrsIdInHe = 4;
  t.IsUseSysName = true;
  t.MainFactory = "Maker";
  t.Comport = 2;
  gDba().TrsSaveNew(t);
  EXPECT_EQ(t.LogicID, "");
  EXPECT_EQ(t.CommunityRead, "station");
  EXPECT_EQ(t.CommunityWrite, "station");
  EXPECT_EQ(t.LocalAddress, "0.0.0.0");
  const DbRows r = row("HEIP, LogicID, SysName, MIBType, TypeID, UseState, DownFlag, DirID, Remark, MacAddress, "
                       "IPAddress, CommunityRead, CommunityWrite, LocalAddress, TrsIdInHe, IsUseSysName, "
                       "MainFactory, Comport",
                       t.TrsIndex);
  ASSERT_EQ(r.Rows.size(), 1);
  const QStringList expected = {"10.1.1.1", "", " ", "2", "43", "3", "3", "17", "the amplifier's remark",
                                "0011223344AA", "10.1.1.9", "station", "station", "0.0.0.0", "4", "1", "Maker", "2"};
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_EQ(r.Rows[0][i].toString(), expected[i]) << r.Columns[i].toStdString();
}

TEST_P(TrsRecord, UseStateAndAddressOfEachKeyForm) {
  struct Case {
    QString Key, AddressText;
    bool Online;
    int NeStatus, UseState;
    QString Ip;
  } cases[] = {
      {"10.1.1.9", "", true, 2, 3, "10.1.1.9"},
      {"10.1.1.8:12346", "", false, 0, 0, "10.1.1.8:12346"},
      {"0X0011223344AA", "10.1.1.7", true, 4, 5, "10.1.1.7"},
      {"10.1.1.6:161", "", false, 0, 0, "10.1.1.6"},
      // Ports the parser refuses: the key's address and port are still read as written.
      {"10.1.1.5:0", "", false, 0, 0, "10.1.1.5:0"},
      {"10.1.1.4:70000", "", false, 0, 0, "10.1.1.4:70000"},
      {"10.1.1.3:-5", "", false, 0, 0, "10.1.1.3:-5"},
      // Malformed keys have no address.
      {"10.1.1:161", "", false, 0, 0, ""},
      {"10.1.1.2:", "", false, 0, 0, ""},
      {"10.1.1.1:port", "", false, 0, 0, ""},
      {"10.1.1.0:1e20", "", false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    cTrsInfo t;
    t.TrsIndex = c.Key;
    t.SetIpAddress(c.AddressText);
    t.isOnline = c.Online;
    t.NeStatus = c.NeStatus;
    EXPECT_EQ(t.IpAddress(), c.Ip);
    gDba().TrsSaveNew(t);
    const DbRows r = row("UseState, IPAddress", c.Key);
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0][0].toInt(), c.UseState) << c.Key.toStdString();
    EXPECT_EQ(r.Rows[0][1].toString(), c.Ip) << c.Key.toStdString();
  }
}

TEST_P(TrsRecord, VariablesAreInsertedOnceAndUpdatedOnlyWhenTheyExist) {
  cTrsInfo t;
  t.TrsIndex = "10.1.1.9";
  t.SaveNewTrsVariable("1.3.6.1.2.1.1.5", "0", "amp's name");
  t.SaveTrsVariable("1.3.6.1.2.1.1.5", "0", "new name");
  t.SaveTrsVariable("1.3.6.1.2.1.1.6", "0", "nowhere");
  const DbRows r = conn().Select("SELECT OID, EValue, ReceiveTime FROM TrsVariable");
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_EQ(r.Rows[0][1].toString(), "new name");
  EXPECT_EQ(r.Rows[0][2].toString().size(), 19);
}

TEST_P(TrsRecord, LongTextsAreStoredCutToTheirColumnsAndApostrophesVerbatim) {
  cTrsInfo t;
  t.TrsIndex = "10.1.1.9";
  const QString longName = "O'Neil's node " + QString(186, QChar(0x5149));  // 200 characters
  ASSERT_EQ(longName.size(), 200);
  t.SysName = longName;
  t.Remark = "it's 'quoted'; DROP TABLE TrsInfo; --";
  t.MacAddress = "0X0011223344AABB";
  t.HEIP = QString(130, 'h');
  t.CommunityRead = QString(120, 'r');
  t.MainFactory = QString(101, 'f');
  t.Comport = 70000;
  gDba().TrsSaveNew(t);
  const DbRows r = row("SysName, Remark, MacAddress, HEIP, CommunityRead, MainFactory, Comport", t.TrsIndex);
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_EQ(r.Rows[0][0].toString(), longName.left(50));
  EXPECT_EQ(r.Rows[0][1].toString(), t.Remark);
  EXPECT_EQ(r.Rows[0][2].toString(), "0X0011223344AA");
  EXPECT_EQ(r.Rows[0][3].toString().size(), 100);
  EXPECT_EQ(r.Rows[0][4].toString().size(), 100);
  EXPECT_EQ(r.Rows[0][5].toString().size(), 100);
  EXPECT_EQ(r.Rows[0][6].toInt(), 32767);
  EXPECT_EQ(t.SysName, longName);  // the record keeps the whole name
  // Loaded back as the next start reads it.
  modeltest::ResetModel();
  LoadTrsInfos();
  const auto loaded = gTrsInfos().Item(t.TrsIndex);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->SysName, longName.left(50));
  EXPECT_EQ(loaded->Remark, t.Remark);
  EXPECT_EQ(loaded->MacAddress, "0X0011223344AA");
  // A surrogate pair at the cut is dropped whole.
  t.SysName = QString(49, 'a') + QString::fromUtf8("\xF0\x9F\x93\xA1");
  t.SaveMe();
  EXPECT_EQ(row("SysName", t.TrsIndex).Rows[0][0].toString(), QString(49, 'a'));
}

TEST_P(TrsRecord, EntityRowsDecideIsUseEntity) {
  cTrsInfo t;
  t.TrsIndex = "10.1.1.9";
  EXPECT_FALSE(t.IsUseEntity());
  conn().Execute("INSERT INTO EntityPhy (TrsIndex, PhyIndex) VALUES ('10.1.1.8', 1)");
  EXPECT_FALSE(t.IsUseEntity());
  conn().Execute("INSERT INTO EntityPhy (TrsIndex, PhyIndex) VALUES ('10.1.1.9', 1)");
  EXPECT_TRUE(t.IsUseEntity());
}

VELTRIM_INSTANTIATE_ENGINES(TrsRecord);

class TrsLinks : public modeltest::EmptyModel {};

TEST_F(TrsLinks, TheRecordLeadsToItsTypeNodeAndHeadEnds) {
  auto type = gTrsTypeS().Add(43);
  auto node = gDirInfos().Add(40001);
  auto he = gHEInfos().Add("10.0.0.1");
  auto t = gTrsInfos().Add("0X0011223344AA");
  EXPECT_EQ(t->TypeInfo(), nullptr);
  EXPECT_EQ(t->DirInfo(), nullptr);
  EXPECT_EQ(t->ParentHEInfo(), nullptr);  // empty HEIP
  EXPECT_EQ(t->ToHEInfo(), nullptr);      // no head-end
  EXPECT_FALSE(t->IsHe());
  t->TypeID = 43;
  t->DirID = 40001;
  t->HEIP = "10.0.0.1";
  EXPECT_EQ(t->TypeInfo(), type);
  EXPECT_EQ(t->DirInfo(), node);
  EXPECT_EQ(t->ParentHEInfo(), he);
  t->HEIP = "10.0.0.2";
  EXPECT_EQ(t->ParentHEInfo(), nullptr);
  auto own = gTrsInfos().Add("10.0.0.1");
  EXPECT_EQ(own->ToHEInfo(), he);
  EXPECT_TRUE(own->IsHe());
}

TEST_F(TrsLinks, WhetherADeviceIsAHeadEndFollowsTheHeadEndsAddedAndRemoved) {
  // Each device is asked first, so that an answer kept from before a change would show.
  auto t = gTrsInfos().Add("10.0.0.7");
  auto mixed = gTrsInfos().Add("0X00A0C91234AB");
  auto copy = std::make_shared<cTrsInfo>(*t);
  EXPECT_FALSE(t->IsHe());
  EXPECT_FALSE(mixed->IsHe());
  EXPECT_FALSE(copy->IsHe());
  auto he = gHEInfos().Add("10.0.0.7");
  EXPECT_TRUE(t->IsHe());
  EXPECT_EQ(t->ToHEInfo(), he);
  EXPECT_TRUE(copy->IsHe());
  EXPECT_FALSE(mixed->IsHe());
  // Head-end keys match in any letter case.
  auto lower = gHEInfos().Add("0x00a0c91234ab");
  EXPECT_TRUE(mixed->IsHe());
  EXPECT_EQ(mixed->ToHEInfo(), lower);
  gHEInfos().Remove("10.0.0.7");
  EXPECT_FALSE(t->IsHe());
  EXPECT_EQ(t->ToHEInfo(), nullptr);
  EXPECT_FALSE(copy->IsHe());
  EXPECT_TRUE(mixed->IsHe());
  // Another head-end added leaves the answers as they are.
  gHEInfos().Add("10.0.0.9");
  EXPECT_FALSE(t->IsHe());
  EXPECT_TRUE(mixed->IsHe());
  gHEInfos().Clear();
  EXPECT_FALSE(mixed->IsHe());
  EXPECT_EQ(mixed->ToHEInfo(), nullptr);
  gHEInfos().Add("10.0.0.7");
  EXPECT_TRUE(t->IsHe());
  EXPECT_TRUE(copy->IsHe());
}

TEST_F(TrsLinks, UseStateSplitsIntoStatusAndOnlineAndBack) {
  const struct {
    qint32 UseState, NeStatus;
    bool Online;
    int Icon;
  } cases[] = {{5, 4, true, 1}, {4, 4, false, 3}, {3, 2, true, 2}, {2, 2, false, 3},
               {1, 0, true, 0}, {0, 0, false, 3}, {-1, -1, false, 3}};
  for (const auto& c : cases) {
    cTrsInfo t;
    t.SetUseState(c.UseState);
    EXPECT_EQ(t.NeStatus, c.NeStatus) << c.UseState;
    EXPECT_EQ(t.isOnline, c.Online) << c.UseState;
    EXPECT_EQ(t.UseState(), c.UseState);
    EXPECT_EQ(GetTrsStateIcon(t), c.Icon) << c.UseState;
  }
}

}  // namespace
