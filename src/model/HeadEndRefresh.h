#pragma once
// The head-end service as the directory commands and the main window's menu reach it:
// the refresh of a head-end's transponder table and the detection of a head-end just
// added. A station service the running program installs over its engine; with none
// installed nothing is refreshed or detected.
#include <QString>
#include "StationContext.h"

class cHeInfo;

class HeadEndRefresh : public StationService {
 public:
  // Marks the head-end for a refresh and starts the next one when none is running.
  virtual void RefreshHe(cHeInfo& he) = 0;
  // Asks the head-end at "address:port" for its common information, whose answer
  // creates or updates it.
  virtual void HeDected(const QString& HEIP) = 0;
};

inline HeadEndRefresh* gHeadEndRefresh() { return StationContext::Current().Get<HeadEndRefresh>(); }
