#pragma once
// What the directory behaviour asks of the windows that show the directory: a node for
// a new directory and a node's face (text, picture, place below its parent, map icon,
// its device's face). A station service the main window installs; with none installed
// nothing is shown and nothing fails.
#include "StationContext.h"

class cDirInfo;

class DirectoryFaces : public StationService {
 public:
  // A node for the directory, at the top level, without text or picture.
  virtual void AddDirNode(const cDirInfo& dir) = 0;
  // The node's text and picture, its place below its parent's node, its map icon and
  // its device's face. A step that fails is skipped.
  virtual void UpdateFace(cDirInfo& dir) = 0;
};
