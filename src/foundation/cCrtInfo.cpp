#include "cCrtInfo.h"

cCrtInfo& gCrtInfo() {
  static cCrtInfo info;
  return info;
}
