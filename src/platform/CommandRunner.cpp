#include "CommandRunner.h"

#include <QProcess>

namespace {

class ProcessRunner : public CommandRunner {
 public:
  CommandResult Run(const QString& program, const QStringList& arguments) override {
    CommandResult r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // The commands we run end at once; one that hangs must not hold the window.
    if (!p.waitForStarted(3000)) {
      r.Output = p.errorString();
      return r;
    }
    if (!p.waitForFinished(5000)) {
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

CommandRunner& CommandRunner::Current() {
  static ProcessRunner real;
  return gInstalled ? *gInstalled : real;
}

CommandRunner* CommandRunner::Install(CommandRunner* runner) {
  CommandRunner* previous = gInstalled;
  gInstalled = runner;
  return previous;
}
