#include "cAuth.h"

namespace TavrelLib {

cAuth::cAuth()
    : DispatchTarget({{0x40030000, "AuthID", true}, {0x40030001, "GroupID", true}}) {}

}  // namespace TavrelLib
