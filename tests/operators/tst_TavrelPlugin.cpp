// A host that loads the library from disk by its path and drives it only through
// dispatch identifiers and the events' signatures, as the main program does.
#include "DialogDriver.h"
#include "IniStore.h"
#include "PasswordHash.h"
#include "PluginHost.h"
#include "TestSupport.h"
#include "modDbUpgrade.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <memory>


namespace {

// The library's dispatch identifiers, as a host writes them down.
constexpr int kLoginName = 0x68030001, kWorkerName = 0x68030002, kDBConnection = 0x68030000,
              kLogin = 0x60030004, kInternalLogin = 0x60030009, kAuth = 0x4003000A, kWorkerID = 0x6803000B,
              kLoginSystem = 0x6003000D, kCheckAuthID = 0x6003000E, kLanguage = 0x6803000A;
constexpr int kAuthGorupCount = 0x40030001, kAuthsAdd = 0x60030001, kAuthsCount = 0x68030000;

using pluginhost::BoxAnswerer;
using pluginhost::Call;
using pluginhost::ErrorNumber;

class PluginHost : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("VELTRIM_HOME", testsupport::BuiltStation().toUtf8());
    QDir::setCurrent(dir.path());
    // A copy of its own, so that Tavrel.INI beside it belongs to this test.
    libraryPath = dir.filePath("libTavrel.so");
    ASSERT_TRUE(QFile::copy(TAVREL_PLUGIN_PATH, libraryPath));
    control.reset(pluginhost::LoadControl(libraryPath, "TavrelLib.Tavrel", loader));
    ASSERT_NE(control, nullptr);

    db = std::make_unique<DbConnection>();
    db->Open(testsupport::NewSource(GetParam(), dir), true);
    UpgradeDatabase(*db, AdminSeed{QStringLiteral("admin"), QStringLiteral("root-pw")});
    db->Execute("INSERT INTO WorkerInfo (LoginName, WorkerName, UserPWD) VALUES (?, ?, ?)",
                {QString("ana"), QString("Ana Li"), PasswordHash::Hash("pw")});
    db->Execute("INSERT INTO WorkerGroup (GroupName) VALUES ('Ops')");
    db->Execute("INSERT INTO WorkerToGroup (WorkerID, GroupID) SELECT W.WorkerID, G.GroupID FROM WorkerInfo W, "
                "WorkerGroup G WHERE W.LoginName = 'ana'");
    db->Execute("INSERT INTO WorkerGroupToAuth (GroupID, AuthID) SELECT GroupID, 7 FROM WorkerGroup");

    Call(control.get(), kLanguage, {2});
    Call(control.get(), kDBConnection, {db->ConnectionName()});
    ASSERT_EQ(ErrorNumber(control.get()), 0);
    QObject::connect(control.get(), SIGNAL(evtLogOperate(QString,QString)), &recorder,
                     SLOT(setText(QString)));
  }
  void TearDown() override {
    control.reset();
    QDir::setCurrent(QDir::tempPath());
  }

  QTemporaryDir dir;
  QString libraryPath;
  std::unique_ptr<QPluginLoader> loader;
  std::unique_ptr<QObject> control;
  std::unique_ptr<DbConnection> db;
  QLabel recorder;  // shows the LogType of the last event
};

TEST_P(PluginHost, RegistersRightsLogsInAndChecksRightsByIdentifier) {
  QObject* auths = Call(control.get(), kAuth).value<QObject*>();
  ASSERT_NE(auths, nullptr);
  Call(auths, kAuthGorupCount, {2});
  EXPECT_EQ(Call(auths, kAuthGorupCount).toInt(), 2);
  Call(auths, kAuthsAdd, {1, 7});
  Call(auths, kAuthsAdd, {2, 8});
  EXPECT_EQ(ErrorNumber(auths), 0);
  Call(auths, kAuthsAdd, {2, 7});
  EXPECT_EQ(ErrorNumber(auths), 457);  // the duplicate-key error reaches the host
  EXPECT_EQ(Call(auths, kAuthsCount).toInt(), 2);

  EXPECT_EQ(Call(control.get(), kWorkerID).toString(), "0");
  EXPECT_FALSE(Call(control.get(), kCheckAuthID, {7}).toBool());
  {
    BoxAnswerer boxes;
    EXPECT_FALSE(Call(control.get(), kLoginSystem, {QString("ana"), QString("nope")}).toBool());
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0], "The password is wrong. Please enter it again.");
    EXPECT_EQ(recorder.text(), "");
  }
  EXPECT_TRUE(Call(control.get(), kLoginSystem, {QString("ANA"), QString("pw")}).toBool());
  EXPECT_EQ(recorder.text(), "UserLogin");
  EXPECT_EQ(Call(control.get(), kLoginName).toString(), "ana");
  EXPECT_EQ(Call(control.get(), kWorkerName).toString(), "Ana Li");
  EXPECT_EQ(Call(control.get(), kWorkerID).toString(), "2");
  EXPECT_TRUE(Call(control.get(), kCheckAuthID, {7}).toBool());
  EXPECT_FALSE(Call(control.get(), kCheckAuthID, {8}).toBool());

  // The seeded administrator's password was stored hashed by the upgrade.
  EXPECT_TRUE(Call(control.get(), kLoginSystem, {QString("admin"), QString("root-pw")}).toBool());
  EXPECT_EQ(Call(control.get(), kWorkerID).toString(), "1");
  EXPECT_FALSE(Call(control.get(), kCheckAuthID, {7}).toBool());
  EXPECT_TRUE(Call(control.get(), kInternalLogin, {QString("ana"), true}).toBool());
  EXPECT_EQ(Call(control.get(), kWorkerID).toString(), "2");
  EXPECT_FALSE(Call(control.get(), kInternalLogin, {QString("nobody"), true}).toBool());
  EXPECT_EQ(Call(control.get(), kWorkerID).toString(), "2");
}

TEST_P(PluginHost, LoginDialogRemembersTheNameBesideTheLibrary) {
  BoxAnswerer boxes;
  WhenShown("frmLogin", [](QDialog* dlg) {
    QTest::mouseClick(Child<QCheckBox>(dlg, "chk"), Qt::LeftButton);
    Child<QLineEdit>(dlg, "txtUserName")->setText("Ana");
    Child<QLineEdit>(dlg, "txtPassWord")->setText("pw");
    QTest::mouseClick(Child<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
    QTimer::singleShot(0, dlg, [dlg] {
      if (dlg->isVisible()) {
        ADD_FAILURE() << "the login was refused";
        dlg->reject();
      }
    });
  });
  EXPECT_TRUE(Call(control.get(), kLogin).toBool());
  EXPECT_EQ(recorder.text(), "UserLogin");
  EXPECT_EQ(IniStore::GetProfileString(dir.filePath("Tavrel.INI"), "Worker", "LoginName", 144), "Ana");
  EXPECT_EQ(IniStore::GetProfileString(dir.filePath("Tavrel.INI"), "Worker", "DispLoginName", 144), "1");
  EXPECT_TRUE(boxes.Texts.empty()) << boxes.Texts.join("|").toStdString();
}

TEST_P(PluginHost, LibraryTextsNeverTouchTheHostsConnections) {
  // The library loads its texts through connections of its own; their names must
  // never be the host's, whatever the two counters say.
  std::vector<std::unique_ptr<DbConnection>> spare;
  for (int i = 0; i < 6; ++i) {
    spare.push_back(std::make_unique<DbConnection>());
    spare.back()->Open(testsupport::NewSqliteSource(dir, QStringLiteral("spare%1.db").arg(i)), true);
  }
  for (int language : {1, 2, 1, 2}) Call(control.get(), kLanguage, {language});
  EXPECT_EQ(ErrorNumber(control.get()), 0);
  EXPECT_TRUE(db->IsOpen());
  for (const auto& c : spare) EXPECT_TRUE(c->IsOpen());
  EXPECT_TRUE(Call(control.get(), kLoginSystem, {QString("ana"), QString("pw")}).toBool());
}

VELTRIM_INSTANTIATE_ENGINES(PluginHost);

}  // namespace
