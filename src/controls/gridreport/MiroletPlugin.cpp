#include "MiroletPlugin.h"

#include "DgRpt.h"

namespace Mirolet {

QObject* MiroletPlugin::CreateControl() { return new DgRpt; }

}  // namespace Mirolet
