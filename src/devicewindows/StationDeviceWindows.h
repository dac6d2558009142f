#pragma once
// The device windows of the station program, over its engine: the property window
// of every kind of device (standard, HMS with its entity tree, camera), the parameter
// editing actions, and the meter panel.
#include "DeviceWindows.h"

#include <QPointer>

class SnmpEngine;
class frmPrpTrs;
class frmPrpTrsH;

class StationDeviceWindows : public DeviceWindows {
 public:
  explicit StationDeviceWindows(SnmpEngine& engine);
  ~StationDeviceWindows() override;

  bool ShowTrs(PropertyKind kind, cTrsInfo& device, QWidget* owner) override;
  bool ShowPanel(cTrsInfo& device, QWidget* owner) override;
  void OpenAlarmSettingWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index,
                              const QString& value) override;
  void OpenSnmpSetWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index,
                         const QString& value) override;

  // The open property window, nullptr when none.
  frmPrpTrs* Current() const;

 private:
  SnmpEngine& engine_;
  QPointer<frmPrpTrs> current_;
  QPointer<frmPrpTrsH> hms_;
};
