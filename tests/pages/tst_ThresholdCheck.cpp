// The checks before thresholds are set: the order of the enabled thresholds and the
// dead band against the smallest gap between them.
#include "ThresholdCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(ThresholdCheck, OrderAndDeadBand) {
  // Rows: 0 HIHI, 1 HI, 2 LO, 3 LOLO.
  const struct {
    const char* Name;
    std::array<double, 4> Level;
    std::array<bool, 4> Enabled;
    double DeadBand;
    ThresholdFault::Kind Rule;
    int Lower, Upper;
  } cases[] = {
      {"accepted", {60, 50, 0, -10}, {true, true, true, true}, 2, ThresholdFault::None, -1, -1},
      {"HI not below HIHI", {50, 50, 0, -10}, {true, true, true, true}, 2, ThresholdFault::Order, 1, 0},
      {"LO not below HI", {60, 5, 10, -10}, {true, true, true, true}, 2, ThresholdFault::Order, 2, 1},
      {"LOLO not below LO", {60, 50, 0, 0}, {true, true, true, true}, 0, ThresholdFault::Order, 3, 2},
      {"dead band as wide as the smallest gap", {60, 50, 0, -10}, {true, true, true, true}, 10,
       ThresholdFault::DeadBand, 3, 2},
      {"disabled thresholds take no part", {0, 50, 99, -10}, {false, true, false, true}, 2, ThresholdFault::None,
       -1, -1},
      {"order across a disabled one", {60, 50, 0, 55}, {true, true, false, true}, 2, ThresholdFault::Order, 3, 1},
      {"one threshold leaves the dead band free", {60, 0, 0, 0}, {true, false, false, false}, 500,
       ThresholdFault::None, -1, -1},
  };
  for (const auto& c : cases) {
    ThresholdValues v;
    v.Level = c.Level;
    v.Enabled = c.Enabled;
    v.DeadBand = c.DeadBand;
    const ThresholdFault f = CheckThresholds(v);
    EXPECT_EQ(f.Rule, c.Rule) << c.Name;
    if (c.Rule != ThresholdFault::None) {
      EXPECT_EQ(f.Lower, c.Lower) << c.Name;
      EXPECT_EQ(f.Upper, c.Upper) << c.Name;
    }
  }
}

}  // namespace
