// Colour values in &H00BBGGRR form and lengths in twips.
#include "UiUnits.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(UiUnitsTest, ColoursFromBgrValues) {
  using UiUnits::ColorFromBgr;
  EXPECT_EQ(ColorFromBgr(0x0000FF), QColor(255, 0, 0));  // red in the low byte
  EXPECT_EQ(ColorFromBgr(0xFF0000), QColor(0, 0, 255));
  EXPECT_EQ(ColorFromBgr(0xFF7D7D), QColor(125, 125, 255));
  EXPECT_EQ(ColorFromBgr(0), QColor(0, 0, 0));
  EXPECT_EQ(UiUnits::BgrFromColor(QColor(125, 125, 255)), 0xFF7D7Du);
  // A system colour comes from the palette.
  EXPECT_EQ(ColorFromBgr(0x8000000F), QApplication::palette().color(QPalette::Active, QPalette::Button));
  EXPECT_EQ(ColorFromBgr(0x80000005), QApplication::palette().color(QPalette::Active, QPalette::Base));
}

TEST(UiUnitsTest, TwipsAndPixels) {
  const std::pair<double, int> cases[] = {{0, 0}, {15, 1}, {7, 0}, {8, 1}, {90, 6}, {420, 28}, {1000, 67}, {6000, 400}, {-15, -1}};
  for (const auto& [twips, pixels] : cases) EXPECT_EQ(UiUnits::TwipsToPixels(twips), pixels) << twips;
  EXPECT_EQ(UiUnits::PixelsToTwips(28), 420);
}

}  // namespace
