#pragma once
// What the running program adds to the start-up: the engine, made once the model is
// loaded and started with the station's options, its hidden window, and the device
// windows and the pages over it, and the report windows from the start. The start-up
// reaches them through the hooks Wire fills. They outlive
// the start-up object, which the program destroys first.
#include "StartUp.h"
#include "StationContext.h"

#include <memory>

class BkFile;
class DeviceWindows;
class ReportWindows;
class StationReportWindows;
class HeDetection;
class StationHeadEndWindows;
class HeRefreshCycle;
class HeadEndWindows;
class StationHeadEndWindows;
class ParameterWindows;
class ReportWindows;
class cCmtsChannelTexts;
class cCmtsLists;
class cRsCmts;
class SnmpEngine;
class StationDeviceWindows;
class StationParameterWindows;
class RfChannelWindows;
class StationRfChannelWindows;
class frmSnmp;

class StationProgram {
 public:
  StationProgram();
  ~StationProgram();
  StationProgram(const StationProgram&) = delete;
  StationProgram& operator=(const StationProgram&) = delete;

  // Fills the start-up's engine hooks with this program's.
  void Wire(StartUp::Options& options);
  // The engine once started; nullptr before.
  SnmpEngine* Engine() const { return engine_.get(); }
  frmSnmp* EngineWindow() const { return engineWindow_.get(); }
  HeRefreshCycle* HeRefresh() const { return heRefresh_.get(); }

 private:
  SnmpEngine* StartEngine();
  void wireHeRefresh();
  void ShowEngineWindow();

  std::unique_ptr<SnmpEngine> engine_;
  std::unique_ptr<frmSnmp> engineWindow_;
  // The head-end refresh cycle, reached by the engine's, the traps' and the
  // directory's calls.
  std::unique_ptr<HeRefreshCycle> heRefresh_;
  // The head-end detection and settings over it: the installed head-end service.
  std::unique_ptr<HeDetection> heDetection_;
  // The head-end windows over them.
  std::unique_ptr<StationHeadEndWindows> heWindows_;
  std::unique_ptr<ScopedService<HeadEndWindows>> installedHeWindows_;
  // The device windows work over the engine, so they go before it.
  std::unique_ptr<StationDeviceWindows> deviceWindows_;
  std::unique_ptr<ScopedService<DeviceWindows>> installed_;
  // The pages likewise.
  std::unique_ptr<StationParameterWindows> pageWindows_;
  std::unique_ptr<ScopedService<ParameterWindows>> installedPages_;
  // The CMTS view over the engine, the channel nodes' texts it gives the tree and its
  // lists in the main window.
  std::unique_ptr<cRsCmts> cmts_;
  std::unique_ptr<cCmtsChannelTexts> cmtsTexts_;
  std::unique_ptr<cCmtsLists> cmtsLists_;
  // The report and upkeep windows, which need no engine; the backup window works on the
  // splash window's list.
  BkFile* backup_ = nullptr;
  std::unique_ptr<StationReportWindows> reportWindows_;
  std::unique_ptr<ScopedService<ReportWindows>> installedReports_;
  // The RF channel chart and the RF tester's windows over the engine.
  std::unique_ptr<StationRfChannelWindows> rfWindows_;
  std::unique_ptr<ScopedService<RfChannelWindows>> installedRf_;
};
