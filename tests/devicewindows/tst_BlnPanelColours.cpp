// The lamp's colour table and how a written value becomes its 16-bit state.
#include "BlnPanelColours.h"

#include <limits>
#include <gtest/gtest.h>

using namespace BlnPanelColours;

TEST(BlnPanelColours, LampsByLevelAndState) {
  const struct {
    qint16 enable, value;
    std::optional<quint32> lamp2;
    quint32 lamp1;
  } cases[] = {
      {1, 2, 0xFFFFFF, 0x008000}, {1, 1, 0x404040, 0x00FF00},
      {2, 2, 0x0000FF, 0x008000}, {2, 1, 0x000080, 0x00FF00},
      {3, 2, 0x00FFFF, 0x008000}, {3, 1, 0x008080, 0x00FF00},
      {2, 0, 0x0000FF, 0x008000},  // 0 is a state other than 1
      {0, 2, std::nullopt, 0x008000}, {4, 1, std::nullopt, 0x00FF00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "enable " << c.enable << " value " << c.value);
    EXPECT_EQ(Lamp2(c.enable, c.value), c.lamp2);
    EXPECT_EQ(Lamp1(c.value), c.lamp1);
  }
}

TEST(BlnPanelColours, ButtonByDiscreteState) {
  EXPECT_EQ(Button(1), 0x00FF00u);
  EXPECT_EQ(Button(6), 0x0000FFu);
  EXPECT_EQ(Button(7), 0x00FFFFu);
  for (qint16 other : {0, 2, 3, 5, 8}) EXPECT_EQ(Button(other), std::nullopt) << other;
}

TEST(BlnPanelColours, ValuesRoundHalvesToEven) {
  const struct {
    double in;
    std::optional<qint16> out;
  } cases[] = {
      {1.5, 2}, {2.5, 2}, {0.5, 0}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {1, 1},
      {32767.4, 32767}, {-32768.4, -32768}, {32767.5, std::nullopt}, {-32769, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ToInt16(c.in), c.out) << c.in;
}
