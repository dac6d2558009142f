#pragma once
// The start-up and the end of the program: a single instance per station, the file
// check, the two databases opened and the schema upgraded, the operator's login, the
// model loaded with progress on the splash window, the logs rotated, and the main
// window shown; then the exit in one place, with the backup, the daily restart and
// the release of everything the run opened.
#include "ModelLoaders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class InstanceGuard;
class ShellDialogs;
class TavrelControl;
class frmMain;
class frmSplash;

// The database folder: AppSet.INI DBSource/Path, "AppPath" in any letter case (or
// empty) meaning the station folder.
QString GetDbFolder();
// True when DBSource names a PostgreSQL server for the network database.
bool IsPostgresEngine();
// Points gADO's connection at that database and opens it (closing it first).
void OpenDatabase(const QString& fileName);
// Stores the language (1 Simplified Chinese, 2 English), reloads both text tables and
// tells the operator control.
void SetLanguage(int language, TavrelControl* work);
void SetBusyCursor(bool busy);
// Moves "Route.Log" and "SnmpErr.Log" of the station folder aside (base name, the date
// as "yyMMdd", ".Log") when larger than 10,000,000 bytes; never fails.
void RotateLogFiles(const QDate& today = QDate::currentDate());
// Closes to other users, before anything reads them, the files the station keeps: its
// settings, the network database with its journal files (in the station folder and in
// the database folder), the logs, the lock and restart files, the operator library's
// Tavrel.INI, and the backup and compaction copies; each one tightened is a line in
// ErrFile.txt (PrivateFiles).
void CloseStationFiles(const QString& tavrelLibrary);

class SnmpEngine;

class StartUp {
 public:
  struct Options {
    QStringList Arguments;  // the command line after the program name
    QString TavrelLibrary;  // empty: beside the executable
    ModelLoaders Loaders = ModelLoaders::Default();
    // Starts the engine's timers and trap reception; runs once the model is loaded.
    // The main window follows the engine it returns (none: nothing to follow).
    std::function<SnmpEngine*()> StartEngine;
    // Shows the engine's hidden window.
    std::function<void()> ShowEngineWindow;
    // The splash window once loaded (it holds the backup list for the whole run).
    std::function<void(frmSplash&)> SplashLoaded;
    // Ends the process with the code (the program's main loop returns it).
    std::function<void(int code)> EndProcess;
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
  };
  enum class Outcome { Running, SecondInstance, MissingFile, LoginFailed, Failed };

  explicit StartUp(Options options);
  ~StartUp();

  // The start-up sequence; Running when the main window is shown.
  Outcome Main();
  // The end of the program (also after a failed login); ends the process.
  void ExitProgram();

  bool CheckPrevInstance();   // false: another instance runs (it was asked to come forward)
  bool CheckStartupFiles();   // false: a file is missing (its message was shown)
  bool LoginWorker();

  frmSplash* Splash() const { return splash_.get(); }
  frmMain* MainWindow() const { return main_.get(); }
  bool Exited() const { return exited_; }
  // The restart command: the program and its arguments.
  QStringList RestartCommand(const QString& loginName) const;

 private:
  void Caption(int n);
  void ShowMainWindow();
  Options options_;
  std::unique_ptr<ShellDialogs> dialogs_;
  std::unique_ptr<InstanceGuard> guard_;
  std::unique_ptr<frmSplash> splash_;
  std::unique_ptr<frmMain> main_;
  bool exited_ = false;
};
