// The channel level chart's arithmetic: the level axis, the two conversions each way,
// the reference line, the marker's place, the texts and where the texts stand.
#include "ChannelChart.h"
#include "cRfChannelS.h"

#include <gtest/gtest.h>

using namespace ChannelChart;

namespace {

std::shared_ptr<cRfChannel> Channel(qint32 f, qint32 l) {
  auto c = std::make_shared<cRfChannel>();
  c->Frequency = f;
  c->RfLevel = l;
  return c;
}

TEST(ChannelChart, LevelAxisInWholeTenDbSteps) {
  struct Case {
    qint32 Min, Max, Bottom, Top;
  };
  for (const Case& c : {Case{653, 987, 300, 1100}, Case{1000, 1000, 700, 1200}, Case{-55, 800, -300, 1000},
                        Case{-255, -255, -500, 0}, Case{0, 0, -300, 200}}) {
    const LevelRange r = LevelRangeOf(c.Min, c.Max);
    EXPECT_EQ(r.Bottom, c.Bottom) << c.Min;
    EXPECT_EQ(r.Top, c.Top) << c.Max;
  }
}

TEST(ChannelChart, FrequencyAndLevelConversions) {
  Geometry g{10000, 5000, {300, 1100}};
  EXPECT_EQ(g.FrequencyToX(8000), 1000);
  EXPECT_EQ(g.FrequencyToX(88000), 9000);
  EXPECT_EQ(g.FrequencyToX(18000), 2000);
  EXPECT_EQ(g.XToFrequency(1000), 8000);
  EXPECT_EQ(g.XToFrequency(9000), 88000);
  EXPECT_EQ(g.LevelToY(300), 4500);
  EXPECT_EQ(g.LevelToY(1100), 500);
  EXPECT_EQ(g.YToLevel(4500), 300);
  EXPECT_EQ(g.YToLevel(2500), 700);
  // Halves go to the even number: 0.1 x 6675 = 667.5.
  Geometry odd{6675, 4515, {300, 1100}};
  EXPECT_EQ(odd.FrequencyToX(8000), 668);
  EXPECT_EQ(odd.Left(), 668);
  EXPECT_EQ(odd.Top(), 452);
}

TEST(ChannelChart, ReferenceLineNeedsTwoFrequenciesAtPositionsTwoAndThree) {
  cRfChannelS list;
  list.Add(Channel(5525, 900));
  list.Add(Channel(10000, 1000));
  EXPECT_FALSE(ReferenceLineOf(list));
  list.Add(Channel(10000, 900));
  EXPECT_FALSE(ReferenceLineOf(list));
  list.Remove(3);
  list.Add(Channel(20000, 900));
  const auto line = ReferenceLineOf(list);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->LevelAt(10000), 1000);
  EXPECT_EQ(line->LevelAt(20000), 900);
  EXPECT_EQ(line->LevelAt(15000), 950);
  EXPECT_EQ(line->LevelAt(8700), 1013);
  EXPECT_EQ(line->LevelAt(86000), 240);
}

TEST(ChannelChart, MarkerStaysBetween87And860MegahertzAndInsideThePlot) {
  Geometry g{10000, 5000, {300, 1100}};
  const ReferenceLine line{10000, 1000, 20000, 900};
  struct Case {
    qint32 X, Y;
    qint32 Frequency, MarkerX, MarkerY;
    const char* FreqText;
    const char* LevelText;
  };
  for (const Case& c : {
           Case{0, 2500, 8700, 1070, 2500, "87MHz", "70.0dBuV"},
           Case{10000, 2500, 86000, 8800, 2500, "860MHz", "70.0dBuV"},
           Case{1300, 0, 11000, 1300, 500, "110MHz", "110.0dBuV"},      // above: the top edge
           Case{1300, 5000, 11000, 1300, 4500, "110MHz", "30.0dBuV"},   // below: the bottom edge
           Case{1300, kOnLine, 11000, 1300, 1050, "110MHz", "99.0dBuV"},  // on the line
       }) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    const Marker m = MarkerAt(g, line, c.X, c.Y);
    EXPECT_EQ(m.Frequency, c.Frequency);
    EXPECT_EQ(m.X, c.MarkerX);
    EXPECT_EQ(m.Y, c.MarkerY);
    EXPECT_EQ(m.FrequencyText, c.FreqText);
    EXPECT_EQ(m.LevelText, c.LevelText);
  }
  // Without a line the marker rests on the bottom edge.
  const Marker bottom = MarkerAt(g, std::nullopt, 0, kOnLine);
  EXPECT_EQ(bottom.X, 1070);
  EXPECT_EQ(bottom.Y, 4500);
}

TEST(ChannelChart, ArrowStepsAreOneMegahertzAndHeldAtTheEnds) {
  Geometry g{10000, 5000, {300, 1100}};
  const ReferenceLine line{10000, 1000, 20000, 900};
  EXPECT_EQ(StepLeft(g, 5000), 4990);
  EXPECT_EQ(StepRight(g, 5000), 5010);
  // Left at 87 MHz and Right at 860 MHz go back to where they were.
  const qint32 low = g.FrequencyToX(kLowFrequency), high = g.FrequencyToX(kHighFrequency);
  EXPECT_EQ(MarkerAt(g, line, StepLeft(g, low), kOnLine).Frequency, kLowFrequency);
  EXPECT_EQ(MarkerAt(g, line, StepRight(g, high), kOnLine).Frequency, kHighFrequency);
  EXPECT_EQ(StepLeft(g, 1000), 9000);
  EXPECT_EQ(StepRight(g, 9000), 1000);
}

// Texts measured as a plain font would: 105 twips a character of the longest line,
// 225 twips a line; the unit caption as a large bold one.
QSize PlainSize(const QString& text) {
  const QStringList lines = text.split('\n');
  qsizetype widest = 0;
  for (const QString& l : lines) widest = std::max(widest, l.size());
  return {static_cast<int>(widest) * 105, static_cast<int>(lines.size()) * 225};
}
const QSize kHzSize(1100, 390);

std::vector<MarkText> MarkTexts(const Geometry& g, std::initializer_list<std::pair<qint32, qint32>> channels) {
  std::vector<MarkText> out;
  for (const auto& [f, l] : channels)
    out.push_back({QPoint(g.FrequencyToX(f), g.LevelToY(l)), MarkLabel(f, l).join('\n')});
  return out;
}

TEST(ChannelChart, LabelsNeitherMeetNorLeaveTheChart) {
  struct Case {
    const char* Name;
    std::initializer_list<std::pair<qint32, qint32>> Channels;
    bool EveryLevelLabel;  // false: a range so wide that its labels would touch
  };
  const std::initializer_list<std::pair<qint32, qint32>> plan = {
      {11000, 1025}, {20000, 987}, {40000, 653}, {60000, 800}, {86000, 700}};
  // Six channels 6 MHz apart at nearly one level, two at one point, one at the lowest
  // level of a wide range and one at each end of the axis.
  const std::initializer_list<std::pair<qint32, qint32>> close = {
      {11000, 900}, {11600, 905}, {12200, 895}, {12800, 900}, {13400, 910}, {14000, 900}};
  const std::initializer_list<std::pair<qint32, qint32>> same = {{50000, 800}, {50000, 800}, {30000, 850}};
  const std::initializer_list<std::pair<qint32, qint32>> ends = {{8000, 1200}, {88000, 10}, {45000, 600}};
  for (const Case& c :
       {Case{"plan", plan, true}, Case{"close", close, true}, Case{"same", same, true}, Case{"ends", ends, false}}) {
    for (const QSize size : {QSize(6675, 4515), QSize(9000, 6000), QSize(12000, 8000)}) {
      SCOPED_TRACE(testing::Message() << c.Name << " " << size.width() << "x" << size.height());
      qint32 low = 100000, high = -100000;
      for (const auto& [f, l] : c.Channels) low = std::min(low, l), high = std::max(high, l);
      const Geometry g{size.width(), size.height(), LevelRangeOf(low, high)};
      const Labels labels = LayOutLabels(g, MarkTexts(g, c.Channels), PlainSize, kHzSize);
      std::vector<std::pair<std::string, QRect>> all;
      for (const Label& l : labels.Levels) all.emplace_back("level " + l.Text.toStdString(), l.Box);
      for (const Label& l : labels.Frequencies) all.emplace_back("frequency " + l.Text.toStdString(), l.Box);
      all.emplace_back("(dBuV)", labels.DbUnit);
      all.emplace_back("(MHz)", labels.HzUnit);
      ASSERT_EQ(labels.Marks.size(), c.Channels.size());  // every channel keeps its label
      for (size_t i = 0; i < labels.Marks.size(); ++i) all.emplace_back("channel " + std::to_string(i + 1), labels.Marks[i]);
      for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(QRect(0, 0, g.Width, g.Height).contains(all[i].second)) << all[i].first;
        for (size_t j = i + 1; j < all.size(); ++j)
          EXPECT_FALSE(all[i].second.intersects(all[j].second)) << all[i].first << " meets " << all[j].first;
      }
      // The level labels stand from the bottom one up (all of them when there is room);
      // of the frequency labels only the one at the corner, which the lowest level label
      // takes, is left out.
      EXPECT_EQ(labels.Levels.front().Text, QString::number(g.Levels.Bottom / 10));
      if (c.EveryLevelLabel) {
        EXPECT_EQ(labels.Levels.size(), g.LevelLines().size());
      }
      ASSERT_EQ(labels.Frequencies.size(), 8u);
      EXPECT_EQ(labels.Frequencies.front().Text, "180");
      EXPECT_EQ(labels.Frequencies.back().Text, "880");
    }
  }
}

TEST(ChannelChart, ChannelLabelStaysBelowItsMarkUnlessThatPlaceIsTaken) {
  const Geometry g{9000, 6000, {300, 1100}};
  // Far apart: each 12 twips below its point, from its mark's left.
  const Labels apart = LayOutLabels(g, MarkTexts(g, {{20000, 900}, {60000, 600}}), PlainSize, kHzSize);
  EXPECT_EQ(apart.Marks[0].topLeft(), QPoint(g.FrequencyToX(20000) - 67, g.LevelToY(900) + 12));
  EXPECT_EQ(apart.Marks[1].topLeft(), QPoint(g.FrequencyToX(60000) - 67, g.LevelToY(600) + 12));
  // A second channel 1 MHz higher goes above its mark, a third on the next free row.
  const Labels close = LayOutLabels(g, MarkTexts(g, {{20000, 900}, {20100, 900}, {20200, 900}}), PlainSize, kHzSize);
  EXPECT_EQ(close.Marks[0].top(), g.LevelToY(900) + 12);
  EXPECT_EQ(close.Marks[1].bottom() + 1, g.LevelToY(900) - 67 - 12);
  EXPECT_GT(close.Marks[2].top(), close.Marks[0].bottom());
}

TEST(ChannelChart, ReadoutsKeepInsideTheChart) {
  const Geometry g{6675, 4515, {300, 1200}};
  const QSize frequency = PlainSize("860MHz"), level = PlainSize("120.0dBuV");  // wider than the right margin
  for (const qint32 f : {kLowFrequency, 11000, 50000, 84000, kHighFrequency}) {
    for (const qint32 y : {0, g.Height / 2, g.Height}) {
      SCOPED_TRACE(testing::Message() << f << "," << y);
      const Marker m = MarkerAt(g, std::nullopt, g.FrequencyToX(f), y);
      const Readouts r = ReadoutsAt(g, m, frequency, level);
      for (const QRect& box : {r.Frequency, r.Level}) EXPECT_TRUE(QRect(0, 0, g.Width, g.Height).contains(box));
      EXPECT_FALSE(r.Frequency.intersects(r.Level));
      // The frequency readout above the plot, beside the marker's line and within the plot.
      EXPECT_EQ(r.Frequency.bottom() + 1, g.Top() - 3);
      EXPECT_TRUE(r.Frequency.left() == m.X || r.Frequency.right() + 1 == m.X);
      EXPECT_GE(r.Frequency.left(), g.Left());
      EXPECT_LE(r.Frequency.right(), g.Right());
      // The level readout on the horizontal line, or just under it when the frequency
      // readout is there.
      EXPECT_TRUE(r.Level.bottom() + 1 == m.Y || r.Level.top() == m.Y + 15);
    }
  }
  // With room right of the plot the readouts stand where they always did.
  const Geometry wide{20000, 6000, {300, 1200}};
  const Marker m = MarkerAt(wide, std::nullopt, wide.FrequencyToX(50000), 3000);
  const Readouts r = ReadoutsAt(wide, m, frequency, level);
  EXPECT_EQ(r.Frequency.topLeft(), QPoint(m.X, wide.Top() - 3 - frequency.height()));
  EXPECT_EQ(r.Level.topLeft(), QPoint(wide.Right() + 3, 3000 - level.height()));
}

TEST(ChannelChart, Texts) {
  EXPECT_EQ(MarkLabel(11000, 1025), (QStringList{"110.0MHz", "102.5dBuV"}));
  EXPECT_EQ(MarkLabel(5525, -55), (QStringList{"55.3MHz", "-5.5dBuV"}));
  EXPECT_EQ(MarkLabel(50, 5), (QStringList{".5MHz", ".5dBuV"}));
  EXPECT_EQ(FormatTenths(-0.5), "-.5");
  EXPECT_EQ(FormatTenths(0), ".0");
}

}  // namespace
