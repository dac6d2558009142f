#include "ThresholdCheck.h"

#include "ModFunction.h"
#include "modlanguage.h"

#include <cstddef>
#include <limits>
#include <vector>

VELTRIM_LANG_SECTION("ThresholdCheck")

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

QString ThresholdFaultText(const ThresholdValues& values, const std::array<QString, 5>& captions) {
  const ThresholdFault fault = CheckThresholds(values);
  const auto caption = [&](int row) { return captions[static_cast<std::size_t>(row)]; };
  switch (fault.Rule) {
    case ThresholdFault::Order: return LangText(1).arg(caption(fault.Lower), caption(fault.Upper));
    case ThresholdFault::DeadBand: return LangText(2).arg(caption(4), caption(fault.Lower), caption(fault.Upper));
    case ThresholdFault::None: break;
  }
  return QString();
}

std::array<bool, 4> EnabledThresholds(const QString& hexBits) {
  std::array<bool, 4> enabled{};
  for (int i = 0; i < 4; ++i) enabled[static_cast<std::size_t>(i)] = GetHexBit(static_cast<qint16>(3 - i), hexBits) == 1;
  return enabled;
}
