#pragma once
// The head-end service's refresh of a head-end's transponder table, as the directory
// commands and the main window's menu ask for it. A station service the running
// program installs over its engine; with none installed nothing is refreshed.
#include "StationContext.h"

class cHeInfo;

class HeadEndRefresh : public StationService {
 public:
  // Marks the head-end for a refresh and starts the next one when none is running.
  virtual void RefreshHe(cHeInfo& he) = 0;
};

inline HeadEndRefresh* gHeadEndRefresh() { return StationContext::Current().Get<HeadEndRefresh>(); }
