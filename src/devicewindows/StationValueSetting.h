#pragma once
// The station's value-setting dialog behind the parameter editing actions, over its
// engine.
#include "ValueSettingWindow.h"

class SnmpEngine;

class StationValueSetting : public ValueSettingWindow {
 public:
  explicit StationValueSetting(SnmpEngine& engine) : engine_(engine) {}
  void Open(const cTrsInfo& device, const QString& MibOid, const QString& MibIndex, const QString& value) override;

 private:
  SnmpEngine& engine_;
};
