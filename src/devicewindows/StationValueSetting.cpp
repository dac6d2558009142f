#include "StationValueSetting.h"

#include "PageWindows.h"

#include <QApplication>

void StationValueSetting::Open(const cTrsInfo& device, const QString& MibOid, const QString& MibIndex,
                               const QString& value) {
  OpenSnmpSetDialog(engine_, device, MibOid, MibIndex, value, QApplication::activeWindow());
}
