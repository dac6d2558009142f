#include "PlatformWidgetServices.h"

#include "AudioOutput.h"
#include "StationContext.h"
#include "WidgetMessageBox.h"

#include <memory>

void InstallPlatformWidgetServices(StationContext& context) {
  context.AdoptIfMissing<MessageBoxService>(std::make_unique<WidgetMessageBox>());
  context.AdoptIfMissing<ToneSink>(std::make_unique<AudioOutput>());
}
