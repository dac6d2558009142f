#include "TavrelPlugin.h"

#include "StationContext.h"
#include "Tavrel.h"
#include "WidgetServices.h"

namespace TavrelLib {

QObject* TavrelPlugin::CreateControl() {
  // The library's own boxes and dialogs: its station context is its own in a host.
  InstallWidgetServices(StationContext::Current());
  return new Tavrel;
}

}  // namespace TavrelLib
