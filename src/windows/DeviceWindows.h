#pragma once
// The device windows the main window opens: property windows, the meter panel and the
// setting windows. They live in libraries the shell does not link, which install their
// implementation in the station context; without one the shell shows its own
// read-only view of the device and says in the status text that the window is missing.
#include "StationContext.h"

#include <QString>

class QWidget;
class cTrsInfo;
class cMIBInfo;

class DeviceWindows : public StationService {
 public:
  enum class PropertyKind { Standard, Hms, Camera };

  // Prepares and shows the property window of this kind for the device, modally over
  // owner; false when it could not be filled (nothing is shown then).
  virtual bool ShowTrs(PropertyKind kind, cTrsInfo& device, QWidget* owner) = 0;
  // The device's meter panel, modally.
  virtual bool ShowPanel(cTrsInfo& device, QWidget* owner) = 0;
  // The analog or discrete alarm-setting window, and the value-setting window; each
  // checks its own right and does nothing without it.
  virtual void OpenAlarmSettingWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index,
                                      const QString& value) = 0;
  virtual void OpenSnmpSetWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index,
                                 const QString& value) = 0;
};

// The installed windows; nullptr until a library the shell does not link installs them.
inline DeviceWindows* gDeviceWindows() { return StationContext::Current().Get<DeviceWindows>(); }
