#pragma once
// The value-setting dialog of the station, opened by the parameter editing actions:
// frmSnmpSet over the engine, shown modally.
#include "ValueSettingWindow.h"

class SnmpEngine;

class StationValueSetting : public ValueSettingWindow {
 public:
  explicit StationValueSetting(SnmpEngine& engine) : engine_(engine) {}
  void ShowSetting(const QString& HeIp, const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                   const QString& value) override;
  void ShowSettingWithCommunityWrite(const QString& IpAddress, const QString& CommunityRead,
                                     const QString& CommunityWrite, const QString& MibOid, const QString& MibIndex,
                                     const QString& value) override;

 private:
  SnmpEngine& engine_;
};
