// The trend model both trend windows draw: the running average, the scale that puts
// the thresholds on their lines, the history cursor, and the real-time sweep.
#include "TrendModel.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

TEST(TrendModel, RoundHalfEven) {
  const struct {
    double in;
    qint32 out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2}, {2.6, 3}, {-0.5, 0}, {1620, 1620}, {1619.5, 1620}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(TrendModel, RunningAverage) {
  // n, value, expected average after it.
  TrendModel m(TrendModel::HistoryLayout());
  const float v1 = 30, v2 = 60;
  EXPECT_FLOAT_EQ(m.RunningAverage(1, v1), v1);
  EXPECT_FLOAT_EQ(m.RunningAverage(2, v2), (2 * v1 + v2) / 3);
  // A restart at sample 1 forgets what came before.
  EXPECT_FLOAT_EQ(m.RunningAverage(1, 5), 5);

  // From the 20th sample on each value enters with weight 1/21.
  TrendModel w(TrendModel::HistoryLayout());
  double a = 0;
  for (int n = 1; n <= 25; ++n) {
    const float v = static_cast<float>(n * 3);
    const float got = w.RunningAverage(n, v);
    if (n == 1) a = v;
    const int weight = n < 20 ? n : 20;
    a = (weight * a + v) / (weight + 1);
    EXPECT_NEAR(got, a, 1e-4) << n;
  }
  TrendModel x(TrendModel::HistoryLayout());
  for (int n = 1; n < 20; ++n) x.RunningAverage(n, 0);
  EXPECT_NEAR(x.RunningAverage(20, 21), 1.0, 1e-6);
}

TEST(TrendModel, ConstantSamplesGiveOneCurve) {
  TrendModel m(TrendModel::HistoryLayout());
  ASSERT_TRUE(m.SetupScale(60, -10));
  for (int i = 0; i < 40; ++i) m.AddSample(12.5, "12.5");
  for (int n = 2; n <= 40; ++n) {
    EXPECT_DOUBLE_EQ(m.Smoothed()[n].ToValue, m.Raw()[n].ToValue) << n;
    EXPECT_DOUBLE_EQ(m.Smoothed()[n].FromValue, m.Raw()[n].FromValue) << n;
  }
}

TEST(TrendModel, ScalePutsTheThresholdsOnTheirLines) {
  const struct {
    float hihi, lolo;
  } cases[] = {{60, -10}, {50, 20}, {3.5f, 1.25f}, {-5, -30}, {1000, 0}, {0.2f, 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hihi << " " << c.lolo);
    TrendModel m(TrendModel::HistoryLayout());
    ASSERT_TRUE(m.SetupScale(c.hihi, c.lolo));
    EXPECT_EQ(m.Kind(), TrendModel::ScaleKind::Thresholds);
    EXPECT_NEAR(m.YOf(c.hihi), 300, 1);
    EXPECT_NEAR(m.YOf(c.lolo), 2940, 1);
    EXPECT_NEAR(m.LimitY(TrendModel::kMeanLine), 1620, 1);
    EXPECT_TRUE(m.LimitAt(TrendModel::kMeanLine).Shown);
    // Both curves start on the mean line at the origin.
    m.AddSample(c.hihi, "h");
    EXPECT_DOUBLE_EQ(m.Raw()[1].FromX, TrendModel::kOriginX);
    EXPECT_NEAR(m.YOf(m.Raw()[1].FromValue), 1620, 1);
    EXPECT_NEAR(m.YOf(m.Raw()[1].ToValue), 300, 1);
  }
  // The offset is whole, rounded halves to even: mean 0.25 with scale -2640 / 0.5.
  TrendModel h(TrendModel::HistoryLayout());
  ASSERT_TRUE(h.SetupScale(0.5f, 0));
  EXPECT_FLOAT_EQ(h.Scale(), -5280);
  EXPECT_EQ(h.Offset(), 1620 + 1320);
  EXPECT_EQ(h.LimitAt(TrendModel::kMeanLine).Text, "0.25");
}

TEST(TrendModel, EqualOrMissingThresholdsLeaveTheScaleToTheSamples) {
  TrendModel m(TrendModel::HistoryLayout());
  EXPECT_FALSE(m.SetupScale(40, 40));
  EXPECT_FALSE(m.SetupScale(NAN, 3));
  EXPECT_EQ(m.Kind(), TrendModel::ScaleKind::None);
  EXPECT_EQ(m.Scale(), 0);

  m.UseAutomaticScale(10, 30);
  EXPECT_EQ(m.Kind(), TrendModel::ScaleKind::Automatic);
  EXPECT_NEAR(m.YOf(30), 300, 1);
  EXPECT_NEAR(m.YOf(10), 2940, 1);
  // A later sample outside the range widens it; nothing runs off the chart.
  m.AddSample(50, "50");
  EXPECT_NEAR(m.YOf(50), 300, 1);
  EXPECT_NEAR(m.YOf(10), 2940, 1);
  // One value alone still has a range.
  TrendModel one(TrendModel::HistoryLayout());
  one.UseAutomaticScale(7, 7);
  EXPECT_TRUE(std::isfinite(one.Scale()));
  EXPECT_NEAR(one.YOf(7), 1620, 1);
}

TEST(TrendModel, HistorySamplesRunRightByFiftyTwips) {
  TrendModel m(TrendModel::HistoryLayout());
  ASSERT_TRUE(m.SetupScale(60, -10));
  for (int i = 1; i <= 200; ++i) m.AddSample(i % 50, QString::number(i % 50), "t");
  EXPECT_EQ(m.SampleNumber(), 200);
  EXPECT_DOUBLE_EQ(m.Raw()[200].ToX, 480 + 50 * 200);
  EXPECT_DOUBLE_EQ(m.Raw()[200].FromX, 480 + 50 * 199);
  // Past the surface: the chart is wider than it, for scrolling.
  EXPECT_GT(m.ContentWidth(), 480 + 50 * 200);
}

TEST(TrendModel, CursorWraps) {
  // Keys from a starting cursor on three samples.
  const struct {
    int start;
    TrendModel::CursorKey key;
    int end;
  } cases[] = {
      {0, TrendModel::CursorKey::Left, 3},  {1, TrendModel::CursorKey::Left, 3},  {2, TrendModel::CursorKey::Left, 1},
      {3, TrendModel::CursorKey::Right, 1}, {0, TrendModel::CursorKey::Right, 1}, {1, TrendModel::CursorKey::Right, 2},
      {2, TrendModel::CursorKey::Other, 2},
  };
  for (const auto& c : cases) {
    TrendModel m(TrendModel::HistoryLayout());
    for (int i = 0; i < 3; ++i) m.AddSample(i, QString::number(i), "t");
    while (m.Cursor() != c.start) m.MoveCursor(TrendModel::CursorKey::Right);
    EXPECT_TRUE(m.MoveCursor(c.key));
    EXPECT_EQ(m.Cursor(), c.end) << c.start;
    EXPECT_DOUBLE_EQ(m.CursorX(), 480 + 50 * c.end);
  }
  TrendModel empty(TrendModel::HistoryLayout());
  EXPECT_FALSE(empty.MoveCursor(TrendModel::CursorKey::Left));
  EXPECT_FALSE(empty.MoveCursor(TrendModel::CursorKey::Right));
  EXPECT_EQ(empty.Cursor(), 0);
}

TEST(TrendModel, SweepStartsAgainAtTheLeftEdge) {
  TrendModel m(TrendModel::RealTimeLayout());
  ASSERT_TRUE(m.SetupScale(60, -10));
  for (int i = 1; i <= 349; ++i) m.AddSample(i % 7, "v");
  // Sample 349 is the last of the sweep, at 480 + 24 x 349.
  EXPECT_EQ(m.SampleNumber(), 349);
  EXPECT_DOUBLE_EQ(m.LastRawX(), 480 + 24 * 349);
  const double lastValue = 349 % 7;
  // The next answer starts the sweep again: sample 1, from the origin at the last y.
  m.AddSample(42, "42");
  EXPECT_EQ(m.SampleNumber(), 1);
  EXPECT_EQ(m.SamplesSeen(), 350);
  EXPECT_DOUBLE_EQ(m.Raw()[1].FromX, 480);
  EXPECT_DOUBLE_EQ(m.Raw()[1].FromValue, lastValue);
  EXPECT_DOUBLE_EQ(m.Raw()[1].ToX, 504);
  EXPECT_DOUBLE_EQ(m.Raw()[1].ToValue, 42);
  // The average restarts with the sweep.
  EXPECT_DOUBLE_EQ(m.Smoothed()[1].ToValue, 42);
  // Segments of the previous sweep to the right are still there until overwritten.
  EXPECT_TRUE(m.Raw()[349].Visible);
  EXPECT_DOUBLE_EQ(m.Raw()[2].ToX, 480 + 48);
  m.AddSample(43, "43");
  EXPECT_DOUBLE_EQ(m.Raw()[2].ToValue, 43);
  EXPECT_EQ(m.Raw().size(), 350u);
}

}  // namespace
