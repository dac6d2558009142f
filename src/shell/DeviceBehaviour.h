#pragma once
// What a device does on the screen and to its registration: its face in the device
// tree, the device list and the map, its property window, the pause and the new
// registration. The main window owns one; the engine's registration walk redraws
// devices through it.
#include <functional>

class QWidget;
class cDeviceList;
class cDeviceTree;
class cTrsInfo;

class DeviceBehaviour {
 public:
  DeviceBehaviour(cDeviceTree& tree, cDeviceList& list, QWidget* owner);

  // True while the map tab is shown: the map then draws the device and its list row is
  // left as it is.
  std::function<bool()> MapShown;
  // Redraws the device's icon when its map is the one shown.
  std::function<void(const cTrsInfo&)> RedrawOnMap;
  // Redraws the device's tree node (text, picture, its siblings' order), and its map
  // icon or its list row. A step that fails is skipped.
  void UpdateFace(cTrsInfo& trs);
  // Registers the device anew through the engine's registration walk, which keeps its
  // record row, a head-end's own row and its alarm and value history; a device
  // already pending is left alone. Without an engine it is refused (a raised error).
  static void Rereg(cTrsInfo& trs);
  // A device whose registration is not settled becomes paused. Neither saved nor drawn.
  static void RegPause(cTrsInfo& trs);

  // The property window the device opens, by the first condition that holds.
  enum class PropertyWindow { HeadEnd, Hms, Camera, Standard };
  static PropertyWindow ChoosePropertyWindow(const cTrsInfo& trs);
  // Opens the device's property window modally; false, with nothing shown, for a
  // device whose registration is not settled or whose window could not be filled.
  // Without an installed window the read-only view of its record stands in.
  bool ShowProperty(cTrsInfo& trs);

 private:
  cDeviceTree& tree_;
  cDeviceList& list_;
  QWidget* owner_;
};
