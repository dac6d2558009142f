// The meter panel's layout rule: columns by viewport width, instruments placed row by
// row, and the canvas that holds them.
#include "PanelLayout.h"

#include <gtest/gtest.h>

using namespace PanelLayout;

TEST(PanelLayout, ColumnsFollowTheViewportWidth) {
  const struct {
    int width, columns;
  } cases[] = {
      {0, 2}, {-500, 2}, {8000, 2}, {8489, 2}, {8490, 2}, {11934, 2}, {11935, 3}, {12795, 3},
      {16179, 3}, {16180, 4}, {18000, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnCount(c.width), c.columns) << c.width;
}

TEST(PanelLayout, ThreeLampsAndThreeGaugesInTwoColumns) {
  // Lamps are placed first, then gauges: L1 L2 / L3 G1 / G2 G3.
  const int columns = ColumnCount(8000);
  ASSERT_EQ(columns, 2);
  const struct {
    const char* name;
    Cell cell;
    QPoint place;
  } expected[] = {
      {"L1", {1, 1}, {100, 100}},   {"L2", {2, 1}, {4345, 100}},  {"L3", {1, 2}, {100, 1355}},
      {"G1", {2, 2}, {4345, 1355}}, {"G2", {1, 3}, {100, 2610}},  {"G3", {2, 3}, {4345, 2610}},
  };
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(expected[n].name);
    EXPECT_EQ(CellOf(n, columns), expected[n].cell);
    EXPECT_EQ(PlaceOf(CellOf(n, columns)), expected[n].place);
  }
  // Neighbours keep a gap: 600 twips across, 370 down.
  EXPECT_EQ(PlaceOf({2, 1}).x() - (PlaceOf({1, 1}).x() + kInstrumentWidth), 600);
  EXPECT_EQ(PlaceOf({1, 2}).y() - (PlaceOf({1, 1}).y() + kInstrumentHeight), 370);
}

TEST(PanelLayout, TheCanvasHoldsTheLastRow) {
  EXPECT_EQ(CanvasHeight(0, 2), 0);
  EXPECT_EQ(CanvasHeight(1, 2), 100 + 885 + 100);
  EXPECT_EQ(CanvasHeight(6, 2), 2610 + 885 + 100);
  EXPECT_EQ(CanvasHeight(6, 3), 1355 + 885 + 100);
  EXPECT_EQ(CanvasHeight(7, 3), 2610 + 885 + 100);
  // A column count of 0 never divides by zero.
  EXPECT_EQ(CellOf(3, 0), (Cell{1, 4}));
}
