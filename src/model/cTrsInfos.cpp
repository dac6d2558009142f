#include "cTrsInfos.h"

#include "modPublicFunction.h"

std::shared_ptr<cTrsInfo> cTrsInfos::Add(const QString& TrsIndex) {
  if (auto held = items_.Item(TrsIndex)) return held;
  auto trs = std::make_shared<cTrsInfo>();
  trs->TrsIndex = TrsIndex;
  items_.Insert(TrsIndex, trs);
  return trs;
}

bool cTrsInfos::HoldsKey(const QString& TrsIndex) const {
  if (items_.Item(TrsIndex)) return true;
  const IpPort at = ParseIpPort(TrsIndex);
  if (at.Ip.isEmpty() || at.Port != 161) return false;
  return items_.Item(at.Ip) || items_.Item(at.Ip + QStringLiteral(":161"));
}

cTrsInfos& gTrsInfos() {
  static cTrsInfos instance;
  return instance;
}
