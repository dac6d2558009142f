#pragma once
// The programs really run while it lives: the test main installs a runner that starts
// none.
#include "CommandRunner.h"

namespace testsupport {

class RealCommands {
 public:
  RealCommands() : previous_(CommandRunner::Install(nullptr)) {}
  ~RealCommands() { CommandRunner::Install(previous_); }
  RealCommands(const RealCommands&) = delete;
  RealCommands& operator=(const RealCommands&) = delete;

 private:
  CommandRunner* previous_;
};

}  // namespace testsupport
