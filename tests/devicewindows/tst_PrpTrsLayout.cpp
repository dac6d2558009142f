// The page arithmetic of the property window: rows, grids and power rows in twips,
// the grid height cap, how the window grows, and the computed channel levels.
#include "PrpTrsLayout.h"

#include <gtest/gtest.h>

using namespace PrpTrsLayout;

TEST(PrpTrsLayout, RowsGridsAndPowerRowsFollowEachOther) {
  EXPECT_EQ(NextRowTop({}), 250);
  EXPECT_EQ(NextRowTop({LastBox::Template, 400}), 400);
  EXPECT_EQ(NextRowTop({LastBox::Loaded, 190}), 520);
  // The box of a row sits 60 above its label: the labels step by 270.
  EXPECT_EQ(BoxTopOfLabel(250), 190);
  EXPECT_EQ(NextRowTop({LastBox::Loaded, BoxTopOfLabel(250)}), 520);

  EXPECT_EQ(NextGridTop({}), 180);
  EXPECT_EQ(NextGridTop({LastGrid::Template, 700, 999}), 700);
  EXPECT_EQ(NextGridTop({LastGrid::Loaded, 180, 960}), 1240);

  int counter = 0;
  EXPECT_EQ(NextPowerRowTop(counter), 280);
  EXPECT_EQ(NextPowerRowTop(counter), 610);
  EXPECT_EQ(NextPowerRowTop(counter), 940);
  EXPECT_EQ(counter, 3);
}

TEST(PrpTrsLayout, GridHeightIsCappedAtSixRowsPlusTheScrollBar) {
  const struct {
    int rows;
    bool scroll;
    int height;
  } cases[] = {
      {2, false, 2 * 270 + 150}, {6, false, 6 * 270 + 150}, {7, false, 6 * 270 + 150},
      {40, false, 6 * 270 + 150}, {3, true, 4 * 270 + 150}, {9, true, 7 * 270 + 150},
  };
  for (const auto& c : cases) EXPECT_EQ(GridHeightFor(270, c.rows, c.scroll), c.height) << c.rows << c.scroll;
}

TEST(PrpTrsLayout, TheWindowOnlyGrows) {
  const Heights start = InitialHeights(4830);
  EXPECT_EQ(start.Window, 4830);
  EXPECT_EQ(start.Tab, 4230);
  const Heights same = GrowWindow(start, 4000);
  EXPECT_EQ(same.Window, 4830);
  EXPECT_EQ(same.Tab, 4230);
  const Heights grown = GrowWindow(start, 6000);
  EXPECT_EQ(grown.Window, 6000);
  EXPECT_EQ(grown.Tab, 5380);
  EXPECT_EQ(grown.Page, 5380 - 540);
  EXPECT_EQ(grown.Remark, 5380 - 540 - 705);

  // A grid reaching below the tab control stretches it; one inside leaves it.
  EXPECT_EQ(StretchForGrid(grown, 180, 1000).Tab, 5380);
  const Heights stretched = StretchForGrid(grown, 4000, 1920);
  EXPECT_EQ(stretched.Tab, 6020);
  EXPECT_EQ(stretched.Window, 6640);
}

TEST(PrpTrsLayout, TheHmsWindowsGridsAndTreeFollowTheirPage) {
  // Uncapped, a grid shows every row.
  EXPECT_EQ(GridHeightFor(270, 11, false, false), 11 * 270 + 150);
  EXPECT_EQ(GridHeightFor(270, 11, true, false), 12 * 270 + 150);
  const Heights start = HmsHeights(7200);
  EXPECT_EQ(start.Tab, 6580);
  EXPECT_EQ(start.Page, 6040);
  EXPECT_EQ(start.Tree, 6040 - kTreeTop - 60);
  EXPECT_EQ(HmsGrowWindow(start, 7000).Window, 7200);
  EXPECT_EQ(HmsGrowWindow(start, 8000).Tree, 8000 - 620 - 540 - kTreeTop - 60);
  // A grid inside its page changes nothing; one below it stretches page, tab control,
  // window and tree so the page holds it.
  EXPECT_EQ(HmsStretchForGrid(start, 250, 3000).Window, 7200);
  const Heights stretched = HmsStretchForGrid(start, 4000, 3120);
  EXPECT_EQ(stretched.Page, 4000 + 3120 + 100);
  EXPECT_EQ(stretched.Window, stretched.Page + 540 + 620);
  EXPECT_EQ(stretched.Tree, stretched.Page - kTreeTop - 60);
}

TEST(PrpTrsLayout, TheHeadEndWindowKeepsItsListBelowTheFirstPagesRows) {
  const HeHeightsOf h = HeHeights(9000);
  EXPECT_EQ(h.Base.Tab, 8415);
  EXPECT_EQ(h.FirstPage, 8415 - 4320);
  EXPECT_EQ(h.ListTop, 8415 - 3735);
  EXPECT_EQ(h.Base.Page, 8415 - 540);
  EXPECT_EQ(h.Base.Remark, 8415 - 540 - 705);
  // However many rows the first page holds, the list begins below the last.
  HeHeightsOf grown = h;
  for (int rows : {11, 14, 20}) {
    SCOPED_TRACE(rows);
    const int last = 250 + (rows - 1) * 330;
    grown = HeGrowWindow(grown, last + 330 + 1220);
    EXPECT_GE(grown.ListTop, last + 330);
  }
  EXPECT_GT(grown.Base.Window, 9000);
  const int wanted = 250 + 20 * 330 + 1220;
  EXPECT_EQ(HeGrowWindow(grown, wanted).Base.Window, grown.Base.Window);
}

TEST(PrpTrsLayout, NewIndexTakesTheEmptyFirstRowThenAppends) {
  EXPECT_EQ(NewGridRow(2, true), 1);
  EXPECT_EQ(NewGridRow(2, false), 2);
  EXPECT_EQ(NewGridRow(5, false), 5);
}

TEST(PrpTrsLayout, ComputedChannelColumnsStayOutOfTheOffsetsAndTheKey) {
  EXPECT_EQ(ChannelColumn(1), std::nullopt);
  EXPECT_EQ(ChannelColumn(2), 31);
  EXPECT_EQ(ChannelColumn(3), 32);
  EXPECT_EQ(ChannelColumn(14), 43);
  EXPECT_EQ(ChannelColumn(15), std::nullopt);  // 44 is channel 2's offset
  for (int i = 2; i <= 200; ++i)
    if (auto c = ChannelColumn(i)) {
      EXPECT_LT(*c, kOffsetBase + 2) << i;
      EXPECT_NE(*c, kPortEqColumn);
      EXPECT_NE(*c, kKeyColumn);
    }
  EXPECT_EQ(ShownChannels(3), 3);
  EXPECT_EQ(ShownChannels(14), 14);
  EXPECT_EQ(ShownChannels(60), 14);
}

TEST(PrpTrsLayout, PortChannelLevel) {
  // Plan: channel 1 at 110.0 MHz, 100.0 dBuV; channel 2 at 187.3 MHz, 98.9 dBuV.
  // Port level 95.0 (950 tenths), equalisation 10: 0 + 7730*100/77300 + 989 - (1000 - 950).
  EXPECT_EQ(PortChannelLevel(18730, 989, 1000, 950, 10, 0), 949);
  EXPECT_EQ(PortChannelLevel(18730, 989, 1000, 0, 10, 0), 0);
  // The offset counts in whole units (tenths times ten), the tilt follows eq.
  EXPECT_EQ(PortChannelLevel(18730, 989, 1000, 950, 10, 1.5), 964);
  EXPECT_EQ(PortChannelLevel(18730, 989, 1000, 950, 0, 0), 939);
  EXPECT_EQ(PortChannelLevel(11000, 1000, 1000, 950, 10, 0), 950);
}

TEST(PrpTrsLayout, TesterRowsToPorts) {
  const int expected[] = {1, 2, 3, 4, 1, 2, 3, 4};
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(TesterPortOfRow(row, 4), expected[row - 1]) << row;
  EXPECT_EQ(TesterPortOfRow(3, 0), std::nullopt);  // no port count yet
  EXPECT_EQ(TesterPortOfRow(0, 4), std::nullopt);
}
