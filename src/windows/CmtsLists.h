#pragma once
// The CMTS lists drawn into the main window's device list: a CMTS's channels while its
// node is selected, a channel's cable modems while the channel's node is. They live in
// a library the shell does not link, which installs them in the station context; with none
// installed a CMTS's node lists its children like any other node.
#include "StationContext.h"

class cDirInfo;

class CmtsLists : public StationService {
 public:
  // Lays the list out and fills it when the node is a CMTS's or a CMTS channel's;
  // false, with the list untouched, for any other node.
  virtual bool ShowDirContent(const cDirInfo& dir) = 0;
};

inline CmtsLists* gCmtsLists() { return StationContext::Current().Get<CmtsLists>(); }
