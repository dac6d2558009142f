// The RF tester's channel plan, its 8-byte entries, the rows the two windows write and
// the levels they chart.
#include "cRftChannel.h"

#include <gtest/gtest.h>

namespace {

TEST(RftPlan, IsTheTextOfNinetyFourChannelsRisingByEightMegahertz) {
  EXPECT_EQ(RftChannelPlan.size(), 789);
  const QStringList entries = RftChannelPlan.split('|');
  ASSERT_EQ(entries.size(), kRftPlanChannels);
  EXPECT_EQ(RftChannelPlan.left(22), "Z1 115|Z2 123|Z3 131|Z");
  EXPECT_TRUE(RftChannelPlan.endsWith("DS55 850|DS56 858"));
  // 8 MHz a step, one step of 7 from Z38 to DS13.
  for (int i = 1; i < entries.size(); ++i) {
    const int step = entries[i].section(' ', 1).toInt() - entries[i - 1].section(' ', 1).toInt();
    EXPECT_EQ(step, i == 45 ? 7 : 8) << entries[i].toStdString();
  }
}

TEST(RftPlan, PositionsAndNamesFindEachOther) {
  struct Case {
    qint16 Id;
    const char* Name;
    float Freq;
  };
  for (const Case& c : {Case{46, "DS13", 474}, Case{45, "Z38", 467}, Case{1, "Z1", 115}, Case{94, "DS56", 858},
                        Case{8, "DS6", 171}, Case{62, "Z43", 602}, Case{63, "DS25", 610}}) {
    SCOPED_TRACE(c.Name);
    cRftChannel byId;
    byId.FixChannelById(c.Id);
    EXPECT_EQ(byId.ChannelName, c.Name);
    EXPECT_EQ(byId.Freq, c.Freq);
    cRftChannel byName;
    byName.FixChannelByName(c.Name);
    EXPECT_EQ(byName.ChannelId, c.Id);
    EXPECT_EQ(byName.Freq, c.Freq);
  }
  // Outside the plan, or in another case, the position and frequency stay.
  for (const char* name : {"DS5", "z43", "Z44", ""}) {
    cRftChannel c;
    c.Freq = 3;
    c.FixChannelByName(name);
    EXPECT_EQ(c.ChannelId, 0) << name;
    EXPECT_EQ(c.Freq, 3.0f) << name;
    EXPECT_EQ(c.ChannelName, name);
  }
}

cRftChannel Decoded(const QString& entry) {
  cRftChannel c;
  c.FixMeFromSettingString(entry);
  return c;
}

TEST(RftEntry, DecodesEnableCompensationNameAndFrequency) {
  struct Case {
    const char* Entry;
    bool Enabled;
    float Comp;
    const char* Name;
    qint16 Id;
    float Freq;
  };
  for (const Case& c : {
           Case{"01F1028500000000", true, -1.5f, "Z5", 5, 147},
           Case{"0100020600000000", true, 0, "DS6", 8, 171},
           Case{"0080020600000000", false, -12.8f, "DS6", 8, 171},
           Case{"017F02AB00000000", true, 12.7f, "Z43", 62, 602},
           Case{"01FF02380000000", false, 0, "", 0, 0},        // 15 digits
           Case{"01FF0238000000001", false, 0, "", 0, 0},      // 17 digits
           Case{"01FF02G800000000", false, 0, "", 0, 0},       // not hex
           Case{"0000008000000000", false, 0, "Z0", 0, 0},     // code 80h
           Case{"0000000000000000", false, 0, "DS0", 0, 0},    // the filler
           Case{"0100020501020300", true, 0, "DS5", 0, 66051},  // not in the plan: bytes 4-6
           Case{"01000206abcdef00", true, 0, "DS6", 8, 171},    // lower-case digits
       }) {
    SCOPED_TRACE(c.Entry);
    const cRftChannel d = Decoded(c.Entry);
    EXPECT_EQ(d.ChannelEnable, c.Enabled);
    EXPECT_FLOAT_EQ(d.Comp, c.Comp);
    EXPECT_EQ(d.ChannelName, c.Name);
    EXPECT_EQ(d.ChannelId, c.Id);
    EXPECT_FLOAT_EQ(d.Freq, c.Freq);
  }
  // An empty entry changes nothing.
  cRftChannel kept;
  kept.FixChannelById(3);
  kept.ChannelEnable = true;
  kept.FixMeFromSettingString("");
  EXPECT_EQ(kept.ChannelName, "Z3");
  EXPECT_TRUE(kept.ChannelEnable);
}

TEST(RftEntry, CodesCompensationAndChannelCode) {
  std::vector<cRftChannel> list(2);
  list[0].ChannelName = "Z5";
  list[0].Comp = -1.5f;
  list[1].ChannelName = "Z5";  // a later record of the same name is not read
  list[1].Comp = 3;
  struct Case {
    float Comp;
    const char* Hex;
  };
  for (const Case& c : {Case{-1.5f, "F1"}, Case{-0.1f, "FF"}, Case{-12.8f, "80"}, Case{12.7f, "7F"}, Case{0, "00"},
                        Case{0.5f, "05"}}) {
    std::vector<cRftChannel> one(1);
    one[0].ChannelName = "DS6";
    one[0].Comp = c.Comp;
    EXPECT_EQ(CompToHex("DS6 171MHz", one), c.Hex) << c.Comp;
  }
  EXPECT_EQ(CompToHex("Z5 147MHz", list), "F1");
  EXPECT_EQ(CompToHex("Z5", list), "F1");
  EXPECT_EQ(CompToHex("Z6 155MHz", list), "00");
  for (const auto& [caption, hex] : std::vector<std::pair<QString, QString>>{
           {"Z5 147MHz", "85"}, {"Z1", "81"}, {"Z43 602MHz", "AB"}, {"DS6 171MHz", "06"}, {"DS56", "38"},
           {"DS0", "00"}, {"Z0", "80"}})
    EXPECT_EQ(ChannelCodeToHex(caption), hex) << caption.toStdString();
}

TEST(RftEntry, EveryPlanChannelRoundTripsWithEveryCompensation) {
  for (qint16 id = 1; id <= kRftPlanChannels; ++id) {
    for (int tenths = -128; tenths <= 127; ++tenths) {
      cRftChannel c;
      c.FixChannelById(id);
      c.Comp = static_cast<float>(tenths) / 10.0f;
      c.ChannelEnable = true;
      const QStringList rows = BuildCompSettingStrings({c}, 1);
      ASSERT_EQ(rows.size(), 1);
      const cRftChannel d = Decoded(rows[0]);
      ASSERT_EQ(d.ChannelName, c.ChannelName) << id << " " << tenths;
      ASSERT_EQ(d.ChannelId, id);
      ASSERT_EQ(d.Freq, c.Freq);
      ASSERT_EQ(d.Comp, c.Comp) << id << " " << tenths;
      ASSERT_TRUE(d.ChannelEnable);
    }
  }
  // The filler goes back with only byte 2 set.
  std::vector<cRftChannel> filler(1);
  filler[0].FixMeFromSettingString(QString(16, '0'));
  EXPECT_EQ(BuildCompSettingStrings(filler, 1), QStringList{"0000020000000000"});
}

QStringList Captions(int count) {
  QStringList out;
  for (int i = 1; i <= count; ++i) {
    cRftChannel c;
    c.FixChannelById(static_cast<qint16>(i));
    out << QStringLiteral("%1 %2MHz").arg(c.ChannelName).arg(c.Freq);
  }
  return out;
}

TEST(RftRows, TheCutPadsTheLastRowOnly) {
  struct Case {
    int Channels;
    qint16 Width;
    int Rows;
    int LastEntries;
  };
  for (const Case& c : {Case{10, 8, 2, 2}, Case{8, 8, 1, 8}, Case{16, 8, 2, 8}, Case{17, 8, 3, 1}, Case{1, 1, 1, 1},
                        Case{0, 8, 0, 0}, Case{5, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.Channels << " channels, W " << c.Width);
    const QStringList rows = BuildRftSettingStrings(Captions(c.Channels), {}, c.Width);
    ASSERT_EQ(rows.size(), c.Rows);
    for (const QString& row : rows) EXPECT_EQ(row.size(), c.Width * 16);
    if (rows.isEmpty()) continue;
    const QString last = rows.last();
    EXPECT_EQ(last.right((c.Width - c.LastEntries) * 16), QString((c.Width - c.LastEntries) * 16, '0'));
    EXPECT_NE(last.mid((c.LastEntries - 1) * 16, 16), QString(16, '0'));
  }
  const QStringList ten = BuildRftSettingStrings(Captions(10), {}, 8);
  EXPECT_EQ(ten[1], "01000207000000000100020800000000" + QString(96, '0'));
  EXPECT_EQ(ten[0].left(32), "01000281000000000100028200000000");
}

TEST(RftRows, LoaderReadsWTimesNEntries) {
  RftSettingStrings s;
  s[0] = "0100028100000000" "0100020600000000" + QString(16 * 6, '0');
  s[1] = QString(16 * 8, '0') + "01000282000000000";  // longer than W x 16: entries past W are not read
  const RftChannelList one = LoadRftChannels(8, 1, s);
  ASSERT_EQ(one.Channels.size(), 8u);
  EXPECT_EQ(one.Enabled, 2);
  EXPECT_EQ(one.Channels[0].ChannelName, "Z1");
  EXPECT_EQ(one.Channels[1].ChannelName, "DS6");
  EXPECT_EQ(one.Channels[2].ChannelName, "DS0");
  const RftChannelList two = LoadRftChannels(8, 2, s);
  ASSERT_EQ(two.Channels.size(), 16u);
  EXPECT_EQ(two.Enabled, 2);
  // A row that was never read gives unnamed, disabled records.
  const RftChannelList three = LoadRftChannels(8, 3, s);
  ASSERT_EQ(three.Channels.size(), 24u);
  EXPECT_EQ(three.Channels[23].ChannelName, "");
  EXPECT_FALSE(three.Channels[23].ChannelEnable);
  EXPECT_TRUE(LoadRftChannels(0, 2, s).Channels.empty());
  EXPECT_TRUE(LoadRftChannels(8, 0, s).Channels.empty());
}

TEST(RftLevels, DecodeRoundsTiesToEvenAndReadsOddEntriesAsZero) {
  struct Case {
    QString Row;
    int Entry;
    qint32 Level;
  };
  for (const Case& c : {Case{"0352000000000000", 0, 85}, Case{"0357000000000000", 0, 86},
                        Case{"034D000000000000", 0, 84}, Case{"FFF6000000000000", 0, -1},
                        Case{"FF9C000000000000", 0, -10}, Case{QString(16, '0') + "0352", 1, 85},
                        Case{"0352", 1, 0}, Case{"", 0, 0}, Case{"03X2000000000000", 0, 0}, Case{"035", 0, 0}}) {
    EXPECT_EQ(RftLevelAt(c.Row, c.Entry), c.Level) << c.Row.toStdString() << " " << c.Entry;
  }
}

TEST(RftLevels, CompensationTextsAndBarPositions) {
  for (const auto& [n, text] : std::vector<std::pair<int, QString>>{{3, "+3"}, {1, "+1"}, {0, "0"}, {-2, "-2"}, {13, "+13"}})
    EXPECT_EQ(FormatComp(n), text);
  EXPECT_EQ(RftBarLeft(10575, 10, 1, 255), 491);
  EXPECT_EQ(RftBarLeft(10575, 10, 10, 255), 9829);
  EXPECT_EQ(RftBarLeft(10575, 0, 1, 255), 0);
}

}  // namespace
