// Where the preview puts the page: the scroll bars and the corner button at each zoom,
// the fitted page, and scrolling.
#include "PreviewGeometry.h"

#include <gtest/gtest.h>

namespace {

const PaperTwips kA4 = MeasurePaper(1, 0);

TEST(PreviewGeometry, BarsAppearExactlyWhenThePageAndItsBorderDoNotFit) {
  struct Case {
    int zoom;
    double W, H;
    bool vertical, horizontal;
  };
  // 100%: 11,906 + 720 + 255 = 12,881 wide; 25%: 3,952 x 5,185.
  for (const Case& c : {Case{100, 12870, 30000, false, true}, Case{100, 12885, 30000, false, false},
                        Case{100, 12885, 17000, true, false}, Case{25, 3952, 5185, false, false},
                        Case{25, 3945, 5185, false, true}, Case{25, 3952, 5175, true, false}}) {
    PreviewPlace p;
    PreviewGeometry::Arrange(p, c.W, c.H, kA4, c.zoom, true);
    EXPECT_EQ(p.Vertical.Visible, c.vertical) << c.zoom << " " << c.W << "x" << c.H;
    EXPECT_EQ(p.Horizontal.Visible, c.horizontal) << c.zoom << " " << c.W << "x" << c.H;
    EXPECT_EQ(p.Corner, c.vertical || c.horizontal);
    EXPECT_EQ(p.Left, 360);
    EXPECT_EQ(p.Top, 360);
    EXPECT_NEAR(p.Width, kA4.Width * c.zoom / 100, 1e-9);
  }
}

TEST(PreviewGeometry, ScrollingMovesThePageByTheBarsUnit) {
  PreviewPlace p;
  PreviewGeometry::Arrange(p, 6000, 6000, kA4, 100, true);
  ASSERT_TRUE(p.Vertical.Visible && p.Horizontal.Visible);
  const double need = kA4.Height + 975;
  EXPECT_NEAR(p.Vertical.Unit, (need - 6000) / 32767, 1e-9);
  EXPECT_EQ(p.Vertical.SingleStep, std::lround(360 / p.Vertical.Unit));
  EXPECT_EQ(p.Vertical.PageStep, std::lround(6000 / need * 32767));
  EXPECT_EQ(p.Vertical.Length, 6000 - 255);
  EXPECT_EQ(p.Vertical.Left, 6000 - 255);
  PreviewGeometry::ScrollTo(p, true, 32767);
  EXPECT_NEAR(p.Top, 360 - (need - 6000), 1e-6);
  // A new zoom starts at the top again.
  PreviewGeometry::Arrange(p, 6000, 6000, kA4, 50, true);
  EXPECT_EQ(p.Vertical.Value, 0);
  EXPECT_EQ(p.Top, 360);
}

TEST(PreviewGeometry, FitPlacesThePageInsideABorderAndLeavesItBelow1720) {
  PreviewPlace p;
  PreviewGeometry::Arrange(p, 10000, 8000, kA4, 0, true);
  EXPECT_FALSE(p.Vertical.Visible || p.Horizontal.Visible || p.Corner);
  EXPECT_EQ(p.Left, 360);
  EXPECT_EQ(p.Top, 360);
  EXPECT_NEAR(p.Height, 8000 - 720, 1e-9);
  EXPECT_NEAR(p.Width, (8000 - 720) * kA4.Width / kA4.Height, 1e-9);
  // Wide paper in a tall window: the width decides.
  const PaperTwips landscape = MeasurePaper(1, 1);
  PreviewGeometry::Arrange(p, 8000, 10000, landscape, 0, true);
  EXPECT_NEAR(p.Width, 8000 - 720, 1e-9);
  const PreviewPlace before = p;
  for (const auto& [w, h] : {std::pair{1719.0, 9000.0}, std::pair{9000.0, 1700.0}}) {
    PreviewGeometry::Arrange(p, w, h, landscape, 0, true);
    EXPECT_EQ(p.Width, before.Width);
    EXPECT_EQ(p.Height, before.Height);
  }
}

}  // namespace
