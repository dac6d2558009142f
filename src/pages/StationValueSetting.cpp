#include "StationValueSetting.h"

#include "StationSnmpSetChannel.h"
#include "cTrsInfo.h"
#include "frmSnmpSet.h"

void StationValueSetting::Open(const cTrsInfo& device, const QString& MibOid, const QString& MibIndex,
                               const QString& value, QWidget* owner) {
  StationSnmpSetChannel channel(engine_);
  frmSnmpSet dialog(channel, owner);
  if (!device.HEIP.isEmpty())
    dialog.ShowSetting(device.HEIP, device.TrsIndex, MibOid, MibIndex, value);
  else
    dialog.ShowSettingWithCommunityWrite(device.TrsIndex, device.CommunityRead, device.CommunityWrite, MibOid,
                                         MibIndex, value);
  dialog.exec();
}

void StationValueSetting::OpenAt(const QString& address, const QString& community, const QString& MibOid,
                                 const QString& MibIndex, const QString& value, QWidget* owner) {
  StationSnmpSetChannel channel(engine_);
  frmSnmpSet dialog(channel, owner);
  dialog.ShowSetting(address, community, MibOid, MibIndex, value);
  dialog.exec();
}
