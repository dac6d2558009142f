// The engine polling 500 simulated devices for 60 s: net-snmp snmpd agents on loopback
// answer on 500 ports; the devices sit behind 10 head-ends (50 each), so 10 head-end
// transports poll at once, each at its designed rate of one request per 10 ms tick.
// Prints answers per second, the station's CPU per answer, the longest stall of the
// event loop, the commits of the grouped writes, the checkpoints made beside them and
// the machine's load average (the machine may be shared), then one line of the size's
// figures. Arguments: [seconds] (default 60) [--rollback-journal]: the database file
// keeps SQLite's rollback journal instead of the write-ahead log, so every commit waits
// for the disk on the loop; --devices=N[,N...]: other sizes than 500 devices, each run
// by a process of its own, one after the other.
#include "BenchArgs.h"
#include "DbCheckpointer.h"
#include "DbConnection.h"
#include "EngineBench.h"
#include "PeakMemory.h"
#include "QVADO2.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kHeadEnds = 10;
constexpr int kBasePort = 26000;

QString loadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
  return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::vector<int> sizes = BenchSizes(argc, argv, "devices", {500});
  if (sizes.size() > 1) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
      if (!QByteArray(argv[i]).startsWith("--devices=")) args << QString::fromLocal8Bit(argv[i]);
    for (const int devices : sizes)
      if (QProcess::execute(QCoreApplication::applicationFilePath(),
                            QStringList(args) << QStringLiteral("--devices=%1").arg(devices)) != 0)
        return 1;
    return 0;
  }
  const int devices = sizes.front();
  const int seconds = argc > 1 && argv[1][0] != '-' ? std::max(1, atoi(argv[1])) : 60;
  bool rollbackJournal = false;
  for (int i = 1; i < argc; ++i) rollbackJournal = rollbackJournal || QByteArray(argv[i]) == "--rollback-journal";
  EngineBench bench(devices, kBasePort, QStringLiteral("rocommunity public 127.0.0.1\nsysName bench-node\n"));
  if (!bench.Started()) return 1;
  DbConnection& conn = gADO().Connection();
  if (rollbackJournal) conn.Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
  EngineBench::AddObject(QStringLiteral("1.3.6.1.2.1.1.5"), 3);
  SnmpEngine& engine = bench.StartEngine(kHeadEnds);
  std::vector<TrsPtr> polled;
  for (int i = 0; i < devices; ++i) {
    TrsPtr t = bench.AddDevice(i, EngineBench::HeadEnd(i % kHeadEnds));
    t->SaveNewTrsVariable(QStringLiteral("1.3.6.1.2.1.1.5"), QStringLiteral("0"), QString());
    polled.push_back(t);
  }

  // Keeps every transport's poll queue a few requests deep, device after device.
  size_t next = 0;
  QTimer feed;
  feed.setInterval(20);
  QObject::connect(&feed, &QTimer::timeout, [&] {
    for (int h = 1; h <= kHeadEnds; ++h) {
      EngineTransport* t = engine.ManagerAt(h);
      for (int guard = 0; t && t->BufferCount(3) < 4 && guard < devices; ++guard) {
        const TrsPtr& d = polled[next++ % polled.size()];
        if (d->HEIP != EngineBench::HeadEnd(h - 1)) continue;
        engine.SendTrsSnmp(d->TrsIndex, QStringLiteral("1.3.6.1.2.1.1.5"), QStringLiteral("0"), QString(),
                           SnmpPdu::kGet, 3, RequestPurpose::Refresh);
      }
    }
  });

  // The event loop's longest stall: the lateness of a 5 ms timer.
  qint64 worstStallUs = 0;
  QElapsedTimer clock;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(5);
  qint64 lastUs = 0;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed() / 1000;
    if (lastUs) worstStallUs = std::max(worstStallUs, now - lastUs - 5000);
    lastUs = now;
  });

  const QString loadBefore = loadAverage();
  const qint64 answersBefore = engine.Count().Received;
  const double cpuBefore = cpuSeconds();
  clock.start();
  feed.start();
  probe.start();
  QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
  app.exec();
  const double elapsed = clock.nsecsElapsed() / 1e9;
  const double cpu = cpuSeconds() - cpuBefore;
  const qint64 answers = engine.Count().Received - answersBefore;
  int stored = 0;
  const DbRows r = conn.Select(QStringLiteral("SELECT COUNT(*) FROM TrsVariable WHERE EValue = '62656E63682D6E6F6465'"));
  if (!r.Rows.isEmpty()) stored = r.Rows[0][0].toInt();

  const DbCheckpointer* checkpoints = conn.Checkpointer();
  const QString journal = conn.Select(QStringLiteral("PRAGMA journal_mode")).Rows.value(0).value(0).toString();
  const qint64 logBytes = QFileInfo(conn.Source().FilePath + QStringLiteral("-wal")).size();

  std::printf("devices %d, head-end transports %d, %.1f s, journal %s\n", devices, kHeadEnds, elapsed,
              qPrintable(journal));
  std::printf("load average before %s, after %s\n", qPrintable(loadBefore), qPrintable(loadAverage()));
  std::printf("answers %lld (%.1f/s; designed rate %d/s), time-outs %lld\n", static_cast<long long>(answers),
              answers / elapsed, kHeadEnds * 100, static_cast<long long>(engine.Count().TimeOuts));
  std::printf("CPU %.2f s, %.1f us per answer\n", cpu, answers ? cpu * 1e6 / answers : 0.0);
  std::printf("longest event-loop stall %.1f ms\n", worstStallUs / 1000.0);
  std::printf("grouped commits %lld (%.1f answers each, longest %.1f ms), groups lost %lld\n",
              static_cast<long long>(engine.Writes().Commits()),
              engine.Writes().Commits() ? double(answers) / engine.Writes().Commits() : 0.0,
              engine.Writes().LongestCommitMs(), static_cast<long long>(engine.Writes().LostGroups()));
  if (checkpoints)
    std::printf("checkpoints off the loop %lld, longest %.1f ms; write-ahead log %.1f MiB at the end\n",
                static_cast<long long>(checkpoints->Checkpoints()), checkpoints->LongestMs(), logBytes / 1048576.0);
  if (checkpoints)
    std::printf("log started over off the loop %lld times (longest %.1f ms); answers held meanwhile %lld, "
                "longest hold %.1f ms\n",
                static_cast<long long>(checkpoints->Restarts()), checkpoints->LongestRestartMs(),
                static_cast<long long>(engine.Writes().HeldUnits()), engine.Writes().LongestHoldMs());
  std::printf("devices with the polled value stored %d\n", stored);
  std::printf("%6d devices: %.1f answers/s, CPU %.1f us per answer (target 120 us at 500), peak %.1f MB, %.1f KB per "
              "device\n",
              devices, answers / elapsed, answers ? cpu * 1e6 / answers : 0.0, PeakMegabytes(),
              PeakMegabytes() * 1024 / devices);
  return 0;
}
