#pragma once
// The head-end transports, which the engine owns: the head-end collection asks for a
// head-end's transport when the head-end is added and gives it back when it leaves.
class cHeInfo;

class HeTransports {
 public:
  virtual ~HeTransports() = default;
  // Creates and configures the transport numbered he.HeID; a failure is raised.
  virtual void LoadHeManager(cHeInfo& he) = 0;
  // Destroys the head-end's transport.
  virtual void RemoveHeManager(cHeInfo& he) = 0;
};
