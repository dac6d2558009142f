#include "StationRights.h"

#include "MainWindowHooks.h"
#include "ModFunction.h"
#include "cCrtInfo.h"
#include "modlanguage.h"

#include <algorithm>
#include <iterator>

VELTRIM_LANG_SECTION("StationRights")

namespace StationRights {

namespace {
constexpr int kUnlockGuarded[] = {kOperators, kAdd, kDelete, kNames, kSetValues, kThresholds, kHeDebug};
}  // namespace

bool NeedsSystemUnlock(int right) {
  return std::find(std::begin(kUnlockGuarded), std::end(kUnlockGuarded), right) != std::end(kUnlockGuarded);
}

bool Holds(int right) {
  MainWindowHooks* hooks = gMainWindowHooks();
  return hooks && hooks->chkAuth(right);
}

// The names are the ones the operator control's group window gives the rights.
// LangText numbers: 1, 2, 101, 102, 111-114, 117-119
QString RefusalText(int right) {
  if (NeedsSystemUnlock(right) && !gCrtInfo().SystemUnLoacked) return LangText(1);
  return LangText(2) + LangText(100 + right);
}

void Refuse(int right) { ShowStatusMessage(RefusalText(right), true); }

bool HoldsOrSays(int right) {
  if (Holds(right)) return true;
  Refuse(right);
  return false;
}

}  // namespace StationRights
