#include "PopupMenus.h"

#include "PopupMenuState.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu* addMenu(QMenu* parent, QMenuBar* bar, const char* name, const char* caption) {
  QMenu* m = parent ? parent->addMenu(QLatin1String(caption)) : bar->addMenu(QLatin1String(caption));
  m->setObjectName(QLatin1String(name));
  return m;
}

void addItem(QMenu* menu, const char* name, const char* caption) {
  menu->addAction(QLatin1String(caption))->setObjectName(QLatin1String(name));
}

void addLine(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QLatin1String(name)); }

QAction* item(QWidget* window, const QString& name) {
  if (QMenu* m = window->findChild<QMenu*>(name)) return m->menuAction();
  return window->findChild<QAction*>(name);
}

}  // namespace

void PopupMenus::Build(QMenuBar* bar) {
  QMenu* dir = addMenu(nullptr, bar, "mnuDir", "Directory");
  QMenu* add = addMenu(dir, bar, "mnuDirAdd", "New");
  addItem(add, "mnuDirAddDir", "Area");
  addItem(add, "mnuDirAddHead", "Sub-Head-End");
  addLine(add, "mnuDirAddLine1");
  addItem(add, "mnuDirAddHe", "Smart Head-End...");
  addItem(add, "mnuDirAddHeProxy", "Proxy Head-End...");
  addItem(add, "mnuDirAddIpTrs", "IP Transponder...");
  addItem(add, "mnuDirAddIpTrsList", "Batch of Transponders...");
  addLine(add, "mnuDirAddLine2");
  QMenu* special = addMenu(add, bar, "mnuDirAddSp", "New Special");
  addItem(special, "mnuDirAddSpHollandOs", "Holland Optical Switch...");
  addItem(dir, "mnuDirDel", "Delete");
  addLine(dir, "mnuDirLine1");
  QMenu* reg = addMenu(dir, bar, "mnuDirTrs", "Transponder Registration");
  addItem(reg, "mnuDirTrsBegin", "Continue");
  addItem(reg, "mnuDirTrsPause", "Stop");
  QMenu* refresh = addMenu(dir, bar, "mnuDirHe", "Head-End Refresh");
  addItem(refresh, "mnuDirHeBegin", "Start Refresh");
  addItem(refresh, "mnuDirHePause", "Stop Refresh");
  addLine(dir, "mnuDirLine2");
  addItem(dir, "mnuDirHecSnap", "HEC Monitoring Centre...");
  addItem(dir, "mnuRootRpt", "Summary by Head-End...");
  addItem(dir, "mnuRootAbout", "About...");
  addLine(dir, "mnuDirLine3");
  addItem(dir, "mnuDirProperty", "Properties...");

  QMenu* he = addMenu(nullptr, bar, "mnuHe", "Head-End");
  QMenu* heAdd = addMenu(he, bar, "mnuHeAdd", "New");
  addItem(heAdd, "mnuHeAddDir", "Area");
  addItem(heAdd, "mnuHeAddTrs", "Proxy Transponder...");
  addItem(he, "mnuHeDel", "Delete");
  QMenu* heReg = addMenu(he, bar, "mnuHeTrs", "Transponder Registration");
  addItem(heReg, "mnuHeTrsDownBegin", "Continue");
  addItem(heReg, "mnuHeTrsDownPause", "Stop");
  addItem(heReg, "mnuHeTrsDownReReg", "Again");
  addItem(he, "mnuHeRefresh", "Refresh");
  addItem(he, "mnuHeDebug", "Remote Debugging...");
  addItem(he, "mnuHeUpdate", "Firmware Update...");
  addLine(he, "mnuHeLine1");
  addItem(he, "mnuHEProperty", "Properties...");

  QMenu* trs = addMenu(nullptr, bar, "mnuTrs", "Device");
  addItem(trs, "mnuTrsDownBegin", "Start Registration");
  addItem(trs, "mnuTrsDownPause", "Pause Registration");
  addItem(trs, "mnuTrsReg", "Register Again");
  addLine(trs, "mnuTrsLine1");
  addItem(trs, "mnuTrsLevelSetting", "Level Setting...");
  addItem(trs, "mnuTrsRemoteDetect", "Detect Again");
  addLine(trs, "mnuTrsLine2");
  addItem(trs, "mnuTrsCrtAlarm", "Current Alarms...");
  addItem(trs, "mnuTrsLog", "Alarm History...");
  addItem(trs, "mnuTrsLogDelete", "Clear Alarm History");
  addItem(trs, "mnuTrsDelete", "Delete");
  addLine(trs, "mnuTrsLine3");
  addItem(trs, "mnuTrsPanel", "Meters...");
  addItem(trs, "mnuTrsProperty", "Properties...");
}

void PopupMenus::Apply(QWidget* window, const PopupMenuState& state) {
  for (auto it = state.Items.cbegin(); it != state.Items.cend(); ++it)
    if (QAction* a = item(window, it.key())) {
      a->setVisible(it->Visible);
      a->setEnabled(it->Enabled);
    }
}

QMenu* PopupMenus::Menu(QWidget* window, const QString& name) {
  return name.isEmpty() ? nullptr : window->findChild<QMenu*>(name);
}
