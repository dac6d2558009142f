#pragma once
// The station's value-setting dialog behind the parameter editing actions and the main
// window, over its engine: behind a head-end the requests go to the head-end's address
// with the device key as community, by which the head-end relays them; otherwise to
// the device with its own read and write communities.
#include "ValueSettingWindow.h"

class SnmpEngine;

class StationValueSetting : public ValueSettingWindow {
 public:
  explicit StationValueSetting(SnmpEngine& engine) : engine_(engine) {}
  void Open(const cTrsInfo& device, const QString& MibOid, const QString& MibIndex, const QString& value,
            QWidget* owner) override;
  void OpenAt(const QString& address, const QString& community, const QString& MibOid, const QString& MibIndex,
              const QString& value, QWidget* owner) override;

 private:
  SnmpEngine& engine_;
};
