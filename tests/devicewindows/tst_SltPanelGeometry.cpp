// The gauge's arithmetic: slopes and pointer places on the five zones, thresholds that
// are equal or out of order, the number texts by scale and the button colours.
#include "SltPanelGeometry.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

using namespace SltPanelGeometry;

namespace {
const Thresholds kDesign{10, 20, 30, 40};
}

TEST(SltPanelGeometry, SlopesOfTheDesignMarks) {
  const Slopes s = SlopesOf(kDesign);
  ASSERT_TRUE(s.Outer && s.Band && s.Normal);
  EXPECT_DOUBLE_EQ(*s.Outer, 33);
  EXPECT_DOUBLE_EQ(*s.Band, 48);
  EXPECT_DOUBLE_EQ(*s.Normal, 102);
}

TEST(SltPanelGeometry, PointerOnEachZone) {
  const struct {
    double value, x;
  } cases[] = {
      {25, 1650}, {15, 900}, {0, 330}, {-30, 60}, {1e6, 3315},
      {20, 1140}, {30, 2160},  // exactly LO or HI: the normal zone's ends
      {10, 660}, {40, 2640}, {35, 2400}, {45, 2805},
      {-1e9, 60}, {std::numeric_limits<double>::infinity(), 3315},
  };
  for (const auto& c : cases) EXPECT_NEAR(PointerX(c.value, kDesign, 2880), c.x, 1e-9) << c.value;
}

TEST(SltPanelGeometry, EqualOrDisorderedThresholdsKeepThePointerOnTheBar) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    Thresholds t;
    double value, x;
  } cases[] = {
      // No thresholds stored: all four 0.
      {"all zero, at them", {0, 0, 0, 0}, 0, 2160},
      {"all zero, below", {0, 0, 0, 0}, -5, 360},
      {"all zero, above", {0, 0, 0, 0}, 25, 2977.5},
      {"LO equals HI", {10, 20, 20, 40}, 20, 2160},
      {"LO equals HI, band", {10, 20, 20, 40}, 15, 1140 - 5 * 32.0},
      {"bands empty", {20, 20, 30, 30}, 25, 1650},
      {"bands empty, below", {20, 20, 30, 30}, 15, 660 - 5 * 99.0},
      // Reversed: no span has a slope; below LOLO or above HIHI is all that holds.
      {"reversed", {40, 30, 20, 10}, 25, 360},
      {"reversed, high", {40, 30, 20, 10}, 50, 2977.5},
      {"no number", {10, 20, 30, 40}, nan, 2880},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double x = PointerX(c.value, c.t, 2880);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_GE(x, kLeftEnd);
    EXPECT_LE(x, kRightEnd);
    EXPECT_NEAR(x, c.x, 1e-9);
  }
  const Slopes zero = SlopesOf({0, 0, 0, 0});
  EXPECT_FALSE(zero.Outer || zero.Band || zero.Normal);
}

TEST(SltPanelGeometry, FormatValueByScale) {
  const struct {
    double x;
    float scale;
    const char* text;
  } cases[] = {
      {4.2, 0.1f, "4.2"},    {5, 0.1f, "5.0"},       {-0.04, 0.1f, "-0.0"}, {3.14159, 0.01f, "3.14"},
      {5, 0.01f, "5.00"},    {5, 1, "5"},            {4.25, 1, "4.25"},     {0.1, 1, "0.1"},
      {-12.5, 0.5f, "-12.5"}, {1234567, 1, "1234567"}, {1e6, 1, "1000000"},  {-0.0, 1, "0"},
      {1.0 / 3, 0.001f, "0.3333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatValue(c.x, c.scale), QString::fromLatin1(c.text)) << c.x << " " << c.scale;
}

TEST(SltPanelGeometry, StateButtonColours) {
  const struct {
    qint16 state;
    quint32 colour;
  } cases[] = {{1, 0x00FF00}, {2, 0x0000FF}, {5, 0x0000FF}, {3, 0x00FFFF}, {4, 0x00FFFF},
               {0, 0x000000}, {6, 0x000000}, {7, 0x000000}, {-1, 0x000000}};
  for (const auto& c : cases) EXPECT_EQ(StateButtonColour(c.state), c.colour) << c.state;
}
