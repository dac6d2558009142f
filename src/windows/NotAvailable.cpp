#include "NotAvailable.h"

#include "ModFunction.h"
#include "modlanguage.h"

void ShowNotAvailable(const QString& window) {
  ShowStatusMessage(GetLanguageText(QStringLiteral("frmMain"), QStringLiteral("lFunction.80")) + window, true);
}
