#include "WindowNotAvailable.h"

#include "ModFunction.h"
#include "modlanguage.h"

void SayWindowNotAvailable(const QString& window) {
  // The main window's text, since its status bar shows it.
  ShowStatusMessage(GetLanguageText(QStringLiteral("frmMain"), QStringLiteral("lFunction.80")) + window, true);
}
