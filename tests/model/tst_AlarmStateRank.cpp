// Which of two alarm states is worse: major above minor above nominal, whatever
// their numbers.
#include "AlarmStateRank.h"

#include <gtest/gtest.h>

TEST(AlarmStateRank, MajorBeatsMinorWhateverTheNumber) {
  const struct {
    qint32 a, b, worse;
  } cases[] = {
      {6, 7, 6}, {7, 6, 6}, {7, 1, 7}, {1, 7, 7}, {2, 3, 2}, {4, 5, 5},
      {3, 7, 3},  // two minors: the first
      {0, 1, 1}, {9, 1, 1}, {1, 1, 1}, {0, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WorseAlarmState(c.a, c.b), c.worse) << c.a << " " << c.b;
}
