// The debugging windows' rules without a window: test marks, ratios in any locale,
// the switch display, the transponder entry, the first free number, MAC keys.
#include "HecDebugRules.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace HecDebug;

namespace {

TEST(MarkTestRow, MovesTheMarksOfBothTests) {
  struct Case {
    const char* What;
    qint32 M;
    QString Kind;
    qint32 U, Z;
    TestMark Old, New;
  } cases[] = {
      {"unicast onto the carrier's row", 3, kUnicast, -1, 3, {-1, ""}, {3, "PZ"}},
      {"unicast stopped there leaves the carrier's mark", -1, kUnicast, 3, 3, {3, "Z"}, {-1, "P"}},
      {"carrier onto the unicast's row", 2, kCarrier, 2, -1, {-1, ""}, {2, "PZ"}},
      {"carrier moves away from a shared row", 4, kCarrier, 2, 2, {2, "P"}, {4, "Z"}},
      {"unicast moves between rows", 1, kUnicast, 0, 5, {0, ""}, {1, "P"}},
      {"stop clears the old mark", -1, kCarrier, 2, 7, {7, ""}, {-1, "Z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const TestMarkChange got = MarkTestRow(c.M, c.Kind, c.U, c.Z);
    EXPECT_EQ(got.Old.Number, c.Old.Number);
    EXPECT_EQ(got.Old.Mark, c.Old.Mark);
    EXPECT_EQ(got.New.Number, c.New.Number);
    EXPECT_EQ(got.New.Mark, c.New.Mark);
  }
}

TEST(UpdateRatios, OneDecimalWithAPointInAnyLocale) {
  const QLocale before;
  struct Case {
    QString C6, C7, C8, C9, R76, R98;
  } cases[] = {
      {"0", "5", "10", "10", "0.0%", "100.0%"},
      {"200", "191", "3", "1", "95.5%", "33.3%"},
      {"", "", " 8 ", "2", "0.0%", "25.0%"},
  };
  for (const char* locale : {"C", "de_DE"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    for (const Case& c : cases) {
      SCOPED_TRACE(locale + (" " + c.C6 + "/" + c.C7).toStdString());
      RowCells row{{"C6", c.C6}, {"C7", c.C7}, {"=C7/C6", ""}, {"C8", c.C8}, {"C9", c.C9}, {"=C9/C8", ""}};
      ASSERT_TRUE(UpdateRatios(row));
      EXPECT_EQ(row.value("=C7/C6"), c.R76);
      EXPECT_EQ(row.value("=C9/C8"), c.R98);
    }
  }
  QLocale::setDefault(before);
  // Outside maintenance mode the row has no such cells and stays as it is.
  RowCells plain{{"C2", "127.0.0.21"}, {"C11", "5"}};
  const RowCells kept = plain;
  EXPECT_FALSE(UpdateRatios(plain));
  EXPECT_EQ(plain, kept);
}

TEST(SwitchDisplay, OffShowsStartAndPressingSendsOn) {
  struct Case {
    QString Value;
    bool Mac;
    QString Caption, Tag, Picture, Sends;
  } cases[] = {
      {"0", false, "&Start", "Start", "Stop", "1"},
      {"1", false, "&Stop", "", "Run", "0"},
      {"0", true, "S&tart", "Start", "Stop", "1"},
      {"2", true, "S&top", "", "Run", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value.toStdString() + (c.Mac ? " mac" : " snmp"));
    const SwitchDisplay d = SwitchDisplayOf(c.Value, c.Mac);
    EXPECT_EQ(d.Caption, c.Caption);
    EXPECT_EQ(d.Tag, c.Tag);
    EXPECT_EQ(d.Picture, c.Picture);
    EXPECT_EQ(SwitchSetValue(d.Tag), c.Sends);
  }
}

TEST(TrsEntry, MacNumberAndAZeroByte) {
  EXPECT_EQ(TrsEntry("0a1b2c3d4e5f", 5), "0A1B2C3D4E5F0500");
  EXPECT_EQ(TrsEntry("00A0C9000021", 3), "00A0C90000210300");
  EXPECT_EQ(TrsEntry("00a0c9000021", 254), "00A0C9000021FE00");
}

TEST(FirstFreeTrsNumber, TheFirstMissingIndexMinusOne) {
  EXPECT_EQ(FirstFreeTrsNumber({1, 2, 3, 5}), 3);
  EXPECT_EQ(FirstFreeTrsNumber({}), 0);
  EXPECT_EQ(FirstFreeTrsNumber({2}), 0);
  QSet<qint32> full;
  for (qint32 n = 1; n <= 254; ++n) full.insert(n);
  EXPECT_EQ(FirstFreeTrsNumber(full), 254);
  full.insert(255);
  EXPECT_GT(FirstFreeTrsNumber(full), kLastTrsNumber);
}

TEST(MacKey, HexPrefixCaseAndBlanksIgnored) {
  EXPECT_EQ(MacKey("0x00a0c9000021"), "00A0C9000021");
  EXPECT_EQ(MacKey(" 00A0C9000021 "), "00A0C9000021");
  EXPECT_EQ(MacKey("0X00A0C9000021"), MacKey("00a0c9000021"));
  EXPECT_NE(MacKey("00A0C9000021"), MacKey("00A0C9000022"));
}

}  // namespace
