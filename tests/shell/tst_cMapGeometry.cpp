// The map's coordinate model: zoom about the pointer within its bounds, panning,
// the drop mapping, the hawk-eye, icon sides and the selected icon's growth.
#include "MapIconZoom.h"
#include "cCrtInfo.h"
#include "cMapGeometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class MapGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    crt.CoordLeft = 0;
    crt.CoordTop = 0;
    crt.CrtMapScale = 1.0;
    g.View = QSizeF(9000, 6000);
    g.Picture = QSizeF(12000, 9000);
  }
  cCrtInfo crt;
  cMapGeometry g{crt};
};

TEST_F(MapGeometry, PageUpAndPageDownStopAtTheBounds) {
  const double step = cMapGeometry::kScaleStep;
  for (int i = 1; i <= 16; ++i) EXPECT_TRUE(g.SetMapScale(crt.CrtMapScale * step)) << i;
  EXPECT_NEAR(crt.CrtMapScale, std::pow(1.2, 16), 1e-9);
  EXPECT_NEAR(crt.CrtMapScale, 18.49, 0.01);
  EXPECT_FALSE(g.SetMapScale(crt.CrtMapScale * step));  // 22.19
  EXPECT_NEAR(crt.CrtMapScale, 18.49, 0.01);

  struct Case {
    double from, to;
    bool accepted;
  } cases[] = {{1.0, 20, true}, {1.0, 0.1, true}, {0.1, 0.1 / 1.2, false}, {1.0, 20.0001, false},
               {1.0, 0.0999, false}, {1.0, 0, false}, {1.0, -2, false}, {1.0, NAN, false}};
  for (const Case& c : cases) {
    crt.CrtMapScale = c.from;
    crt.CoordLeft = 30;
    EXPECT_EQ(g.SetMapScale(c.to), c.accepted) << c.from << " -> " << c.to;
    EXPECT_EQ(crt.CrtMapScale, c.accepted ? c.to : c.from);
    if (!c.accepted) {
      EXPECT_EQ(crt.CoordLeft, 30) << "a refused zoom moves nothing";
    }
  }
}

TEST_F(MapGeometry, ThePointUnderThePointerStaysPut) {
  struct Case {
    double left, top, scale, to;
    QPointF pointer;
  } cases[] = {{0, 0, 1.0, 1.2, {3000, 1500}},      {500, -200, 2.0, 2.0 / 1.2, {0, 0}},
               {100, 50, 0.5, 20, {8999, 5999}},    {-4000, 700, 18.49, 0.1, {4500, 3000}},
               {0, 0, 1.0, 0.1, {15, 15}}};
  for (const Case& c : cases) {
    crt.CoordLeft = c.left;
    crt.CoordTop = c.top;
    crt.CrtMapScale = c.scale;
    g.SetAnchor(c.pointer);
    const QPointF under = g.ToPicture(c.pointer);
    ASSERT_TRUE(g.SetMapScale(c.to));
    const QPointF after = g.ToView(under);
    EXPECT_NEAR(after.x(), c.pointer.x(), 1e-6) << c.scale << " -> " << c.to;
    EXPECT_NEAR(after.y(), c.pointer.y(), 1e-6) << c.scale << " -> " << c.to;
  }
}

TEST_F(MapGeometry, TheTreesPointerWritesDoNotMoveTheZoomAnchor) {
  g.SetAnchor(QPointF(3000, 1500));
  EXPECT_EQ(crt.CoordXMove, 3000);
  const QPointF under = g.ToPicture(QPointF(3000, 1500));
  // The tree records its own pointer in the shared fields meanwhile.
  crt.CoordXMove = 45;
  crt.CoordYMove = 9000;
  ASSERT_TRUE(g.SetMapScale(2.0));
  EXPECT_NEAR(g.ToView(under).x(), 3000, 1e-6);
  EXPECT_NEAR(g.ToView(under).y(), 1500, 1e-6);
}

TEST_F(MapGeometry, ADragPansOnlyFromOneHundredTwips) {
  struct Case {
    QPointF down, up;
    bool pans;
  } cases[] = {
      {{1000, 1000}, {1000 + cMapGeometry::PixelsToTwips(6), 1000 + cMapGeometry::PixelsToTwips(6)}, false},
      {{1000, 1000}, {1000 + cMapGeometry::PixelsToTwips(7), 1000}, true},
      {{1000, 1000}, {1000, 1000 - cMapGeometry::PixelsToTwips(7)}, true},
      {{1000, 1000}, {1099, 901}, false},
      {{1000, 1000}, {1100, 1000}, true},
      {{1000, 1000}, {1000, 900}, true},
  };
  for (const Case& c : cases) {
    crt.CoordLeft = 200;
    crt.CoordTop = 100;
    crt.CrtMapScale = 2.0;
    EXPECT_EQ(g.Pan(c.down, c.up), c.pans) << c.up.x() << "," << c.up.y();
    if (c.pans) {
      EXPECT_DOUBLE_EQ(crt.CoordLeft, 200 + (c.down.x() - c.up.x()) / 2);
      EXPECT_DOUBLE_EQ(crt.CoordTop, 100 + (c.down.y() - c.up.y()) / 2);
    } else {
      EXPECT_EQ(crt.CoordLeft, 200);
      EXPECT_EQ(crt.CoordTop, 100);
    }
  }
  // The origin is not clamped: the view may leave the picture.
  crt.CoordLeft = 0;
  crt.CrtMapScale = 1;
  EXPECT_TRUE(g.Pan({0, 0}, {5000, 0}));
  EXPECT_EQ(crt.CoordLeft, -5000);
}

TEST_F(MapGeometry, ViewAndPictureCoordinates) {
  crt.CoordLeft = 100;
  crt.CoordTop = 50;
  crt.CrtMapScale = 2.0;
  EXPECT_EQ(g.ToPicture(QPointF(600, 300)), QPointF(400, 200));
  EXPECT_EQ(g.ToView(QPointF(400, 200)), QPointF(600, 300));
  EXPECT_EQ(cMapGeometry::PixelsToTwips(QPointF(40, 20)), QPointF(600, 300));
  EXPECT_EQ(cMapGeometry::TwipsToPixels(QPointF(600, 300)), QPointF(40, 20));
}

TEST_F(MapGeometry, FittedScaleStaysWithinTheBounds) {
  struct Case {
    double picture, view, fit;
  } cases[] = {{12000, 9000, 0.75}, {12000, 12000, 1.0}, {1'000'000, 9000, 0.1}, {100, 9000, 20}};
  for (const Case& c : cases) {
    g.Picture = QSizeF(c.picture, c.picture);
    g.View = QSizeF(c.view, 6000);
    EXPECT_DOUBLE_EQ(g.FitScale(), c.fit) << c.picture;
    crt.CrtMapScale = g.FitScale();
    // Both keys still work after a fit at either bound.
    EXPECT_TRUE(g.SetMapScale(crt.CrtMapScale * 1.2) || g.SetMapScale(crt.CrtMapScale / 1.2)) << c.picture;
  }
}

TEST_F(MapGeometry, HawkEyeFrameClickAndHover) {
  g.HawkWidth = 2400;  // k = 12000 / 2400 = 5
  EXPECT_DOUBLE_EQ(g.HawkRatio(), 5);
  EXPECT_DOUBLE_EQ(g.HawkHeight(), 1800);
  crt.CoordLeft = 1000;
  crt.CoordTop = 500;
  crt.CrtMapScale = 2.0;
  EXPECT_EQ(g.HawkFrame(), QRectF(200, 100, 900, 600));
  EXPECT_EQ(g.HawkPoint(QPointF(6000, 4500)), QPointF(1200, 900));
  // Hovering at hawk (1200, 900) = picture (6000, 4500): the anchor goes to its view point.
  g.HawkHover(QPointF(1200, 900));
  EXPECT_EQ(g.Anchor(), g.ToView(QPointF(6000, 4500)));
  // A click centres the frame on the clicked point.
  g.HawkClick(QPointF(1200, 900));
  EXPECT_EQ(g.HawkFrame().center(), QPointF(1200, 900));
  EXPECT_EQ(crt.CoordLeft, (1200 - 450) * 5.0);
}

TEST(MapIcons, SidesAndGrowth) {
  struct Side {
    double scale, side;
  } sides[] = {{0.1, 24}, {0.2, 48}, {1.0, 240}, {1.5, 360}, {2.0, 480}, {5.0, 480}, {20, 480}};
  for (const Side& s : sides) EXPECT_NEAR(cMapGeometry::IconSide(s.scale), s.side, 1e-9) << s.scale;

  struct Step {
    qint16 step;
    float size;
  } steps[] = {{0, 240}, {1, 480}, {5, 1440}, {10, 2640}, {11, 240}};
  for (const Step& s : steps) EXPECT_EQ(MapIconZoomSize(s.step), s.size) << s.step;

  const QRectF icon(880, 880, 240, 240);
  struct Zoom {
    float size;
    double scale;
    double side;
  } zooms[] = {{2640, 1.0, 480}, {480, 0.2, 96}, {240, 1.0, 240}, {240, 0.2, 48}, {2640, 0.1, 264}};
  for (const Zoom& z : zooms) {
    const QRectF r = ZoomMapIcon(icon, z.size, z.scale);
    EXPECT_NEAR(r.width(), z.side, 1e-9) << z.size << "@" << z.scale;
    EXPECT_EQ(r.width(), r.height());
    EXPECT_EQ(r.center(), icon.center()) << "the icon keeps its centre";
  }
}

}  // namespace
