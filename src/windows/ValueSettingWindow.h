#pragma once
// The value-setting dialog as the parameter editing actions and the main window open
// it, for one instance of one object of the device, modally over owner. Installed by
// the pages; tests install a recording one.
#include "StationContext.h"

#include <QString>

class QWidget;
class cTrsInfo;

class ValueSettingWindow : public StationService {
 public:
  virtual void Open(const cTrsInfo& device, const QString& MibOid, const QString& MibIndex, const QString& value,
                    QWidget* owner) = 0;
  // The same at an address ("address" or "address:port") with the community given for
  // both reading and setting: a controller's own objects, or a transponder behind it
  // with its MAC as community.
  virtual void OpenAt(const QString& address, const QString& community, const QString& MibOid,
                      const QString& MibIndex, const QString& value, QWidget* owner) = 0;
};

inline ValueSettingWindow* gValueSettingWindow() { return StationContext::Current().Get<ValueSettingWindow>(); }
