#include "StationContext.h"

#include <algorithm>

namespace {

StationContext* gTop = nullptr;

}  // namespace

StationService::StationService() : self_(std::make_shared<StationService*>(this)) {}

StationService::~StationService() {
  *self_ = nullptr;
  for (StationContext* c = gTop; c; c = c->previous_) c->forget(this);
  StationContext::standing().forget(this);
}

StationContext::StationContext() : previous_(gTop) { gTop = this; }

StationContext::StationContext(Standing) {}

StationContext::~StationContext() {
  // Owned services leave the registry as they go, newest first.
  while (!owned_.empty()) owned_.pop_back();
  if (gTop == this) {
    gTop = previous_;
    return;
  }
  for (StationContext* c = gTop; c; c = c->previous_)
    if (c->previous_ == this) c->previous_ = previous_;
}

StationContext& StationContext::Current() { return gTop ? *gTop : standing(); }

StationService* StationContext::find(Key key) const {
  for (const auto& [k, s] : slots_)
    if (k == key) return s;
  return nullptr;
}

StationService* StationContext::set(Key key, StationService* service) {
  for (auto& slot : slots_)
    if (slot.first == key) return std::exchange(slot.second, service);
  slots_.emplace_back(key, service);
  return nullptr;
}

void StationContext::forget(const StationService* service) {
  for (auto& slot : slots_)
    if (slot.second == service) slot.second = nullptr;
}

// Made on first use and kept to the end: services that outlive main() still find it.
StationContext& StationContext::standing() {
  static StationContext* context = new StationContext(Standing{});
  return *context;
}
