// The station program: the start-up runs, then everything happens in the event loop
// until the exit ends it.
#include "EngineOptions.h"
#include "MainWindowHooks.h"
#include "ModFunction.h"
#include "SnmpEngine.h"
#include "StartUp.h"
#include "StationContext.h"
#include "StationDeviceWindows.h"
#include "StationFolder.h"
#include "TrapDispatch.h"
#include "WidgetServices.h"
#include "cIniFile.h"
#include "cStationOptions.h"
#include "modFlashFace.h"
#include "frmSnmp.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Veltrim"));
  QApplication::setApplicationVersion(QStringLiteral(VELTRIM_VERSION));
  QApplication::setQuitOnLastWindowClosed(false);
  // The station's replaceable services; the shell installs its own dialogs over these.
  StationContext station;
  InstallWidgetServices(station);
  StationFolder::Init(QApplication::arguments());

  // The engine and its hidden window, made once the model is loaded; both outlive the
  // start-up object, which is destroyed first.
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<frmSnmp> engineWindow;
  // The device windows work over the engine, so they go before it.
  std::unique_ptr<StationDeviceWindows> deviceWindows;

  StartUp::Options options;
  options.Arguments = QApplication::arguments().mid(1);
  options.StartEngine = [&]() -> SnmpEngine* {
    if (engine) return engine.get();
    engine = std::make_unique<SnmpEngine>(EngineOptions::Station(gIniFile(), gStationOptions()));
    engine->StatusMessage = [](const QString& text, bool forced) { ShowStatusMessage(text, forced); };
    engine->AlertBeep = [](const QString& kind) { AlertBeep(kind); };
    TrapDispatch::Options& traps = engine->Traps().Settings();
    traps = TrapDispatch::StationOptions(gStationOptions());
    traps.MaximizeMain = [] {
      MainWindowHooks* hooks = gMainWindowHooks();
      QWidget* w = hooks ? hooks->MainWindow() : nullptr;
      if (w && w->isMinimized()) w->showMaximized();
    };
    engine->Load();
    engine->StartTimers();
    engineWindow = std::make_unique<frmSnmp>(*engine);
    deviceWindows = std::make_unique<StationDeviceWindows>(*engine);
    station.Install<DeviceWindows>(deviceWindows.get());
    return engine.get();
  };
  options.ShowEngineWindow = [&] {
    if (!engineWindow) return;
    engineWindow->show();
    engineWindow->raise();
    engineWindow->activateWindow();
  };
  int code = 0;
  bool ended = false;
  options.EndProcess = [&](int c) {
    code = c;
    ended = true;
    QApplication::exit(c);
  };
  StartUp startUp(std::move(options));
  if (startUp.Main() == StartUp::Outcome::Running && !ended) code = QApplication::exec();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return code;
}
