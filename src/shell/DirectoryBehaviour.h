#pragma once
// What a directory node does on the screen: its face in the tree and on the map, the
// pop-up menu it opens and its property window. The main window owns one and installs
// it as the DirectoryFaces of the directory behaviour (cRsDir) while it lives.
#include "DirectoryFaces.h"
#include "PopupMenuState.h"

#include <functional>
#include <memory>

class QMenu;
class QWidget;
class DeviceBehaviour;
class cDeviceTree;
class cDirInfo;
class cTrsInfo;

class DirectoryBehaviour : public DirectoryFaces {
 public:
  DirectoryBehaviour(cDeviceTree& tree, DeviceBehaviour& devices, QWidget* window);
  ~DirectoryBehaviour() override;
  DirectoryBehaviour(const DirectoryBehaviour&) = delete;
  DirectoryBehaviour& operator=(const DirectoryBehaviour&) = delete;

  // Redraws the node's map icon when the map tab shows the node's map.
  std::function<void(const std::shared_ptr<cDirInfo>&)> RedrawOnMap;
  // The operator and the window as the menus need them now.
  std::function<PopupMenuState::Operator()> CurrentOperator;

  // DirectoryFaces
  void AddDirNode(const cDirInfo& dir) override;
  void UpdateFace(cDirInfo& dir) override;

  // The node's pop-up menu with its items set for the node; nullptr when it opens
  // none (no node, a CMTS channel).
  QMenu* PreparePopupMenu(const std::shared_ptr<cDirInfo>& myDir);
  // Prepares it and opens it at the pointer.
  void PopupMenu(const std::shared_ptr<cDirInfo>& myDir);
  // The node's property window (a device's own for a device node); false when none
  // was shown.
  bool ShowProperty(const std::shared_ptr<cDirInfo>& myDir);

 private:
  cDeviceTree& tree_;
  DeviceBehaviour& devices_;
  QWidget* window_;
  ServiceRef<DirectoryFaces> previous_;
};
