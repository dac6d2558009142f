// The operator library's administration window and a host's own main window share the
// name frmMain (and the object name "frmMain"): linked into one program they stay two
// classes, and each window keeps its own meta-object.
#include "frmMain.h"

#include <QMainWindow>
#include <gtest/gtest.h>

// The host's main window, at global scope as the station's is.
class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  frmMain() { setObjectName(QStringLiteral("frmMain")); }
  int HostOnly() const { return 7; }
};

namespace {

TEST(HostMainWindow, TheLibrarysFrmMainLinksBesideTheHosts) {
  frmMain host;
  TavrelLib::frmMain library;
  EXPECT_EQ(host.HostOnly(), 7);
  EXPECT_EQ(host.objectName(), QStringLiteral("frmMain"));
  EXPECT_EQ(library.objectName(), QStringLiteral("frmMain")) << "translation by object name";
  EXPECT_STREQ(host.metaObject()->className(), "frmMain");
  EXPECT_STREQ(library.metaObject()->className(), "TavrelLib::frmMain");
  EXPECT_NE(host.metaObject(), library.metaObject());
  EXPECT_TRUE(qobject_cast<QDialog*>(&library));
  EXPECT_FALSE(qobject_cast<QDialog*>(&host));
}

}  // namespace

#include "tst_HostMainWindow.moc"
