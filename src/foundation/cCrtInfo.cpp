#include "cCrtInfo.h"

cCrtInfo& gCrtInfo() {
  static cCrtInfo info;
  return info;
}

float gMapIconSize = 240;
