#include "cTrsInfos.h"

std::shared_ptr<cTrsInfo> cTrsInfos::Add(const QString& TrsIndex) {
  if (auto held = items_.Item(TrsIndex)) return held;
  auto trs = std::make_shared<cTrsInfo>();
  trs->TrsIndex = TrsIndex;
  items_.Insert(TrsIndex, trs);
  return trs;
}

cTrsInfos& gTrsInfos() {
  static cTrsInfos instance;
  return instance;
}
