#include "DirectoryBehaviour.h"

#include "DeviceBehaviour.h"
#include "Guarded.h"
#include "ParameterWindows.h"
#include "PopupMenus.h"
#include "cDeviceTree.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cIniFile.h"
#include "cTrsInfo.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

DirectoryBehaviour::DirectoryBehaviour(cDeviceTree& tree, DeviceBehaviour& devices, QWidget* window)
    : tree_(tree),
      devices_(devices),
      window_(window),
      previous_(StationContext::Current().Install<DirectoryFaces>(this)) {}

DirectoryBehaviour::~DirectoryBehaviour() {
  if (StationContext::Current().Get<DirectoryFaces>() == this)
    StationContext::Current().Install<DirectoryFaces>(previous_.get());
}

void DirectoryBehaviour::AddDirNode(const cDirInfo& dir) { tree_.AddTopNode(dir); }

void DirectoryBehaviour::UpdateFace(cDirInfo& dir) {
  Quietly([&] { tree_.UpdateDirFace(dir); });
  Quietly([&] { tree_.PlaceBelowParent(dir); });
  Quietly([&] {
    if (RedrawOnMap)
      if (const auto held = gDirInfos().Item(dir.DirID)) RedrawOnMap(held);
  });
  Quietly([&] {
    if (const auto trs = dir.IncludedTrs()) devices_.UpdateFace(*trs);
  });
}

QMenu* DirectoryBehaviour::PreparePopupMenu(const std::shared_ptr<cDirInfo>& myDir) {
  if (!myDir) return nullptr;
  const PopupMenuState state = PopupMenuState::For(myDir.get(), PopupMenuState::Options::Read(gIniFile()),
                                                   CurrentOperator ? CurrentOperator() : PopupMenuState::Operator{});
  QMenu* menu = PopupMenus::Menu(window_, state.MenuName());
  if (!menu) return nullptr;
  PopupMenus::Apply(window_, state);
  return menu;
}

void DirectoryBehaviour::PopupMenu(const std::shared_ptr<cDirInfo>& myDir) {
  if (QMenu* menu = PreparePopupMenu(myDir)) menu->popup(QCursor::pos());
}

bool DirectoryBehaviour::ShowProperty(const std::shared_ptr<cDirInfo>& myDir) {
  if (!myDir) return false;
  if (const auto trs = myDir->IncludedTrs()) return devices_.ShowProperty(*trs);
  ParameterWindows* windows = gParameterWindows();
  if (!windows) return false;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  return windows->ShowDir(myDir, window_);
}
