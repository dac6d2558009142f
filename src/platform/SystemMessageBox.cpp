#include "SystemMessageBox.h"

#include <cstdio>

namespace SystemMessageBox {

int Show(const QString& text, const QString& title, Icon icon, Buttons buttons) {
  if (MessageBoxService* box = StationContext::Current().Get<MessageBoxService>())
    return box->Show(text, title, icon, buttons);
  return ShowOnStderr(text, title, buttons);
}

int ShowOnStderr(const QString& text, const QString& title, Buttons buttons) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
  return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? kYes : kOk;
}

}  // namespace SystemMessageBox
