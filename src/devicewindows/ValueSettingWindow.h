#pragma once
// The value-setting dialog as the parameter editing actions open it, for one instance
// of one object of the device. Installed by the device windows; tests install a
// recording one.
#include "StationContext.h"

#include <QString>

class cTrsInfo;

class ValueSettingWindow : public StationService {
 public:
  virtual void Open(const cTrsInfo& device, const QString& MibOid, const QString& MibIndex, const QString& value) = 0;
};

inline ValueSettingWindow* gValueSettingWindow() { return StationContext::Current().Get<ValueSettingWindow>(); }
