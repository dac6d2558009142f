#include "StartUp.h"

#include "InstanceGuard.h"
#include "ModFunction.h"
#include "PrivateFiles.h"
#include "QVADO2.h"
#include "RestartRequest.h"
#include "ShellDialogs.h"
#include "StationFolder.h"
#include "SystemMessageBox.h"
#include "TavrelControl.h"
#include "cCrtInfo.h"
#include "cIniFile.h"
#include "frmAbout.h"
#include "frmAlarmHandelMessage.h"
#include "frmMain.h"
#include "frmMsg.h"
#include "frmSplash.h"
#include "modDBFile.h"
#include "cStationOptions.h"
#include "modHeRoutes.h"
#include "modDbUpgrade.h"
#include "modErr.h"
#include "modlanguage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>

VELTRIM_LANG_SECTION("modMain")

namespace {

constexpr qint64 kLogLimit = 10000000;

void MessagePoint() { QCoreApplication::processEvents(); }

}  // namespace

QString GetDbFolder() {
  const QString path = gIniFile().GetString(QStringLiteral("DBSource"), QStringLiteral("Path"), QStringLiteral("AppPath"));
  if (path.trimmed().isEmpty() || path.trimmed().compare(QLatin1String("AppPath"), Qt::CaseInsensitive) == 0)
    return StationFolder::AppPath();
  return path;
}

bool IsPostgresEngine() {
  ConADO probe(gADO().Connection());
  ApplyDbSourceSettings(gIniFile(), probe);
  return probe.Engine == QLatin1String("QPSQL");
}

void OpenDatabase(const QString& fileName) {
  ConADO& con = gADO().ConADO();
  ApplyDbSourceSettings(gIniFile(), con);
  // The system database is always the station's own file.
  if (fileName == gCrtInfo().SysDatabase()) con.Engine = QStringLiteral("QSQLITE");
  con.DBPath = GetDbFolder();
  con.DBName = fileName;
  con.OpenDB();
}

void SetLanguage(int language, TavrelControl* work) {
  gLanguage = language;
  LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
  LoadLanguageTable(AppLanguageTable(), gAppLanguages());
  if (work) work->SetLanguage(language);
}

void SetBusyCursor(bool busy) {
  if (busy) {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
}

void RotateLogFiles(const QDate& today) {
  for (const char* base : {"Route", "SnmpErr"}) {
    const QString file = StationFolder::FilePath(QLatin1String(base) + QStringLiteral(".Log"));
    if (QFileInfo(file).size() <= kLogLimit) continue;
    const QString aside =
        StationFolder::FilePath(QLatin1String(base) + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".Log"));
    // A dated file of the same day is never overwritten: the log then stays.
    if (!QFileInfo::exists(aside)) QFile::rename(file, aside);
  }
}

void CloseStationFiles(const QString& tavrelLibrary) {
  const QDir home(StationFolder::AppPath());
  PrivateFiles::Tighten(home.path());
  QStringList files = {home.filePath(QStringLiteral("AppSet.INI")), home.filePath(QStringLiteral("ErrFile.txt")),
                       home.filePath(QStringLiteral("SystemErrorLog.txt")),
                       home.filePath(QStringLiteral("Veltrim.lock")), RestartRequest(home.path()).FilePath(),
                       QDir(QFileInfo(tavrelLibrary).absolutePath()).filePath(QStringLiteral("Tavrel.INI"))};
  // The logs, rotated ones included.
  for (const QString& log : home.entryList({QStringLiteral("*.Log"), QStringLiteral("*.log")}, QDir::Files))
    files << home.filePath(log);
  QStringList dbFolders{home.path()};
  const QString dbFolder = GetDbFolder();
  if (QFileInfo(dbFolder).canonicalFilePath() != QFileInfo(home.path()).canonicalFilePath()) {
    PrivateFiles::Tighten(dbFolder);
    dbFolders << dbFolder;
  }
  for (const QString& folder : dbFolders)
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      files << QDir(folder).filePath(gCrtInfo().UserDataBase() + QLatin1String(suffix));
  for (const QString& f : files) PrivateFiles::Tighten(f);
  // The copies of the database and the settings.
  PrivateFiles::TightenTree(home.filePath(QStringLiteral("BackupDB")));
  PrivateFiles::TightenTree(home.filePath(QStringLiteral("PackDB")));
}

StartUp::StartUp(Options options) : options_(std::move(options)) {
  if (options_.TavrelLibrary.isEmpty()) options_.TavrelLibrary = TavrelControl::DefaultLibraryPath();
  if (!options_.EndProcess) options_.EndProcess = [](int code) { QCoreApplication::exit(code); };
}

StartUp::~StartUp() {
  if (!exited_) ExitProgram();
}

// LangText numbers: 1-3, 5-8, 11-14, 16
void StartUp::Caption(int n) { splash_->SetStep(LangText(n)); }

bool StartUp::CheckPrevInstance() {
  guard_ = std::make_unique<InstanceGuard>(StationFolder::AppPath());
  if (guard_->Acquire()) return true;
  {
    frmMsg notice;
    notice.ShowMsg(LangText(11));
  }
  guard_->AskFirstToRaise();
  MessagePoint();
  guard_.reset();
  return false;
}

bool StartUp::CheckStartupFiles() {
  struct Required {
    QString path;
    int text;
  };
  std::vector<Required> files;
  const QString dbFolder = GetDbFolder();
  if (!IsPostgresEngine()) files.push_back({QDir(dbFolder).filePath(gCrtInfo().UserDataBase()), 13});
  files.push_back({QDir(dbFolder).filePath(gCrtInfo().SysDatabase()), 14});
  files.push_back({StationFolder::FilePath(QStringLiteral("OEMinfo.bin")), 16});
  for (const Required& f : files) {
    if (QFileInfo(f.path).isFile()) continue;
    SystemMessageBox::Show(LangText(f.text) + QStringLiteral("\n") + QDir::toNativeSeparators(f.path), LangText(12),
                           SystemMessageBox::Icon::Exclamation, SystemMessageBox::Buttons::Ok);
    return false;
  }
  return true;
}

bool StartUp::LoginWorker() {
  const QString requested = RestartRequest(StationFolder::AppPath()).Take(options_.Now().toUTC());
  try {
    // The command line without the station-folder option.
    QStringList words;
    for (int i = 0; i < options_.Arguments.size(); ++i) {
      if (options_.Arguments[i] == QLatin1String("--home")) {
        ++i;
        continue;
      }
      words << options_.Arguments[i];
    }
    const QString line = words.join(QLatin1Char(' '));
    if (!requested.isEmpty() && IsRestartLogin(line, requested) && splash_->Work.InternalLogin(requested, false))
      return true;
  } catch (...) {
  }
  return splash_->Work.Login();
}

StartUp::Outcome StartUp::Main() {
  dialogs_ = std::make_unique<ShellDialogs>();
  try {
    splash_ = std::make_unique<frmSplash>();
    splash_->Load(options_.TavrelLibrary);
    // After the splash has loaded the language texts: each file tightened writes its
    // line to ErrFile.txt, which begins with one of them.
    CloseStationFiles(options_.TavrelLibrary);
    if (options_.SplashLoaded) options_.SplashLoaded(*splash_);
    splash_->show();
    if (!CheckPrevInstance()) {
      exited_ = true;  // nothing was opened: the process just ends
      splash_->BackupOnUnload = false;
      options_.EndProcess(0);
      return Outcome::SecondInstance;
    }
    gMapIconSize = 240;
    MessagePoint();
    Caption(1);
    MessagePoint();
    if (!CheckStartupFiles()) {
      exited_ = true;
      splash_->BackupOnUnload = false;
      options_.EndProcess(1);
      return Outcome::MissingFile;
    }
    OpenDatabase(gCrtInfo().SysDatabase());
    Caption(2);
    options_.Loaders.LoadMibInfos();
    Caption(3);
    MessagePoint();
    options_.Loaders.LoadMibEnums();
    options_.Loaders.LoadTrsTypes();
    OpenDatabase(gCrtInfo().UserDataBase());
    UpgradeDatabase();
    // A new network database gets the shared options' defaults here, once.
    gStationOptions().WriteSharedDefaults();
    Caption(5);
    if (!LoginWorker()) {
      ExitProgram();
      return Outcome::LoginFailed;
    }
    Caption(6);
    options_.Loaders.LoadHeInfos();
    splash_->pgBar->show();
    Caption(7);
    MessagePoint();
    options_.Loaders.LoadTrsInfos([this](int row, int count) {
      splash_->pgBar->setMaximum(std::max(count, 1));
      splash_->pgBar->setValue(std::min(row, std::max(count, 1)));
      if (row % 200 == 0) MessagePoint();
    });
    Caption(8);
    MessagePoint();
    options_.Loaders.LoadDirInfos();
    MessagePoint();
    RotateLogFiles(options_.Now().date());
    ShowMainWindow();
    return Outcome::Running;
  } catch (...) {
    HandleError(QStringLiteral("modMain.Main"));
    ExitProgram();
    return Outcome::Failed;
  }
}

void StartUp::ShowMainWindow() {
  main_ = std::make_unique<frmMain>(splash_.get());
  dialogs_->SetOwner(main_.get());
  frmMain::Services s;
  s.RebootAvailable = QFileInfo(StationFolder::FilePath(QStringLiteral("ReBoot"))).isFile();
  s.LoadServiceWindows = [this] {
    if (!options_.StartEngine) return;
    if (SnmpEngine* engine = options_.StartEngine()) main_->SubscribeEngine(*engine);
  };
  s.HideSplash = [this] { splash_->hide(); };
  s.ShowEngineWindow = options_.ShowEngineWindow;
  s.SetLanguage = [this](int language) { SetLanguage(language, &splash_->Work); };
  s.ShowAbout = [this] {
    frmAbout about(*splash_, main_.get());
    about.exec();
  };
  s.ShowAlarmHandelMessage = [this] {
    frmAlarmHandelMessage editor(main_.get());
    editor.exec();
  };
  s.PackDatabase = [] { PackDatabase(); };
  s.DeleteHeRoutes = [] {
    DeleteHeRoutes(gStationOptions().AddressingMode() == AccessMode::SharedProxy);
    FinishRouteCommands();  // nothing runs after the shut-down
  };
  s.ExitProgram = [this] { ExitProgram(); };
  s.Now = options_.Now;
  main_->SetServices(std::move(s));
  if (guard_)
    QObject::connect(guard_.get(), &InstanceGuard::RaiseRequested, main_.get(), [w = main_.get()] {
      w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
      w->show();
      w->raise();
      w->activateWindow();
    });
  main_->LoadFace();
  main_->show();
}

QStringList StartUp::RestartCommand(const QString& loginName) const {
  return {QCoreApplication::applicationFilePath(), QStringLiteral("--home"), StationFolder::AppPath(),
          QStringLiteral("Login:") + loginName + QLatin1Char('|') + AppTitle()};
}

void StartUp::ExitProgram() {
  if (exited_) return;
  exited_ = true;
  const bool restart = main_ && main_->gRebootFlag;
  const QString login = main_ ? main_->gExitLoginName : QString();
  // Windows, the most recently loaded first: the main window, then the splash window,
  // whose unload makes the backup due at the end of a run.
  try {
    // The main window may be closing right now (its close request called this), so
    // it goes once control is back in the loop.
    if (main_) {
      main_->SetServices({});
      main_->hide();
      main_.release()->deleteLater();
    }
  } catch (...) {
  }
  try {
    if (splash_) splash_->Unload();
    splash_.reset();
  } catch (...) {
  }
  try {
    gADO().ConADO().CloseDB();
    ReleaseModel();
  } catch (...) {
  }
  if (restart) {
    try {
      const QString reboot = StationFolder::FilePath(QStringLiteral("ReBoot"));
      if (RestartRequest(StationFolder::AppPath()).Store(login)) QProcess::startDetached(reboot, RestartCommand(login));
    } catch (...) {
    }
  }
  guard_.reset();
  dialogs_.reset();
  SetBusyCursor(false);
  options_.EndProcess(0);
}
