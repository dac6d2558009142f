// The main() of every test program: an application on the offscreen platform (a
// widget application for the tests of widget libraries, a core one for the rest), a
// station context, system message boxes answered without showing anything, and no
// outside command started (route and address-table changes would alter the machine the
// tests run on; a test that checks a command installs its own recording runner).
#include "CommandRunner.h"
#include "StationContext.h"
#include "SystemMessageBox.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <memory>

#if VELTRIM_TEST_WIDGETS
#include "WidgetServices.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

class AnsweringOk : public MessageBoxService {
 public:
  int Show(const QString&, const QString&, SystemMessageBox::Icon, SystemMessageBox::Buttons) override {
    return SystemMessageBox::kOk;
  }
};

class NoCommands : public CommandRunner {
 public:
  CommandResult Run(const QString& program, const QStringList& arguments) override {
    fprintf(stderr, "test: not started: %s %s\n", qPrintable(program), qPrintable(arguments.join(u' ')));
    return {};
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TestApplication app(argc, argv);
  NoCommands noCommands;
  CommandRunner::Install(&noCommands);
  StationContext station;
  station.Adopt<MessageBoxService>(std::make_unique<AnsweringOk>());
#if VELTRIM_TEST_WIDGETS
  InstallWidgetServices(station);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  testsupport::DropCreatedDatabases();
  return rc;
}
