// The station program: the start-up runs, then everything happens in the event loop
// until the exit ends it.
#include "StartUp.h"
#include "PrivateFiles.h"
#include "StationContext.h"
#include "StationFolder.h"
#include "StationProgram.h"
#include "WidgetServices.h"

#include <QApplication>

int main(int argc, char** argv) {
  // Whatever the programs create in the station folder is their owner's alone.
  PrivateFiles::UseOwnerOnlyModes();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Veltrim"));
  QApplication::setApplicationVersion(QStringLiteral(VELTRIM_VERSION));
  QApplication::setQuitOnLastWindowClosed(false);
  // The station's replaceable services; the shell installs its own dialogs over these.
  StationContext station;
  InstallWidgetServices(station);
  StationFolder::Init(QApplication::arguments());

  // The engine and its windows outlive the start-up object, which is destroyed first.
  StationProgram program;
  StartUp::Options options;
  options.Arguments = QApplication::arguments().mid(1);
  program.Wire(options);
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
