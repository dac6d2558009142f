#pragma once
// The head-end transports, which the engine owns: the head-end collection asks for a
// head-end's transport when the head-end is added and gives it back when it leaves.
// A station service: the engine installs its implementation in the station context;
// with none installed, head-ends have no transport.
#include "StationContext.h"

class cHeInfo;

class HeTransports : public StationService {
 public:
  // Creates and configures the transport numbered he.HeID; a failure is raised.
  virtual void LoadHeManager(cHeInfo& he) = 0;
  // Destroys the head-end's transport.
  virtual void RemoveHeManager(cHeInfo& he) = 0;
};
