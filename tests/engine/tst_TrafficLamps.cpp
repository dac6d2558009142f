// The lamps of the engine's counters: lit full by a count, fading a step a tick to a
// glow they keep, in the colours of their kinds.
#include "TrafficLamps.h"

#include <gtest/gtest.h>

namespace {

TEST(TrafficLamps, ACountShowsFullThenFadesToTheGlow) {
  TrafficLamps lamps;
  lamps.Light(4);
  lamps.Light(4);
  lamps.Light(4);  // three sends between two ticks light the lamp once
  const int expected[] = {252, 189, 126, 126};
  for (int v : expected) {
    lamps.tmrState_Timer();
    EXPECT_EQ(lamps.Colour(4), (LampColour{0, v, 0}));
  }
}

TEST(TrafficLamps, ALampNeverLitIsBlackOnceThenGlows) {
  TrafficLamps lamps;
  lamps.tmrState_Timer();
  EXPECT_EQ(lamps.Colour(3), (LampColour{0, 0, 0}));
  lamps.tmrState_Timer();
  EXPECT_EQ(lamps.Colour(3), (LampColour{126, 0, 0}));
}

TEST(TrafficLamps, EachKindHasItsColourAndKindFiveHasNoLamp) {
  const struct {
    qint16 Kind;
    LampColour Full;
    const char* Name;
  } cases[] = {{0, {0, 252, 0}, "shpReceive"},      {1, {252, 252, 252}, "shpErrSNMP"},
               {2, {252, 0, 0}, "shpErrReceive"},   {3, {252, 0, 0}, "shpTimeOut"},
               {4, {0, 252, 0}, "shpSend"},         {6, {252, 252, 0}, "shpRetry"},
               {7, {252, 252, 0}, "shpTrap"}};
  for (const auto& c : cases) {
    TrafficLamps lamps;
    lamps.Light(c.Kind);
    lamps.tmrState_Timer();
    EXPECT_EQ(lamps.Colour(c.Kind), c.Full) << c.Kind;
    EXPECT_EQ(TrafficLamps::LampName(c.Kind), QLatin1String(c.Name));
  }
  TrafficLamps lamps;
  lamps.Light(5);
  lamps.Light(-1);
  lamps.Light(8);
  EXPECT_EQ(lamps.Level(5), 0);
  EXPECT_TRUE(TrafficLamps::LampName(5).isEmpty());
}

TEST(TrafficLamps, FadeLedColorLowersTheLevelToTwo) {
  qint16 level = 4;
  EXPECT_EQ(TrafficLamps::FadeLedColor(level, 1, 0, 1), (LampColour{252, 0, 252}));
  EXPECT_EQ(level, 3);
  level = 1;
  EXPECT_EQ(TrafficLamps::FadeLedColor(level, 1, 1, 1), (LampColour{63, 63, 63}));
  EXPECT_EQ(level, 2);
}

}  // namespace
