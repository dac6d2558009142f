#pragma once
// What a list drawn into the main window's device list (the CMTS lists) needs of the
// main window: the list control, its rows by key, and the directory node selected in
// the device tree. The main window installs itself in the station context while it
// lives.
#include "StationContext.h"

#include <QString>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class cDirInfo;

class DeviceListView : public StationService {
 public:
  // The list control (lvTrs).
  virtual QTreeWidget* ListControl() = 0;
  // Clears the list, its rows and a picked row of them; the kind "Trs" sets the device
  // columns, any other kind none.
  virtual void SetListColumns(const QString& kind) = 0;
  // A row of its own key that stands for no device; the duplicate-key error for a key
  // already listed. It goes with the next layout.
  virtual QTreeWidgetItem* AddRow(const QString& key) = 0;
  // The row of that key; nullptr when none.
  virtual QTreeWidgetItem* Row(const QString& key) = 0;
  // The directory node of the tree's current node while it is selected; nullptr when
  // no node is.
  virtual std::shared_ptr<cDirInfo> SelectedTreeDir() = 0;
};

// The main window's device list; nullptr while no main window lives.
inline DeviceListView* gDeviceListView() { return StationContext::Current().Get<DeviceListView>(); }
