// Sondrel: finds IP transponders on the local segment by broadcast and sets their IP
// parameters and trap receivers.
#include "PrivateFiles.h"
#include "StationContext.h"
#include "StationFolder.h"
#include "WidgetServices.h"
#include "cRoot.h"
#include "frmMain.h"
#include "modlanguage.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  // Whatever the programs create in the station folder is their owner's alone.
  PrivateFiles::UseOwnerOnlyModes();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Sondrel"));
  QApplication::setApplicationVersion(QStringLiteral(SONDREL_VERSION));
  // The tool's replaceable services: the message box and the tone output.
  StationContext context;
  InstallWidgetServices(context);
  StationFolder::Init(QApplication::arguments());
  // Its settings name the devices' communities; one an earlier version left readable
  // to others is closed.
  PrivateFiles::Tighten(StationFolder::FilePath(QStringLiteral("Sondrel.ini")));
  gLanguage = 2;  // the tool's texts are fixed English ones
  sondrel::RegisterTrapTableMibs();
  sondrel::RegisterTrapEnableEnums();
  sondrel::LoadSettings(StationFolder::AppPath());
  sondrel::frmMain window(QApplication::applicationVersion());
  window.show();
  return app.exec();
}
