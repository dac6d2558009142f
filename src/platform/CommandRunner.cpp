#include "CommandRunner.h"

#include <QProcess>
#include <QTimer>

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

  void Start(const QString& program, const QStringList& arguments,
             std::function<void(const CommandResult&)> done) override {
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::MergedChannels);
    auto finish = std::make_shared<std::function<void(const CommandResult&)>>(std::move(done));
    // Whichever comes first reports once: the end, a failure to start, or the time limit.
    const auto report = [p, finish](const CommandResult& r) {
      if (!*finish) return;
      const auto f = std::move(*finish);
      *finish = nullptr;
      p->deleteLater();
      if (f) f(r);
    };
    QObject::connect(p, &QProcess::finished, p, [p, report](int code, QProcess::ExitStatus status) {
      CommandResult r;
      r.Started = status == QProcess::NormalExit;
      r.ExitCode = code;
      r.Output = QString::fromLocal8Bit(p->readAll()).trimmed();
      report(r);
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, report](QProcess::ProcessError e) {
      if (e != QProcess::FailedToStart) return;
      CommandResult r;
      r.Output = p->errorString();
      report(r);
    });
    QTimer::singleShot(5000, p, [p, report] {
      if (p->state() == QProcess::NotRunning) return;
      CommandResult r;
      r.Output = QStringLiteral("timed out");
      report(r);
      p->kill();
    });
    p->start(program, arguments);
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

void CommandRunner::Start(const QString& program, const QStringList& arguments,
                          std::function<void(const CommandResult&)> done) {
  const CommandResult r = Run(program, arguments);
  if (done) done(r);
}
