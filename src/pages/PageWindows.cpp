#include "PageWindows.h"

#include "StationSnmpSetChannel.h"
#include "cTrsInfo.h"
#include "frmPrpAlarm.h"
#include "frmPrpAlarmMdf.h"
#include "frmSnmpSet.h"

#include <QApplication>

void OpenSnmpSetDialog(SnmpEngine& engine, const cTrsInfo& device, const QString& MibOid, const QString& MibIndex,
                       const QString& value, QWidget* owner) {
  StationSnmpSetChannel channel(engine);
  frmSnmpSet dialog(channel, owner);
  if (!device.HEIP.isEmpty())
    dialog.ShowSetting(device.HEIP, device.TrsIndex, MibOid, MibIndex, value);
  else
    dialog.ShowSettingWithCommunityWrite(device.TrsIndex, device.CommunityRead, device.CommunityWrite, MibOid,
                                         MibIndex, value);
  dialog.exec();
}

bool OpenAnalogAlarmPage(SnmpEngine& engine, const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                         const QString& value, QWidget* owner) {
  frmPrpAlarm page(engine, owner);
  if (!page.ShowAnalog(TrsIndex, MibOid, MibIndex, value)) return false;
  page.exec();
  return true;
}

void OpenPrpAlarmMdf(SnmpEngine& engine, const std::function<QIcon(const QString&)>& icons, QWidget* owner) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  frmPrpAlarmMdf window(engine, icons, owner);
  window.Load();
  QApplication::restoreOverrideCursor();
  window.exec();
}
