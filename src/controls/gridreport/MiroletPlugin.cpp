#include "MiroletPlugin.h"

#include "DgRpt.h"
#include "PlatformWidgetServices.h"
#include "StationContext.h"

namespace Mirolet {

QObject* MiroletPlugin::CreateControl() {
  // The library's own message box: its station context is its own in a host.
  InstallPlatformWidgetServices(StationContext::Current());
  return new DgRpt;
}

}  // namespace Mirolet
