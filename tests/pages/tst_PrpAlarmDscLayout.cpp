// The discrete-alarm dialog's row places and heights, and the index of a row of the
// discrete alarm-property table.
#include "PrpAlarmDscLayout.h"

#include <gtest/gtest.h>

using namespace PrpAlarmDscLayout;

TEST(PrpAlarmDscLayout, RowsAndHeights) {
  const struct {
    int highest, top, frame, window, client;
  } cases[] = {
      {0, 360, 1215, 3090, 2715},
      {1, 1295, 2150, 4025, 3650},
      {2, 2230, 3085, 4960, 4585},  // three rows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.highest);
    EXPECT_EQ(RowTop(c.highest), c.top);
    EXPECT_EQ(FraSetHeight(c.highest), c.frame);
    EXPECT_EQ(WindowHeight(c.highest), c.window);
    EXPECT_EQ(ClientHeight(c.highest), c.client);
  }
}

TEST(PrpAlarmDscLayout, RowIndexCountsTheParametersParts) {
  const struct {
    const char *oid, *index;
    bool twice;
    const char *value, *expected;
  } cases[] = {
      {"1.3.6.1.4.1.17409.1.3.1.12", "0", true, "2", "12.1.3.6.1.4.1.17409.1.3.1.12.0.2"},
      {"1.3.6.1.4.1.17409.1.3.1.12", "0", false, "2", "12.1.3.6.1.4.1.17409.1.3.1.12.0"},
      {"1.3.6.1.4.1.17409.1.3.1.12", "0", false, "3", "12.1.3.6.1.4.1.17409.1.3.1.12.0"},
      {"1.3.6.1.4.1.5591.1.5.3.1.4", "1.2", true, "1", "14.1.3.6.1.4.1.5591.1.5.3.1.4.1.2.1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlarmRowIndex(c.oid, c.index, c.twice, c.value), QString::fromLatin1(c.expected)) << c.expected;
}
