// The start-up and the exit driven with real SQLite files (or a PostgreSQL database)
// and the real operator library: the file check, the single instance, the restart
// login, the rights, the log rotation and the restart at the exit.
#include "AnsiCodec.h"
#include "PasswordHash.h"
#include "PrivateFiles.h"
#include "TestSupport.h"
#include "RestartRequest.h"
#include "StartUp.h"
#include "QVCommonInfo.h"
#include "StationFixture.h"
#include "StationMarker.h"
#include "ModFunction.h"
#include "ModFunctionUi.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "modErr.h"
#include "modlanguage.h"
#include "cMIBInfos.h"
#include "cTrsInfos.h"
#include "cTrsTypeS.h"

#include <QAction>
#include <QDirIterator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace {

class StartUpTest : public StationFixture {
 protected:
  std::unique_ptr<StartUp> Make(const QStringList& args = {}) {
    StartUp::Options o;
    o.Arguments = args;
    o.TavrelLibrary = library;
    o.Loaders.LoadMibInfos = [this] { steps << "LoadMibInfos"; };
    o.Loaders.LoadMibEnums = [this] { steps << "LoadMibEnums"; };
    o.Loaders.LoadTrsTypes = [this] { steps << "LoadTrsTypes"; };
    o.Loaders.LoadHeInfos = [this] { steps << "LoadHeInfos"; };
    o.Loaders.LoadTrsInfos = [this](const ModelLoaders::Progress& p) {
      steps << "LoadTrsInfos";
      for (int i = 1; i <= 3; ++i) p(i, 3);
    };
    o.Loaders.LoadDirInfos = [this] { steps << "LoadDirInfos"; };
    o.StartEngine = [this] {
      steps << "StartEngine";
      return nullptr;
    };
    o.EndProcess = [this](int code) { ends << code; };
    return std::make_unique<StartUp>(std::move(o));
  }
  static void Drain() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // Ends a running start as the operator's close does.
  void Close(std::unique_ptr<StartUp>& s) {
    if (s->MainWindow()) s->MainWindow()->close();
    s.reset();
    Drain();
  }
  // A start that logs the administrator in through a restart request.
  std::unique_ptr<StartUp> StartAsAdmin() {
    EXPECT_TRUE(RestartRequest(dir.path()).Store("admin"));
    auto s = Make({"Login:admin|Veltrim"});
    ModalAnswerer noDialog([](QDialog* d) {
      ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
      d->reject();
    });
    EXPECT_EQ(s->Main(), StartUp::Outcome::Running);
    return s;
  }
  void AddOperator(const QString& login, std::initializer_list<int> rights) {
    DbConnection db;
    db.Open(Postgres() ? source : testsupport::NewSqliteSource(dir, "Veltrim.db"));
    db.Execute("INSERT INTO WorkerInfo (LoginName, WorkerName, UserPWD) VALUES (?, ?, ?)",
               {login, login, PasswordHash::Hash("pw")});
    db.Execute("INSERT INTO WorkerGroup (GroupName) VALUES (?)", {login + "-group"});
    db.Execute("INSERT INTO WorkerToGroup (WorkerID, GroupID) SELECT W.WorkerID, G.GroupID FROM WorkerInfo W, "
               "WorkerGroup G WHERE W.LoginName = ? AND G.GroupName = ?",
               {login, login + "-group"});
    for (int r : rights)
      db.Execute("INSERT INTO WorkerGroupToAuth (GroupID, AuthID) SELECT GroupID, ? FROM WorkerGroup "
                 "WHERE GroupName = ?",
                 {r, login + "-group"});
  }

  QStringList steps;
  QList<int> ends;
};

TEST_P(StartUpTest, EachMissingFileEndsTheStartWithItsMessageInBothLanguages) {
  struct Case {
    const char* file;
    int language;
    const char* text;
    const char* title;
  };
  const Case cases[] = {
      {"Veltrim.db", 1, "找不到网管数据库文件 Veltrim.db，程序将退出。", "文件检查"},
      {"Veltrim.db", 2, "The network database Veltrim.db is missing. The program ends.", "File Check"},
      {"SysInfo.db", 1, "找不到系统数据库文件 SysInfo.db，程序将退出。", "文件检查"},
      {"SysInfo.db", 2, "The system database SysInfo.db is missing. The program ends.", "File Check"},
      {"OEMinfo.bin", 1, "找不到OEM信息文件 OEMinfo.bin，程序将退出。", "文件检查"},
      {"OEMinfo.bin", 2, "The branding file OEMinfo.bin is missing. The program ends.", "File Check"},
  };
  for (const Case& c : cases) {
    if (Postgres() && QString(c.file) == "Veltrim.db") continue;  // the server holds it
    SCOPED_TRACE(std::string(c.file) + " / " + std::to_string(c.language));
    const QString path = dir.filePath(c.file);
    const QString kept = path + ".kept";
    ASSERT_TRUE(QFile::rename(path, kept));
    Ini("FormFace", "Language", QString::number(c.language));
    steps.clear();
    ends.clear();
    {
      testsupport::MessageBoxRecorder boxes;
      auto s = Make();
      EXPECT_EQ(s->Main(), StartUp::Outcome::MissingFile);
      ASSERT_EQ(boxes.Boxes.size(), 1u);
      EXPECT_EQ(boxes.Boxes[0].Text.section('\n', 0, 0), QString::fromUtf8(c.text));
      EXPECT_TRUE(boxes.Boxes[0].Text.endsWith(c.file));  // and where it was looked for
      EXPECT_EQ(boxes.Boxes[0].Title, QString::fromUtf8(c.title));
      EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Exclamation);
      EXPECT_FALSE(gADO().Connection().IsOpen());
      EXPECT_TRUE(steps.isEmpty()) << steps.join(",").toStdString();
      EXPECT_EQ(ends, QList<int>{1});
      s.reset();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("BackupDB")));  // nothing to back up
    ASSERT_TRUE(QFile::rename(kept, path));
  }
}

TEST_P(StartUpTest, TheFileCheckLooksInTheDatabaseFolder) {
  if (Postgres()) GTEST_SKIP() << "SQLite files only";
  QDir(dir.path()).mkdir("data");
  for (const char* f : {"Veltrim.db", "SysInfo.db"}) QFile::rename(dir.filePath(f), dir.filePath(QString("data/") + f));
  Ini("DBSource", "Path", dir.filePath("data"));
  auto s = StartAsAdmin();
  EXPECT_EQ(gADO().Connection().Source().FilePath, dir.filePath("data/Veltrim.db"));
  EXPECT_EQ(s->Splash()->BkFile1.SourceFiles(), (QStringList{dir.filePath("data/Veltrim.db"), dir.filePath("AppSet.INI")}));
  Close(s);
  // "AppPath" in any letter case is the station folder again.
  Ini("DBSource", "Path", "aPPpATH");
  testsupport::MessageBoxRecorder boxes;
  auto again = Make();
  EXPECT_EQ(again->Main(), StartUp::Outcome::MissingFile);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_TRUE(boxes.Boxes[0].Text.endsWith(QDir::toNativeSeparators(dir.filePath("Veltrim.db"))));
}

TEST_P(StartUpTest, RunsTheStepsInOrderAndStartsTheEngineAfterTheModel) {
  auto s = StartAsAdmin();
  EXPECT_EQ(steps, (QStringList{"LoadMibInfos", "LoadMibEnums", "LoadTrsTypes", "LoadHeInfos", "LoadTrsInfos",
                                "LoadDirInfos", "StartEngine"}));
  EXPECT_TRUE(s->MainWindow()->isVisible());
  EXPECT_FALSE(s->Splash()->isVisible());  // hidden, still loaded
  EXPECT_EQ(s->Splash()->pgBar->value(), 3);
  EXPECT_EQ(s->MainWindow()->PanelText("Worker"), "[admin]");  // the seeded administrator has no name
  EXPECT_EQ(IniValue("FirstRun", "AdminPassword"), "");       // blanked once seeded
  EXPECT_EQ(gCommonInfo().CommInfo("RandPollingInterval"), "10");  // the shared defaults
  EXPECT_EQ(gCommonInfo().CommInfo("PollingInterval"), "4097");
  Close(s);
  EXPECT_EQ(ends, QList<int>{0});
}

TEST_P(StartUpTest, TheTextsButtonOpensTheEditorAndTheComboTakesWhatItStored) {
  auto s = StartAsAdmin();
  frmMain* w = s->MainWindow();
  EXPECT_EQ(w->cboAlarmHandel->count(), 0);
  {
    ModalAnswerer answer([](QDialog* d) {
      QTest::keyClicks(d->findChild<QLineEdit*>("Text1"), "Fibre cut, crew sent");
      QTest::keyClick(d->findChild<QLineEdit*>("Text1"), Qt::Key_Return);
      QTest::mouseClick(d->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdAlarmHandelSetting, Qt::LeftButton);
    EXPECT_EQ(answer.Seen, QStringList{"frmAlarmHandelMessage"});
  }
  EXPECT_EQ(IniValue("SysOption", "AlarmHandelMessageCount"), "1");
  ASSERT_EQ(w->cboAlarmHandel->count(), 1);
  EXPECT_EQ(w->cboAlarmHandel->itemText(0), "Fibre cut, crew sent");
  EXPECT_EQ(w->cboAlarmHandel->currentText(), "");
  Close(s);
}

TEST_P(StartUpTest, TheProgramsOwnLoadersFillTheModelAndTheExitEmptiesIt) {
  {
    auto first = StartAsAdmin();  // lays the schema out
    Close(first);
  }
  DbConnection db;
  db.Open(Postgres() ? source : testsupport::NewSqliteSource(dir, "Veltrim.db"));
  db.Execute("INSERT INTO TrsInfo (TrsIndex, IpAddress) VALUES ('10.1.1.7:161', '10.1.1.7')");
  db.Close();
  ASSERT_TRUE(RestartRequest(dir.path()).Store("admin"));
  StartUp::Options o;
  o.Arguments = {"Login:admin|Veltrim"};
  o.TavrelLibrary = library;
  o.EndProcess = [](int) {};
  auto s = std::make_unique<StartUp>(std::move(o));
  ASSERT_EQ(s->Main(), StartUp::Outcome::Running);
  EXPECT_GT(gMIBInfos().Count(), 100);
  EXPECT_GT(gTrsTypeS().Count(), 0);
  EXPECT_EQ(gTrsInfos().Count(), 1);
  EXPECT_EQ(s->Splash()->pgBar->value(), 1);
  Close(s);
  EXPECT_EQ(gTrsInfos().Count(), 0);
  EXPECT_EQ(gMIBInfos().Count(), 0);
}

TEST_P(StartUpTest, TheRestartLoginWorksOnceAndOnlyWithTheRequest) {
  {
    auto first = StartAsAdmin();  // lays the schema out
    Close(first);
  }
  AddOperator("a:b|c", {});
  AddOperator("ana", {});
  struct Case {
    const char* name;
    const char* stored;  // the request the last instance left, "" none
    QStringList args;
    bool dialog;
    const char* login;
  };
  const Case cases[] = {
      {"request and matching command", "ana", {"Login:ana|Veltrim"}, false, "ana"},
      {"the same command again: the request was used", "", {"Login:ana|Veltrim"}, true, ""},
      {"other letter case", "ana", {"login:ana|Veltrim"}, true, ""},
      {"Login alone", "ana", {"Login"}, true, ""},
      {"a request for another operator", "admin", {"Login:ana|Veltrim"}, true, ""},
      {"a name that belongs to no operator", "nobody", {"Login:nobody|Veltrim"}, true, ""},
      {"a name with ':' and '|'", "a:b|c", {"Login:a:b|c|Veltrim"}, false, "a:b|c"},
      {"beside the station-folder option", "ana", {"--home", "/x", "Login:ana|Veltrim"}, false, "ana"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (QString(c.stored).size()) {
      ASSERT_TRUE(RestartRequest(dir.path()).Store(c.stored));
    }
    ModalAnswerer answer;  // cancels the login dialog
    auto s = Make(c.args);
    const auto outcome = s->Main();
    EXPECT_EQ(answer.Seen, c.dialog ? QStringList{"frmLogin"} : QStringList{});
    EXPECT_EQ(outcome, c.dialog ? StartUp::Outcome::LoginFailed : StartUp::Outcome::Running);
    if (!c.dialog) {
      EXPECT_EQ(s->Splash()->Work.LoginName(), c.login);
    }
    EXPECT_FALSE(QFileInfo::exists(RestartRequest(dir.path()).FilePath()));  // every start removes it
    Close(s);
  }
}

TEST_P(StartUpTest, RightsOfTheAdministratorAndOfAnOperatorWithTheSwitchOffAndOn) {
  auto s = StartAsAdmin();
  AddOperator("ana", {2, 12, 17});
  frmSplash* splash = s->Splash();
  const int all[] = {1, 2, 11, 12, 13, 14, 17, 18, 19};
  struct Case {
    const char* login;
    bool unlocked;
    QSet<int> granted;
  };
  const Case cases[] = {
      {"admin", false, {2, 11}},
      {"admin", true, {1, 2, 11, 12, 13, 14, 17, 18, 19}},
      {"ana", true, {2, 12, 17}},
      {"ana", false, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.login) + (c.unlocked ? " unlocked" : " locked"));
    ASSERT_TRUE(splash->Work.InternalLogin(c.login, false));
    gCrtInfo().SystemUnLoacked = c.unlocked;
    for (int right : all) EXPECT_EQ(splash->chkAuth(right), c.granted.contains(right)) << right;
  }
  gCrtInfo().SystemUnLoacked = false;
  Close(s);
}

TEST_P(StartUpTest, TheUnlockSwitchFollowsTheStationMarkerAtLogin) {
  auto s = StartAsAdmin();
  const QString reference = PasswordHash::Hash("Svc-7Open");
  struct Case {
    const char* name;
    QString stored, entered;
    bool unlocked;
  };
  const Case cases[] = {
      {"the switch holds the station's reference", reference, reference, true},
      {"the marker typed in clear", reference, "Svc-7Open", false},
      {"no switch", reference, "", false},
      {"no station marker", "", reference, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ini("SysOption", "SystemUnLockMarker", c.stored);
    Ini("SysOption", "SystemUnLockInfo", c.entered);
    ApplyWorkerRights();
    EXPECT_EQ(gCrtInfo().SystemUnLoacked, c.unlocked);
    EXPECT_EQ(s->Splash()->chkAuth(12), c.unlocked);  // the administrator, guarded right
    // The command stays offered; refused, it says that it needs the switch.
    EXPECT_TRUE(s->MainWindow()->Item("mnuDirAdd")->isEnabled());
    s->MainWindow()->SetPanelText("Message", "");
    s->MainWindow()->Item("mnuDirAddDir")->trigger();
    EXPECT_EQ(s->MainWindow()->PanelText("Message").contains("System UnLock"), !c.unlocked);
  }
  Close(s);
}

TEST_P(StartUpTest, ASecondInstanceShowsTheNoticeRaisesTheFirstAndEnds) {
  auto first = StartAsAdmin();
  first->MainWindow()->showMinimized();
  QTest::qWait(20);
  const QStringList before = steps;
  QString notice;
  ModalAnswerer answer([&](QDialog* d) { notice = d->findChild<QLabel*>("lblMsg")->text(); });  // closes itself
  auto second = Make();
  EXPECT_EQ(second->Main(), StartUp::Outcome::SecondInstance);
  EXPECT_EQ(answer.Seen, QStringList{"frmMsg"});
  EXPECT_EQ(notice, "The program is already running.");
  EXPECT_EQ(steps, before);  // the second opened and loaded nothing
  EXPECT_EQ(ends, QList<int>{0});
  for (int i = 0; i < 100 && first->MainWindow()->isMinimized(); ++i) QTest::qWait(10);
  EXPECT_FALSE(first->MainWindow()->isMinimized());
  second.reset();
  Close(first);
}

TEST_P(StartUpTest, TheDailyRestartStoresTheRequestAndStartsReBoot) {
  QFile reboot(dir.filePath("ReBoot"));
  ASSERT_TRUE(reboot.open(QIODevice::WriteOnly));
  reboot.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/reboot.args\"\n");
  reboot.close();
  reboot.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  auto s = StartAsAdmin();
  EXPECT_TRUE(s->MainWindow()->tmrReboot.isActive());
  // Midnight passes.
  s->MainWindow()->RebootClock.Arm(QDate::currentDate().addDays(-1));
  s->MainWindow()->tmrReboot_Timer();
  Drain();
  QFile args(dir.filePath("reboot.args"));
  for (int i = 0; i < 300 && !args.exists(); ++i) QTest::qWait(10);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  const QStringList got = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(got, (QStringList{QCoreApplication::applicationFilePath(), "--home", dir.path(),
                              "Login:admin|" + QGuiApplication::applicationDisplayName()}));
  EXPECT_EQ(RestartRequest(dir.path()).Take(), "admin");
  EXPECT_EQ(ends, QList<int>{0});
  s.reset();
}

TEST_P(StartUpTest, AFailedLoginEndsWithoutRestartButWithTheBackup) {
  QFile reboot(dir.filePath("ReBoot"));
  ASSERT_TRUE(reboot.open(QIODevice::WriteOnly));
  reboot.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/reboot.ran\"\n");
  reboot.close();
  reboot.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ModalAnswerer answer;
  auto s = Make();
  EXPECT_EQ(s->Main(), StartUp::Outcome::LoginFailed);
  EXPECT_EQ(answer.Seen, QStringList{"frmLogin"});
  EXPECT_EQ(steps, (QStringList{"LoadMibInfos", "LoadMibEnums", "LoadTrsTypes"}));
  EXPECT_EQ(ends, QList<int>{0});
  EXPECT_FALSE(gADO().Connection().IsOpen());
  QTest::qWait(100);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("reboot.ran")));
  EXPECT_TRUE(QFileInfo::exists(BkFile::BackupFolder(QDate::currentDate()) + "/AppSet.INI"));
}

// Every file a fresh station and its backup create is the owner's alone (0600), and so is
// every folder (0700), with the mask the program's main() sets; files and folders an
// earlier version left open to others are closed at start.
TEST_P(StartUpTest, TheStationsFilesAndItsBackupAreTheOwnersAlone) {
  const mode_t saved = ::umask(022);
  PrivateFiles::UseOwnerOnlyModes();  // as main() does first
  auto loose = [&](const QString& name, int mode) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::Append));
    f.close();
    ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode));
  };
  // Left by an earlier version (the fixture's AppSet.INI and Veltrim.db are 0644 too).
  loose("SnmpErr.Log", 0644);
  loose("SnmpErr240101.Log", 0644);
  loose("Tavrel.INI", 0644);
  loose("BackupDB/20240101/AppSet.INI", 0644);
  ::chmod(QFile::encodeName(dir.filePath("BackupDB")).constData(), 0755);
  ::chmod(QFile::encodeName(dir.filePath("BackupDB/20240101")).constData(), 0755);
  ::chmod(QFile::encodeName(dir.path()).constData(), 0755);

  auto s = StartAsAdmin();
  std::vector<std::pair<QString, int>> running = {
      {"", 0700},  // the station folder itself
      {"AppSet.INI", 0600},
      {"Tavrel.INI", 0600},
      {"SnmpErr.Log", 0600},
      {"SnmpErr240101.Log", 0600},
      {"Veltrim.lock", 0600},
      {"BackupDB", 0700},
      {"BackupDB/20240101", 0700},
      {"BackupDB/20240101/AppSet.INI", 0600},
  };
  if (!Postgres()) running.insert(running.end(), {{"Veltrim.db", 0600}, {"Veltrim.db-wal", 0600}, {"Veltrim.db-shm", 0600}});
  for (const auto& [name, mode] : running)
    EXPECT_EQ(testsupport::FileMode(name.isEmpty() ? dir.path() : dir.filePath(name)), mode) << name.toStdString();
  // One line a file tightened, in the station's words, not a missing text's marker.
  // The process keeps the error file of its first error: run on its own, as the test
  // runner runs each test, that is this station's.
  if (QFileInfo(ErrFilePath()).absolutePath() == QFileInfo(dir.path()).absoluteFilePath()) {
    QFile errFile(ErrFilePath());
    ASSERT_TRUE(errFile.open(QIODevice::ReadOnly)) << ErrFilePath().toStdString();
    const QStringList lines = AnsiCodec::FromAnsi(errFile.readAll()).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_GE(lines.size(), 5);
    for (const QString& line : lines) {
      EXPECT_FALSE(line.contains("Not Found Language Field")) << line.toStdString();
      EXPECT_TRUE(line.startsWith(GetLanguageText("modErr", "lFunction.22"))) << line.toStdString();
    }
  }
  gIniFile().SetString("BackUpFile", "optBackUp", "1");  // a backup at the end of this run
  Close(s);

  const QString day = "BackupDB/" + QDate::currentDate().toString("yyyyMMdd");
  std::vector<std::pair<QString, int>> backup = {{day, 0700}, {day + "/AppSet.INI", 0600}};
  if (!Postgres()) backup.push_back({day + "/Veltrim.db", 0600});
  for (const auto& [name, mode] : backup) EXPECT_EQ(testsupport::FileMode(dir.filePath(name)), mode) << name.toStdString();
  // Nothing in the station folder is left open to others.
  QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  const QStringList shipped = {"Language.db", "SysInfo.db", "OEMinfo.bin", "libTavrel.so"};
  while (it.hasNext()) {
    const QString path = it.next();
    if (shipped.contains(QDir(dir.path()).relativeFilePath(path))) continue;
    EXPECT_EQ(testsupport::FileMode(path) & 077, 0) << path.toStdString();
  }
  ::umask(saved);
}

VELTRIM_INSTANTIATE_ENGINES(StartUpTest);

TEST(RotateLogFiles, MovesOnlyFilesAboveTheLimitAndNeverOverwrites) {
  QTemporaryDir dir;
  StationFolder::SetAppPath(dir.path());
  const auto make = [&](const QString& name, qint64 size) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.resize(size);
  };
  const QDate day(2026, 5, 4);
  make("Route.Log", 10000000);
  make("SnmpErr.Log", 10000001);
  RotateLogFiles(day);
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("Route.Log")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("Route260504.Log")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("SnmpErr.Log")));
  EXPECT_EQ(QFileInfo(dir.filePath("SnmpErr260504.Log")).size(), 10000001);
  // A second start on the same day leaves an oversized file where it is.
  make("SnmpErr.Log", 10000002);
  RotateLogFiles(day);
  EXPECT_EQ(QFileInfo(dir.filePath("SnmpErr.Log")).size(), 10000002);
  EXPECT_EQ(QFileInfo(dir.filePath("SnmpErr260504.Log")).size(), 10000001);
}

TEST(RestartRequest, OnlyAPrivateRecentRequestOfThisUserCounts) {
  QTemporaryDir dir;
  RestartRequest r(dir.path());
  ASSERT_TRUE(r.Store("ana"));
  EXPECT_EQ(QFileInfo(r.FilePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions{});
  EXPECT_EQ(r.Take(QDateTime::currentDateTimeUtc().addSecs(RestartRequest::kValidSeconds + 5)), "");  // too old
  ASSERT_TRUE(r.Store("ana"));
  QFile::setPermissions(r.FilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  EXPECT_EQ(r.Take(), "");  // readable by others: not trusted
  EXPECT_FALSE(QFileInfo::exists(r.FilePath()));
  ASSERT_TRUE(r.Store("ana"));
  EXPECT_EQ(r.Take(), "ana");
  EXPECT_EQ(r.Take(), "");  // used once
}

TEST(IsRestartLogin, FormsOfTheCommandLine) {
  EXPECT_TRUE(IsRestartLogin("Login:ana", "ana"));
  EXPECT_TRUE(IsRestartLogin("Login:ana|Station", "ana"));
  EXPECT_TRUE(IsRestartLogin("Login:a:b|c|Station", "a:b|c"));
  EXPECT_FALSE(IsRestartLogin("Login:anax|Station", "ana"));
  EXPECT_FALSE(IsRestartLogin("LOGIN:ana", "ana"));
  EXPECT_FALSE(IsRestartLogin("Login:", ""));
}

}  // namespace
