// The MIB dictionary: objects, display names, value lists, table entries and the
// start-up loading from table MIB and MIBEnum.
#include "AnsiCodec.h"
#include "DbConnection.h"
#include "MibDictionaryFixture.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "modErr.h"
#include "modLoadMib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using mibfixture::AddEnum;
using mibfixture::AddObject;

namespace {

const QString kFnDown = QStringLiteral("1.3.6.1.4.1.17409.1.10.5.1.2");
const QString kFnUp = QStringLiteral("1.3.6.1.4.1.17409.1.10.3.1.7");
const QString kOther = QStringLiteral("1.3.6.1.4.1.17409.1.11.2");

class MibInfosTest : public mibfixture::DictionaryTest {};

int errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const RaisedError& e) {
    return e.Number;
  }
  return 0;
}

TEST_F(MibInfosTest, ItemOfAnUnknownOidIsNothingAndKeysAreUnique) {
  AddObject("1.3.6.1.2.1.1.5", 3, 1, "系统名称", "System Name");
  EXPECT_EQ(gMIBInfos().Item("1.3.6.1.2.1.1.6"), nullptr);
  EXPECT_EQ(gMIBInfos().Item("1.3.6.1.2.1.1.5")->MibOid, "1.3.6.1.2.1.1.5");
  EXPECT_EQ(errorNumber([] { gMIBInfos().Add("1.3.6.1.2.1.1.5"); }), kErrDuplicateKey);
  EXPECT_EQ(gMIBInfos().Count(), 1);
}

TEST_F(MibInfosTest, DisplayNamesFollowTheLanguageAtEveryCall) {
  cMIBInfo* o = AddObject("1.3.6.1.2.1.1.5", 3, 1, "系统名称", "System Name");
  MibEnumItem* v = AddEnum("1.3.6.1.2.1.1.9", {{1, "开", "On"}})->Add(2);
  v->VarCs = "关";
  v->VarEn = "Off";
  EXPECT_EQ(o->DspName(), "System Name");
  EXPECT_EQ(v->DspName(), "Off");
  gLanguage = 1;
  EXPECT_EQ(o->DspName(), "系统名称");
  EXPECT_EQ(v->DspName(), "关");
}

TEST_F(MibInfosTest, OpticalPowerNamesShowDbmWhileTheKeyIsOne) {
  cMIBInfo* down = AddObject(kFnDown, 2, 0.1f, "光接收功率(mW)", "Receiver Power(mW) avg");
  cMIBInfo* up = AddObject(kFnUp, 2, 0.1f, "反向光功率(mW)", "Reverse Power(mW)");
  cMIBInfo* other = AddObject(kOther, 2, 0.1f, "输出光功率(mW)", "Output Power(mW)");
  cMIBInfo* bare = AddObject("1.3.6.1.4.1.17409.1.10.3.1.9", 2, 0.1f, "x", "No Unit");
  (void)bare;

  // The key is absent: it reads "1" and is written back.
  EXPECT_EQ(down->DspName(), "Receiver Power(dBm)");
  EXPECT_TRUE(IniText().contains("FnMwToDbm=1"));
  EXPECT_EQ(up->DspName(), "Reverse Power(dBm)");
  EXPECT_EQ(other->DspName(), "Output Power(mW)");
  gLanguage = 1;
  EXPECT_EQ(down->DspName(), "光接收功率(dBm)");

  SetIni("FnMwToDbm", "0");
  EXPECT_EQ(down->DspName(), "光接收功率(mW)");
  gLanguage = 2;
  EXPECT_EQ(down->DspName(), "Receiver Power(mW) avg");

  // A name without a unit has no dBm form.
  SetIni("FnMwToDbm", "1");
  down->VarEn = "Receiver Power";
  EXPECT_EQ(down->DspName(), "Receiver Power");
}

TEST_F(MibInfosTest, ValueListsAnswerTheFallbackForAMiss) {
  cMibEnumItems* list = AddEnum("1.3.6.1.4.1.5591.1.3.1.8", {{0, "零", "Zero"}, {1, "一", "One"}, {2, "二", "Two"}});
  for (const MibEnumItem* miss : {list->EnumItemByEValue(7), list->Item(7), list->EnumItemByDsp("Three")}) {
    EXPECT_EQ(miss, list->FallbackItem());
    EXPECT_EQ(miss->DspName(), "N/A");
    EXPECT_EQ(miss->EValue, 0);
  }
  gLanguage = 1;
  EXPECT_EQ(list->FallbackItem()->DspName(), "N/A");
  EXPECT_EQ(list->EnumItemByEValue(2)->VarEn, "Two");
  EXPECT_EQ(list->Item(1)->VarEn, "One");
  // The search compares in the language of the moment.
  EXPECT_EQ(list->EnumItemByDsp("一")->EValue, 1);
  EXPECT_EQ(list->EnumItemByDsp("One"), list->FallbackItem());
  EXPECT_EQ(errorNumber([list] { list->Add(1); }), kErrDuplicateKey);
}

TEST_F(MibInfosTest, DisplaySearchMatchesExactlyAndPrefersTheLowerValue) {
  cMibEnumItems* list = AddEnum("1.3.6.1.4.1.5591.1.3.1.9", {{-1, "", ""}, {3, "On", "On"}, {5, "On", "On"}});
  EXPECT_EQ(list->EnumItemByDsp("")->EValue, -1);
  EXPECT_EQ(list->EnumItemByDsp("On")->EValue, 3);
  EXPECT_EQ(list->EnumItemByDsp("on"), list->FallbackItem());
  EXPECT_EQ(list->EnumItemByDsp(" On"), list->FallbackItem());
  cMibEnumItems* noEmpty = AddEnum("1.3.6.1.4.1.5591.1.3.1.10", {{1, "a", "a"}});
  EXPECT_EQ(noEmpty->EnumItemByDsp(""), noEmpty->FallbackItem());
}

TEST_F(MibInfosTest, ListsOfUnknownObjectsAreAnError) {
  AddEnum("1.3.6.1.4.1.5591.1.3.1.8", {{1, "a", "a"}});
  EXPECT_EQ(errorNumber([] { gMibEnums().Item("1.3.6.1.4.1.5591.1.3.1.7"); }), kErrInvalidArgument);
  EXPECT_EQ(errorNumber([] { gMibEnums().Remove("1.3.6.1.4.1.5591.1.3.1.7"); }), kErrInvalidArgument);
  EXPECT_EQ(gMibEnums().Find("1.3.6.1.4.1.5591.1.3.1.7"), nullptr);
  gMibEnums().Remove("1.3.6.1.4.1.5591.1.3.1.8");
  EXPECT_EQ(gMibEnums().Count(), 0);
}

TEST_F(MibInfosTest, TableEntriesKnowTheirObject) {
  AddObject("1.3.6.1.4.1.5591.1.1.3.1", 130, 2, "离散属性条目", "Discrete Property Entry");
  AddObject("1.3.6.1.4.1.5591.1.3.1.2", 3, 1, "厂商", "Vendor");
  EXPECT_EQ(gMibTables().Item("1.3.6.1.4.1.5591.1.3.1.2"), nullptr);
  const cMibTable* t = gMibTables().Item("1.3.6.1.4.1.5591.1.1.3.1");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->IndexCount, 2);
  EXPECT_EQ(t->MIBInfo(), gMIBInfos().Item("1.3.6.1.4.1.5591.1.1.3.1"));
  EXPECT_EQ(errorNumber([] { gMibTables().Add("1.3.6.1.4.1.5591.1.1.3.1", 1); }), kErrDuplicateKey);
}

// ---- loading from the database ----

// On both engines.
class MibLoadTest : public ::testing::TestWithParam<std::string>, public mibfixture::DictionaryEnv {
 protected:
  void SetUp() override {
    SetUpDictionary();
    const DbSource source = testsupport::NewSource(GetParam(), dir_);
    db_.Open(source, true);
    // No keys: the loader itself must refuse what the build's keys would.
    db_.Execute("CREATE TABLE MIB (OID TEXT, OIDName TEXT, DataType INTEGER, Access INTEGER, Advance INTEGER,"
                " MaxValue REAL, MinValue REAL, DspEnable INTEGER, Description TEXT, Scale REAL,"
                " Actived INTEGER, DspName TEXT, EngName TEXT)");
    db_.Execute("CREATE TABLE MIBEnum (OID TEXT, EValue INTEGER, EName TEXT, DspName TEXT, EngName TEXT)");
    ConADO& con = gADO().ConADO();
    con.Engine = source.Engine;
    con.DBPath = QFileInfo(source.FilePath).path();
    con.DBName = QFileInfo(source.FilePath).fileName();
    con.Host = source.Host;
    con.Port = source.Port;
    con.Database = source.Database;
    con.LoginName = source.User;
    con.LoginPassword = source.Password;
  }
  void TearDown() override {
    gRecordSet().CloseRS();
    gADO().ConADO().CloseDB();
    db_.Close();
    TearDownDictionary();
  }
  void AddRow(const QVariantList& row) {
    db_.Execute("INSERT INTO MIB VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)", row);
  }
  void AddEnumRow(const QString& oid, int value, const QVariant& cs, const QVariant& en) {
    db_.Execute("INSERT INTO MIBEnum VALUES (?,?,?,?,?)", {oid, value, QString("e%1").arg(value), cs, en});
  }
  DbConnection db_;
};

TEST_P(MibLoadTest, RowsBecomeObjectsAndEntriesWithProgress) {
  AddRow({"1.3.6.1.4.1.5591.1.3.1.2", "commonVendor", 3, 3, 1, 0, 0, 1, QVariant(), 1, 1, QVariant(), "Vendor"});
  AddRow({"1.3.6.1.4.1.5591.1.1.3.1", "discretePropertyEntry", 130, 3, 2, 10.5, -2.5, 0, "entry", 2, 0, "条目", "Entry"});
  gADO().ConADO().OpenDB();
  std::vector<std::pair<int, int>> steps;
  LoadMibInfos([&](int row, int count) { steps.emplace_back(row, count); });
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  ASSERT_EQ(gMIBInfos().Count(), 2);
  const cMIBInfo* entry = gMIBInfos().Item("1.3.6.1.4.1.5591.1.1.3.1");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->OIDName, "discretePropertyEntry");
  EXPECT_EQ(entry->DataType, 130);
  EXPECT_EQ(entry->AdvanceOption, 2);
  EXPECT_FLOAT_EQ(entry->MaxValue, 10.5f);
  EXPECT_FLOAT_EQ(entry->MinValue, -2.5f);
  EXPECT_FLOAT_EQ(entry->ValueScale, 2.0f);
  EXPECT_FALSE(entry->DspEnable);
  EXPECT_FALSE(entry->IsActive);
  EXPECT_EQ(entry->Description, "entry");
  ASSERT_NE(gMibTables().Item("1.3.6.1.4.1.5591.1.1.3.1"), nullptr);
  EXPECT_EQ(gMibTables().Item("1.3.6.1.4.1.5591.1.1.3.1")->IndexCount, 2);
  const cMIBInfo* vendor = gMIBInfos().Item("1.3.6.1.4.1.5591.1.3.1.2");
  EXPECT_EQ(vendor->Description, "");
  EXPECT_EQ(vendor->VarCs, "");
  EXPECT_TRUE(vendor->IsActive);
  EXPECT_EQ(gMibTables().Count(), 1);
}

TEST_P(MibLoadTest, DamagedRowsAreLoggedAndTheLoadingGoesOn) {
  struct Case {
    const char* what;
    QVariantList second;
    bool loaded;  // the damaged row is loaded with the field defaulted
  };
  const std::vector<Case> cases{
      {"null name", {"1.3.6.1.2.1.1.6", QVariant(), 3, 3, 1, 0, 0, 1, "", 1, 1, "a", "b"}, true},
      {"duplicate OID", {"1.3.6.1.2.1.1.5", "again", 3, 3, 1, 0, 0, 1, "", 1, 1, "a", "b"}, false},
      {"null number", {"1.3.6.1.2.1.1.6", "sysLocation", 3, QVariant(), 1, 0, 0, 1, "", 1, 1, "a", "b"}, true},
      {"null OID", {QVariant(), "sysLocation", 3, 3, 1, 0, 0, 1, "", 1, 1, "a", "b"}, false},
  };
  QTemporaryDir station;
  StationFolder::SetAppPath(station.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db_.Execute("DELETE FROM MIB");
    mibfixture::ClearDictionary();
    if (!ErrFilePath().isEmpty()) QFile::remove(ErrFilePath());
    AddRow({"1.3.6.1.2.1.1.5", "sysName", 3, 1, 1, 0, 0, 1, "", 1, 1, "名称", "Name"});
    AddRow(c.second);
    AddRow({"1.3.6.1.2.1.1.7", "sysServices", 2, 1, 1, 0, 0, 1, "", 1, 1, "服务", "Services"});
    gADO().ConADO().OpenDB();
    EXPECT_NO_THROW(LoadMibInfos());
    EXPECT_EQ(gMIBInfos().Item("1.3.6.1.2.1.1.5")->OIDName, "sysName");
    EXPECT_NE(gMIBInfos().Item("1.3.6.1.2.1.1.7"), nullptr);
    EXPECT_EQ(gMIBInfos().Count(), c.loaded ? 3 : 2);
    QFile log(ErrFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = AnsiCodec::FromAnsi(log.readAll());
    EXPECT_EQ(text.count("Source：LoadMibInfos"), 1) << text.toStdString();
  }
}

TEST_P(MibLoadTest, ValueListsLoadInValueOrder) {
  AddEnumRow("1.3.6.1.4.1.5591.1.3.1.8", 3, "三", "Three");
  AddEnumRow("1.3.6.1.4.1.5591.1.3.1.8", -1, QVariant(), "Minus");
  AddEnumRow("1.3.6.1.4.1.5591.1.3.1.8", 1, "一", "One");
  AddEnumRow("1.3.6.1.4.1.5591.1.1.1.1.3", 1, "正常", "Nominal");
  gADO().ConADO().OpenDB();
  LoadMibEnums();
  ASSERT_EQ(gMibEnums().Count(), 2);
  const cMibEnumItems* list = gMibEnums().Item("1.3.6.1.4.1.5591.1.3.1.8");
  std::vector<int> values;
  for (const auto& item : *list) values.push_back(item->EValue);
  EXPECT_EQ(values, (std::vector<int>{-1, 1, 3}));
  EXPECT_EQ(list->Item(-1)->VarCs, "");
  EXPECT_EQ(list->Item(-1)->EName, "e-1");
  EXPECT_EQ(list->Item(3)->VarCs, "三");
  // A repeated value is skipped: the first stays.
  QTemporaryDir station;
  StationFolder::SetAppPath(station.path());
  mibfixture::ClearDictionary();
  db_.Execute("DELETE FROM MIBEnum");
  AddEnumRow("1.3.6.1.4.1.5591.1.3.1.8", 3, "三", "Three");
  db_.Execute("INSERT INTO MIBEnum VALUES (?,?,?,?,?)", {"1.3.6.1.4.1.5591.1.3.1.8", 3, "again", "三", "Three"});
  EXPECT_NO_THROW(LoadMibEnums());
  EXPECT_EQ(gMibEnums().Item("1.3.6.1.4.1.5591.1.3.1.8")->Count(), 1);
  EXPECT_EQ(gMibEnums().Item("1.3.6.1.4.1.5591.1.3.1.8")->Item(3)->VarEn, "Three");
}

VELTRIM_INSTANTIATE_ENGINES(MibLoadTest);

}  // namespace
