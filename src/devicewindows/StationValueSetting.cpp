#include "StationValueSetting.h"

#include "StationSetChannel.h"
#include "frmSnmpSet.h"

#include <QApplication>

void StationValueSetting::ShowSetting(const QString& HeIp, const QString& TrsIndex, const QString& MibOid,
                                      const QString& MibIndex, const QString& value) {
  ShowSettingWithCommunityWrite(HeIp, TrsIndex, TrsIndex, MibOid, MibIndex, value);
}

void StationValueSetting::ShowSettingWithCommunityWrite(const QString& IpAddress, const QString& CommunityRead,
                                                        const QString& CommunityWrite, const QString& MibOid,
                                                        const QString& MibIndex, const QString& value) {
  StationSetChannel channel(engine_);
  frmSnmpSet dialog(channel, QApplication::activeWindow());
  dialog.ShowSettingWithCommunityWrite(IpAddress, CommunityRead, CommunityWrite, MibOid, MibIndex, value);
  dialog.exec();
}
