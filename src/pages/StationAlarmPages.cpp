#include "StationAlarmPages.h"

#include "frmPrpAlarm.h"
#include "frmPrpAlarmDsc.h"

#include <QApplication>
#include <QWidget>

bool StationAlarmPages::ShowAnalog(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                                   const QString& value) {
  frmPrpAlarm page(engine_, QApplication::activeWindow());
  if (!page.ShowAnalog(TrsIndex, MibOid, MibIndex, value)) return false;
  page.exec();
  return true;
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
