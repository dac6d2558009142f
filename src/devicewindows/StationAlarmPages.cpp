#include "StationAlarmPages.h"

#include "StationParameterWindows.h"
#include "frmPrpAlarmDsc.h"

#include <QApplication>
#include <QWidget>

bool StationAlarmPages::ShowAnalog(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                                   const QString& value) {
  return OpenAnalogAlarmPage(engine_, TrsIndex, MibOid, MibIndex, value, QApplication::activeWindow());
}

bool StationAlarmPages::ShowDisCrete(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                                     const QString& value) {
  frmPrpAlarmDsc dialog(engine_, QApplication::activeWindow());
  if (!dialog.ShowDisCrete(TrsIndex, MibOid, MibIndex, value)) return false;
  dialog.exec();
  return true;
}

bool StationAlarmPages::IsAlarmPageVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (w->objectName() == QLatin1String("frmPrpAlarm") ||
                           w->objectName() == QLatin1String("frmPrpAlarmDsc")))
      return true;
  return false;
}
