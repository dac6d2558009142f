#pragma once
// An ordered list of RF channels, reached by position from 1. The list holds shared
// records: a record taken out with Item and changed is changed in the list.
#include "cRfChannel.h"

#include <memory>
#include <vector>

class cRfChannelS {
 public:
  void Add(std::shared_ptr<cRfChannel> myChannel) { items_.push_back(std::move(myChannel)); }
  // Raises the subscript error (9) for a position outside 1 to Count.
  std::shared_ptr<cRfChannel> Item(qint32 position) const;
  qint32 Count() const { return static_cast<qint32>(items_.size()); }
  // Raises the subscript error (9) for a position outside 1 to Count.
  void Remove(qint32 position);

  // Extremes over the list; 0 for an empty list.
  qint32 RfLevelMax() const;
  qint32 RfLevelMin() const;
  qint32 FrequencyMax() const;
  qint32 FrequencyMin() const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::shared_ptr<cRfChannel>> items_;
};
