#include "CommandRunner.h"

#include <QProcess>

namespace {

class ProcessRunner : public CommandRunner {
 public:
  CommandResult Run(const QString& program, const QStringList& arguments) override {
    return RunWith(program, arguments, CommandOptions{});
  }
  CommandResult RunWith(const QString& program, const QStringList& arguments, const CommandOptions& options) override {
    CommandResult r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!options.Environment.isEmpty()) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      for (const QString& v : options.Environment) {
        const qsizetype eq = v.indexOf(QLatin1Char('='));
        if (eq > 0) env.insert(v.left(eq), v.mid(eq + 1));
      }
      p.setProcessEnvironment(env);
    }
    p.start(program, arguments);
    // The commands we run end at once; one that hangs must not hold the window.
    if (!p.waitForStarted(3000)) {
      r.Output = p.errorString();
      return r;
    }
    if (!p.waitForFinished(options.TimeoutMs)) {
      p.kill();
      p.waitForFinished(1000);
      r.Output = QStringLiteral("timed out");
      return r;
    }
    r.Started = p.exitStatus() == QProcess::NormalExit;
    r.ExitCode = p.exitCode();
    r.Output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return r;
  }
};

CommandRunner* gInstalled = nullptr;

}  // namespace

CommandResult CommandRunner::RunWith(const QString& program, const QStringList& arguments, const CommandOptions&) {
  return Run(program, arguments);
}

CommandRunner& CommandRunner::Current() {
  static ProcessRunner real;
  return gInstalled ? *gInstalled : real;
}

CommandRunner* CommandRunner::Install(CommandRunner* runner) {
  CommandRunner* previous = gInstalled;
  gInstalled = runner;
  return previous;
}
