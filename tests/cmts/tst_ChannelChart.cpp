// The channel level chart's arithmetic: the level axis, the two conversions each way,
// the reference line, the marker's place and the texts.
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

TEST(ChannelChart, Texts) {
  EXPECT_EQ(MarkLabel(11000, 1025), (QStringList{"110.0MHz", "102.5dBuV"}));
  EXPECT_EQ(MarkLabel(5525, -55), (QStringList{"55.3MHz", "-5.5dBuV"}));
  EXPECT_EQ(MarkLabel(50, 5), (QStringList{".5MHz", ".5dBuV"}));
  EXPECT_EQ(FormatTenths(-0.5), "-.5");
  EXPECT_EQ(FormatTenths(0), ".0");
}

}  // namespace
