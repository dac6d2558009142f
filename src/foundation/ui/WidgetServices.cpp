#include "WidgetServices.h"

#include "NoVideoClient.h"
#include "PlatformWidgetServices.h"
#include "StationContext.h"
#include "WidgetDialogs.h"
#include "modlanguage.h"

#include <memory>

void InstallWidgetServices(StationContext& context) {
  InstallPlatformWidgetServices(context);
  context.AdoptIfMissing<DialogHooks>(std::make_unique<WidgetDialogs>());
  // Without a video client the camera's video area says so in the station's language.
  context.AdoptIfMissing<VideoClient>(std::make_unique<NoVideoClient>([](const QString& server, int channel) {
    return GetLanguageText(QStringLiteral("VideoClient"), QStringLiteral("lFunction.1")).arg(server).arg(channel);
  }));
}
