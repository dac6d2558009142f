#include "StationDeviceWindows.h"

#include "ModFunction.h"
#include "cTrsInfos.h"
#include "frmPanel.h"
#include "frmPrpCamera.h"
#include "frmPrpTrs.h"
#include "frmPrpTrsH.h"
#include "modPublicForm.h"

#include <QApplication>

StationDeviceWindows::StationDeviceWindows(SnmpEngine& engine) : engine_(engine) {}

StationDeviceWindows::~StationDeviceWindows() {
  if (current_ != hms_) delete current_;
  delete hms_;
}

frmPrpTrs* StationDeviceWindows::Current() const { return current_; }

bool StationDeviceWindows::ShowTrs(PropertyKind kind, cTrsInfo& device, QWidget* owner) {
  // One property window at a time: an earlier one goes first. The HMS window is kept
  // and filled again in place.
  if (current_ != hms_) delete current_;
  const TrsPtr trs = gTrsInfos().Item(device.TrsIndex);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  frmPrpTrs* window = nullptr;
  if (kind == PropertyKind::Hms) {
    if (!hms_) hms_ = new frmPrpTrsH(engine_, owner);
    window = hms_;
  } else if (kind == PropertyKind::Camera) {
    window = new frmPrpCamera(engine_, owner);
  } else {
    window = new frmPrpTrs(engine_, owner);
  }
  current_ = window;
  const bool filled = window->ShowTrs(trs);
  QApplication::restoreOverrideCursor();
  if (!filled) {
    if (window != hms_) delete window;
    return false;
  }
  window->exec();
  if (current_ != hms_) delete current_;
  return true;
}

bool StationDeviceWindows::ShowPanel(cTrsInfo& device, QWidget* owner) {
  frmPanel panel(engine_, owner);
  if (!panel.ShowTrs(gTrsInfos().Item(device.TrsIndex))) return false;
  panel.exec();
  return true;
}

void StationDeviceWindows::OpenAlarmSettingWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index,
                                                  const QString& value) {
  ::OpenAlarmSettingWindow(device, entry, index, value);
}

void StationDeviceWindows::OpenSnmpSetWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index,
                                             const QString& value) {
  ::OpenSnmpSetWindow(device, entry, index, value);
}
