#include "ThresholdCheck.h"

#include <cstddef>
#include <limits>
#include <vector>

ThresholdFault CheckThresholds(const ThresholdValues& v) {
  // Enabled rows from the lowest (LOLO) up.
  std::vector<int> rows;
  for (int i = 3; i >= 0; --i)
    if (v.Enabled[static_cast<std::size_t>(i)]) rows.push_back(i);
  ThresholdFault fault;
  double smallest = std::numeric_limits<double>::infinity();
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const int lower = rows[k - 1], upper = rows[k];
    const double gap = v.Level[static_cast<std::size_t>(upper)] - v.Level[static_cast<std::size_t>(lower)];
    if (gap <= 0) {
      fault.Rule = ThresholdFault::Order;
      fault.Lower = lower;
      fault.Upper = upper;
      return fault;
    }
    if (gap < smallest) {
      smallest = gap;
      fault.Lower = lower;
      fault.Upper = upper;
    }
  }
  if (rows.size() >= 2 && v.DeadBand >= smallest) {
    fault.Rule = ThresholdFault::DeadBand;
    return fault;
  }
  return {};
}
