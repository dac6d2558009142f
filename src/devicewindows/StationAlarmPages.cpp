#include "StationAlarmPages.h"

#include "ModFunction.h"
#include "PageWindows.h"
#include "modlanguage.h"

#include <QApplication>
#include <QWidget>

VELTRIM_LANG_SECTION("StationAlarmPages")

bool StationAlarmPages::ShowAnalog(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                                   const QString& value) {
  return OpenAnalogAlarmPage(engine_, TrsIndex, MibOid, MibIndex, value, QApplication::activeWindow());
}

bool StationAlarmPages::ShowDisCrete(const QString&, const QString&, const QString&, const QString&) {
  ShowStatusMessage(LangText(1), true);
  return false;
}

bool StationAlarmPages::IsAlarmPageVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (w->objectName() == QLatin1String("frmPrpAlarm") ||
                           w->objectName() == QLatin1String("frmPrpAlarmDsc")))
      return true;
  return false;
}
