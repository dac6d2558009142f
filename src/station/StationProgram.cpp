#include "StationProgram.h"

#include "EngineOptions.h"
#include "HeDetection.h"
#include "HeRefreshCycle.h"
#include "StationHeadEndWindows.h"
#include "RegistrationWalk.h"
#include "MainWindowHooks.h"
#include "ModFunction.h"
#include "SnmpEngine.h"
#include "StartAlarmCheck.h"
#include "StationDeviceWindows.h"
#include "StationHeadEndWindows.h"
#include "StationParameterWindows.h"
#include "StationReportWindows.h"
#include "frmSplash.h"
#include "StationRfChannelWindows.h"
#include "TrapDispatch.h"
#include "cCmtsChannelTexts.h"
#include "cCmtsLists.h"
#include "cRsCmts.h"
#include "cIniFile.h"
#include "cStationOptions.h"
#include "frmSnmp.h"
#include "modFlashFace.h"

#include <QTimer>
#include <QWidget>

// The report windows need no engine: they are there from the start.
StationProgram::StationProgram()
    : reportWindows_(std::make_unique<StationReportWindows>([this] { return backup_; })),
      installedReports_(std::make_unique<ScopedService<ReportWindows>>(reportWindows_.get())) {}

StationProgram::~StationProgram() {
  // The services go back to what they were before the windows behind them go.
  installedHeWindows_.reset();
  heWindows_.reset();
  installedReports_.reset();
  reportWindows_.reset();
  installedPages_.reset();
  installed_.reset();
  installedRf_.reset();
  rfWindows_.reset();
  cmtsLists_.reset();
  cmtsTexts_.reset();
  cmts_.reset();
  pageWindows_.reset();
  deviceWindows_.reset();
  heDetection_.reset();
  heRefresh_.reset();
  engineWindow_.reset();
  engine_.reset();
}

void StationProgram::Wire(StartUp::Options& options) {
  options.StartEngine = [this] { return StartEngine(); };
  options.ShowEngineWindow = [this] { ShowEngineWindow(); };
  options.SplashLoaded = [this](frmSplash& splash) { backup_ = &splash.BkFile1; };
}

SnmpEngine* StationProgram::StartEngine() {
  if (engine_) return engine_.get();
  engine_ = std::make_unique<SnmpEngine>(EngineOptions::Station(gIniFile(), gStationOptions()));
  engine_->StatusMessage = [](const QString& text, bool forced) { ShowStatusMessage(text, forced); };
  engine_->AlertBeep = [](const QString& kind) { AlertBeep(kind); };
  TrapDispatch::Options& traps = engine_->Traps().Settings();
  traps = TrapDispatch::StationOptions(gStationOptions());
  traps.MaximizeMain = [] {
    MainWindowHooks* hooks = gMainWindowHooks();
    QWidget* w = hooks ? hooks->MainWindow() : nullptr;
    if (w && w->isMinimized()) w->showMaximized();
  };
  engine_->Load();
  wireHeRefresh();
  engine_->StartTimers();
  // Once the start-up has ended: the devices' alarms are read and brought into line
  // with what was recorded before the station stopped.
  SnmpEngine* engine = engine_.get();
  QTimer::singleShot(0, engine, [engine] { engine->AlarmChecks().Start(); });
  engineWindow_ = std::make_unique<frmSnmp>(*engine_);
  deviceWindows_ = std::make_unique<StationDeviceWindows>(*engine_);
  installed_ = std::make_unique<ScopedService<DeviceWindows>>(deviceWindows_.get());
  pageWindows_ = std::make_unique<StationParameterWindows>(*engine_);
  installedPages_ = std::make_unique<ScopedService<ParameterWindows>>(pageWindows_.get());
  cmts_ = std::make_unique<cRsCmts>(*engine_);
  StationContext::Current().Install<CmtsView>(cmts_.get());
  cmtsTexts_ = std::make_unique<cCmtsChannelTexts>();
  StationContext::Current().Install<CmtsChannelTexts>(cmtsTexts_.get());
  cmtsLists_ = std::make_unique<cCmtsLists>(*cmts_);
  StationContext::Current().Install<CmtsLists>(cmtsLists_.get());
  rfWindows_ = std::make_unique<StationRfChannelWindows>(*engine_);
  installedRf_ = std::make_unique<ScopedService<RfChannelWindows>>(rfWindows_.get());
  return engine_.get();
}

void StationProgram::wireHeRefresh() {
  heRefresh_ = std::make_unique<HeRefreshCycle>(*engine_);
  HeRefreshCycle* cycle = heRefresh_.get();
  heDetection_ = std::make_unique<HeDetection>(*engine_, *cycle);
  StationContext::Current().Install<HeadEndRefresh>(heDetection_.get());
  heWindows_ = std::make_unique<StationHeadEndWindows>(*engine_, *heDetection_);
  installedHeWindows_ = std::make_unique<ScopedService<HeadEndWindows>>(heWindows_.get());
  const auto check = [cycle](const TrsPtr& trs) { cycle->SendChkTrsInfo(trs); };
  engine_->SendChkTrsInfo = check;
  engine_->Walk().SendChkTrsInfo = check;
  engine_->Walk().RestartHeRefresh = [cycle] { return cycle->RestartCycle(); };
  TrapDispatch::Options& traps = engine_->Traps().Settings();
  traps.SendChkTrsInfo = check;
  traps.RefreshHe = [cycle](const std::shared_ptr<cHeInfo>& he) { cycle->RefreshHe(he); };
  // Once the start-up has ended: the main window connects the transponder sync's tree
  // editing after the engine starts, and a walk must not wait on a start-up still running.
  QTimer::singleShot(0, cycle, [cycle] { cycle->RefreshAllAtStart(); });
  cycle->StartBackPolling();
}

void StationProgram::ShowEngineWindow() {
  if (!engineWindow_) return;
  engineWindow_->show();
  engineWindow_->raise();
  engineWindow_->activateWindow();
}
