#pragma once
// Starts outside programs with an argument list, never through a shell, so no text of
// ours or of a peer can change what runs. Tests install a runner that records the
// argument vectors instead of starting anything.
//
// Run waits for the program; Start returns at once and hands the result to its
// callback on the caller's thread once the program has ended, so the event loop goes
// on meanwhile.
#include <QString>
#include <QStringList>
#include <functional>

struct CommandResult {
  bool Started = false;  // false: the program could not be started (or did not end)
  int ExitCode = -1;
  QString Output;        // standard output and standard error, as text
};

// What a command gets beside its arguments: variables added to its environment
// ("NAME=value"; a secret such a program reads there never shows in a process list),
// and how long it may take.
struct CommandOptions {
  QStringList Environment;
  int TimeoutMs = 5000;
};

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  virtual CommandResult Run(const QString& program, const QStringList& arguments) = 0;
  // The default runs the command as Run does, options aside (runners that record or
  // refuse commands).
  virtual CommandResult RunWith(const QString& program, const QStringList& arguments, const CommandOptions& options);
  // By default the result of Run, handed over before Start returns; the real runner
  // starts the program and returns.
  virtual void Start(const QString& program, const QStringList& arguments,
                     std::function<void(const CommandResult&)> done);

  // The runner in use: the one installed, else the one that starts real programs.
  static CommandRunner& Current();
  // Installs a runner (nullptr restores the real one); returns the previous one.
  static CommandRunner* Install(CommandRunner* runner);
};
