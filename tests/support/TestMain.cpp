// The main() of every test program: an application on the offscreen platform (a
// widget application for the tests of widget libraries, a core one for the rest), a
// station context, and system message boxes answered without showing anything.
#include "StationContext.h"
#include "SystemMessageBox.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TestApplication app(argc, argv);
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
