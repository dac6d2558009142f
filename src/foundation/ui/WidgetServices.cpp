#include "WidgetServices.h"

#include "AudioOutput.h"
#include "StationContext.h"
#include "WidgetDialogs.h"
#include "WidgetMessageBox.h"

#include <memory>

void InstallWidgetServices(StationContext& context) {
  context.AdoptIfMissing<MessageBoxService>(std::make_unique<WidgetMessageBox>());
  context.AdoptIfMissing<DialogHooks>(std::make_unique<WidgetDialogs>());
  context.AdoptIfMissing<ToneSink>(std::make_unique<AudioOutput>());
}
