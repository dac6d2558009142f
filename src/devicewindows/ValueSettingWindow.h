#pragma once
// The value-setting dialog as the parameter editing actions open it: for a device
// behind a head-end the request goes to the head-end's address with the device key
// as community, by which the head-end relays it; otherwise to the device with its own
// communities. Installed by the device windows; tests install a recording one.
#include "StationContext.h"

#include <QString>

class ValueSettingWindow : public StationService {
 public:
  virtual void ShowSetting(const QString& HeIp, const QString& TrsIndex, const QString& MibOid,
                           const QString& MibIndex, const QString& value) = 0;
  virtual void ShowSettingWithCommunityWrite(const QString& IpAddress, const QString& CommunityRead,
                                             const QString& CommunityWrite, const QString& MibOid,
                                             const QString& MibIndex, const QString& value) = 0;
};

inline ValueSettingWindow* gValueSettingWindow() { return StationContext::Current().Get<ValueSettingWindow>(); }
