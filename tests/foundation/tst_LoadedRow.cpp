// A loaded row's columns are found whatever the letter case of the name asked.
#include "LoadedRow.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadedRow, ColumnsAreFoundWhateverTheirCase) {
  DbRows rows;
  // A join may hold two names that differ only in case; either spelling reads the same one.
  rows.Columns = {QStringLiteral("TrsIndex"), QStringLiteral("SYSNAME"), QStringLiteral("Remark"),
                  QStringLiteral("REMARK"), QStringLiteral("Stärke")};
  rows.Rows = {{QStringLiteral("0X0011"), QStringLiteral("Node 1"), QStringLiteral("first"),
                QStringLiteral("second"), QStringLiteral("7")}};
  LoadedRow row(rows, QStringLiteral("TrsInfo"), QStringLiteral("LoadTrsInfos"));
  row.Seek(0);
  const struct {
    const char* asked;
    const char* value;
  } cases[] = {
      {"TrsIndex", "0X0011"}, {"trsindex", "0X0011"}, {"TRSINDEX", "0X0011"}, {"SYSNAME", "Node 1"},
      {"SysName", "Node 1"},  {"Remark", "second"},   {"REMARK", "second"},   {"remark", "second"},
      {"Stärke", "7"},        {"STÄRKE", "7"},       {"Missing", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(row.Text(QString::fromUtf8(c.asked)), QString::fromUtf8(c.value)) << c.asked;
  qint32 n = 0;
  EXPECT_TRUE(row.TryLong(QStringLiteral("stÄrke"), &n));
  EXPECT_EQ(n, 7);
}

}  // namespace
