#include "WindowNotAvailable.h"

#include "ModFunction.h"
#include "modlanguage.h"

void ShowWindowNotAvailable(const QString& window) {
  ShowStatusMessage(GetLanguageText(QStringLiteral("frmMain"), QStringLiteral("lFunction.80")) + window, true);
}
