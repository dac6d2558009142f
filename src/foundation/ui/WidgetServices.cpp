#include "WidgetServices.h"

#include "PlatformWidgetServices.h"
#include "StationContext.h"
#include "WidgetDialogs.h"

#include <memory>

void InstallWidgetServices(StationContext& context) {
  InstallPlatformWidgetServices(context);
  context.AdoptIfMissing<DialogHooks>(std::make_unique<WidgetDialogs>());
}
