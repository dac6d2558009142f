// The common-information tables of the head-end kinds, the transponder list with the
// columns a window declares, and the head-end rows of the station's dictionary as the
// head-end windows read them.
#include "HeTrsList.h"
#include "HeadEndFixture.h"
#include "cMIBInfos.h"
#include "cMibEnumItems.h"
#include "cMibEnums.h"
#include "cSnmpMessage.h"
#include "modFrmHE.h"
#include "modHE.h"

#include <gtest/gtest.h>

namespace {

TEST(HeOidTable, TheTableOfTheKindAsked) {
  struct Case {
    qint32 Type;
    const char* Root;
    const char* UpTime;
    bool Rf;
  };
  for (const Case c : {Case{10, "1.3.6.1.4.1.17409.1.88", ".1.10", true}, Case{11, "1.3.6.1.4.1.17409.1.89", ".1.9", false},
                       Case{0, "1.3.6.1.4.1.17409.1.89", ".1.9", false}}) {
    SCOPED_TRACE(c.Type);
    const QString root = QLatin1String(c.Root);
    const HeOidTables t = InitHeOidTable(c.Type);
    const QStringList expected = {".1.1", ".1.4", ".1.8", c.UpTime, ".3.1", ".3.2", ".3.3", ".3.4", ".3.5", ".3.8", ".1.3"};
    for (int i = 0; i < HeOid::kCount; ++i) EXPECT_EQ(t.HeOidTable[i], root + expected[i]) << i;
    if (c.Rf)
      EXPECT_EQ(t.HeRfOidTable, (QStringList{root + ".7.1", root + ".7.2", root + ".7.3"}));
    else
      EXPECT_TRUE(t.HeRfOidTable.isEmpty());
  }
  // A controller's table asked after a proxy's is still the controller's.
  const HeOidTables hec = InitHeOidTable(10);
  InitHeOidTable(11);
  EXPECT_EQ(hec.HeOidTable[HeOid::kUpTime], "1.3.6.1.4.1.17409.1.88.1.10");
}

TEST(HeTrsListColumns, CellsOfTheDeclaredColumnsAndTheLastInTheTag) {
  HeTrsList list({2, 3, 4, 5, 6});
  list.SetCell(5, 7, "maint", 10);
  const HeTrsRow* r = list.Find(7);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Key(), "R7");
  EXPECT_EQ(r->Cells.keys(), (QStringList{"C2", "C3", "C4", "C5", "C6"}));
  EXPECT_EQ(r->Cell(5), "maint");
  list.SetCell(12, 7, "0A", 10);  // the controller's last column: the Tag only
  list.SetCell(9, 7, "x", 10);    // no column of a controller's list
  list.SetCell(5, 7, "again", 10);
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Rows()[0].Tag, "0A");
  EXPECT_FALSE(list.Rows()[0].Cells.contains("C9"));
  EXPECT_EQ(list.Rows()[0].Cell(5), "again");
  list.SetCell(9, 8, "07", 11);  // a proxy's last column
  EXPECT_EQ(list.Find(8)->Tag, "07");
}

class HeDictionary : public headendtest::DictionaryDb {};

TEST_P(HeDictionary, HeadEndRowsAsTheWindowsReadThem) {
  const QString r = QStringLiteral("1.3.6.1.4.1.17409.1.");
  struct Row {
    const char* Oid;
    qint32 DataType, Access;
  };
  const Row rows[] = {
      {"88.2.2.1.5", 3, 3},  {"88.2.2.1.6", 2, 3},  {"88.2.2.1.10", 2, 3}, {"88.2.2.1.11", 3, 1}, {"88.3.12", 4, 4},
      {"88.5.1", 2, 3},      {"88.5.4", 2, 3},      {"88.5.5", 2, 4},      {"88.6.1.3", 2, 4},    {"88.6.1.5", 2, 4},
      {"88.6.2.1", 3, 3},    {"88.6.2.3", 3, 3},    {"89.2.2.1.5", 3, 3},  {"89.2.2.1.6", 3, 3},  {"89.2.2.1.7", 2, 3},
      {"89.2.2.1.8", 2, 3},  {"89.2.2.1.10", 64, 3}, {"89.2.2.1.11", 2, 3}, {"89.4.1.3", 2, 4},   {"89.4.1.5", 2, 4},
      {"89.4.2.1", 3, 3},    {"89.4.2.2", 3, 3},    {"89.5.1.1.4", 128, 3}, {"89.5.1.1.2", 2, 3}, {"89.5.1.1.3", 3, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Oid);
    const cMIBInfo* m = gMIBInfos().Item(r + row.Oid);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->DataType, row.DataType);
    EXPECT_EQ(m->Access, row.Access);
  }
  EXPECT_EQ(gMIBInfos().Item(r + "88.3.12")->AdvanceOption, 3);
  // Up before down, as the controller serves them.
  EXPECT_EQ(gMIBInfos().Item(r + "88.4.1")->OIDName, "hecUpFrequency");
  EXPECT_EQ(gMIBInfos().Item(r + "88.4.2")->OIDName, "hecDownFrequency");
  // Reboot (1) and a firmware server's address as a signed 32-bit number.
  const cMIBInfo* reboot = gMIBInfos().Item(r + "88.1.11");
  EXPECT_LE(reboot->MinValue, -2147483648.0);
  EXPECT_GE(reboot->MaxValue, 2147483647.0);
  const cMibEnumItems* enabled = gMibEnums().Find(r + "89.5.1.1.4");
  ASSERT_NE(enabled, nullptr);
  ASSERT_NE(enabled->Item(1), nullptr);
  EXPECT_EQ(enabled->Item(1)->VarEn, QString::fromUtf8("√"));
  EXPECT_EQ(enabled->Item(2)->VarCs, QString::fromUtf8("×"));
}

VELTRIM_INSTANTIATE_ENGINES(HeDictionary);

}  // namespace
