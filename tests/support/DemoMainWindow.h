#pragma once
// The main window over the demo network's database, its face loaded, the operator "ana"
// logged in with every right; ending the program does nothing.
#include "DemoNetwork.h"
#include "FakeSession.h"
#include "frmMain.h"

#include <memory>

namespace shelltest {

class DemoMainWindow : public DemoStation {
 protected:
  void SetUp() override {
    DemoStation::SetUp();
    w = std::make_unique<frmMain>(&session);
    frmMain::Services s;
    s.ExitProgram = [] {};
    w->SetServices(s);
    w->LoadFace();
  }
  void TearDown() override {
    w.reset();
    DemoStation::TearDown();
  }

  FakeSession session;
  std::unique_ptr<frmMain> w;
};

}  // namespace shelltest
