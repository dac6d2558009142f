#pragma once
// The station's alarm-threshold windows behind the parameter editing actions, over its
// engine: the analog-alarm page and the discrete-alarm dialog.
#include "AlarmPageWindows.h"

class SnmpEngine;

class StationAlarmPages : public AlarmPageWindows {
 public:
  explicit StationAlarmPages(SnmpEngine& engine) : engine_(engine) {}
  bool ShowAnalog(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                  const QString& value) override;
  bool ShowDisCrete(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex,
                    const QString& value) override;
  bool IsAlarmPageVisible() override;

 private:
  SnmpEngine& engine_;
};
