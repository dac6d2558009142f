#pragma once
// What the HMS property MIB leaves to the manager before thresholds are set: among the
// enabled thresholds LOLO < LO < HI < HIHI, and a dead band smaller than the smallest
// gap between two neighbouring enabled thresholds (else an alarm could never recover).
// The analog-alarm page and the bulk threshold editor refuse by the same rules.
#include <QString>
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

// The refusal in the operator's words, the rows named by their captions (0 HIHI .. 3
// LOLO, 4 the dead band); empty when the values pass.
QString ThresholdFaultText(const ThresholdValues& values, const std::array<QString, 5>& captions);

// The enable bits of an alarm-property row (hex text: bit 3 HIHI .. bit 0 LOLO) by row.
// A text that is no hex number raises the conversion error.
std::array<bool, 4> EnabledThresholds(const QString& hexBits);
