#include "cRfChannelS.h"

#include "RaisedError.h"

#include <algorithm>

namespace {

[[noreturn]] void outOfRange(qint32 position) {
  throw RaisedError(kErrSubscriptRange, QStringLiteral("cRfChannelS"),
                    QStringLiteral("Subscript out of range: ") + QString::number(position));
}

template <class Less>
qint32 extreme(const std::vector<std::shared_ptr<cRfChannel>>& items, qint32 cRfChannel::*field, Less less) {
  if (items.empty()) return 0;
  qint32 result = (*items.front()).*field;
  for (const auto& c : items)
    if (less((*c).*field, result)) result = (*c).*field;
  return result;
}

}  // namespace

std::shared_ptr<cRfChannel> cRfChannelS::Item(qint32 position) const {
  if (position < 1 || position > Count()) outOfRange(position);
  return items_[static_cast<size_t>(position - 1)];
}

void cRfChannelS::Remove(qint32 position) {
  if (position < 1 || position > Count()) outOfRange(position);
  items_.erase(items_.begin() + (position - 1));
}

qint32 cRfChannelS::RfLevelMax() const { return extreme(items_, &cRfChannel::RfLevel, std::greater<>()); }
qint32 cRfChannelS::RfLevelMin() const { return extreme(items_, &cRfChannel::RfLevel, std::less<>()); }
qint32 cRfChannelS::FrequencyMax() const { return extreme(items_, &cRfChannel::Frequency, std::greater<>()); }
qint32 cRfChannelS::FrequencyMin() const { return extreme(items_, &cRfChannel::Frequency, std::less<>()); }
