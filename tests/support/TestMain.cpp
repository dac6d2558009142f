// The main() of every test program: a widget application on the offscreen platform,
// and system message boxes answered without showing anything.
#include "SystemMessageBox.h"
#include "TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SystemMessageBox::SetHandler([](const QString&, const QString&, SystemMessageBox::Icon,
                                  SystemMessageBox::Buttons) { return SystemMessageBox::kOk; });
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  testsupport::DropCreatedDatabases();
  return rc;
}
