#pragma once
// What the HMS property MIB leaves to the manager before thresholds are set: among the
// enabled thresholds LOLO < LO < HI < HIHI, and a dead band smaller than the smallest
// gap between two neighbouring enabled thresholds (else an alarm could never recover).
#include <array>

struct ThresholdValues {
  // Index 0 HIHI, 1 HI, 2 LO, 3 LOLO, as the alarm page numbers its rows.
  std::array<double, 4> Level{};
  std::array<bool, 4> Enabled{};
  double DeadBand = 0;
};

struct ThresholdFault {
  enum Kind { None, Order, DeadBand };
  Kind Rule = None;
  // The two thresholds concerned (row numbers as above): for Order, Lower must be below
  // Upper; for DeadBand, the pair with the smallest gap.
  int Lower = -1;
  int Upper = -1;
};

ThresholdFault CheckThresholds(const ThresholdValues& values);
