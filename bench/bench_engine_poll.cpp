// The engine polling 500 simulated devices for 60 s: net-snmp snmpd agents on loopback
// answer on 500 ports; the devices sit behind 10 head-ends (50 each), so 10 head-end
// transports poll at once, each at its designed rate of one request per 10 ms tick.
// Prints answers per second, the station's CPU per answer, the longest stall of the
// event loop, the commits of the grouped writes and the machine's load average (the
// machine may be shared). Arguments: [seconds] (default 60) [--no-sync]: the database
// does not wait for the disk, which shows what the disk's wait costs.
#include "DbConnection.h"
#include "EngineOptions.h"
#include "QVADO2.h"
#include "SnmpEngine.h"
#include "StationContext.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cMIBInfos.h"
#include "cTrsInfos.h"
#include "modDbUpgrade.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDevices = 500;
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
  const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
  const bool noSync = argc > 2 && QByteArray(argv[2]) == "--no-sync";
  StationContext station;
  QTemporaryDir dir;

  // snmpd listens on at most 128 addresses: one agent per 125 device ports.
  constexpr int kPerAgent = 125;
  std::vector<std::unique_ptr<QProcess>> agents;
  for (int first = 0; first < kDevices; first += kPerAgent) {
    QStringList addresses;
    for (int i = first; i < std::min(kDevices, first + kPerAgent); ++i)
      addresses << QStringLiteral("udp:127.0.0.1:%1").arg(kBasePort + i);
    QFile conf(dir.filePath(QStringLiteral("snmpd%1.conf").arg(first)));
    conf.open(QIODevice::WriteOnly);
    conf.write(QStringLiteral("agentaddress %1\nrocommunity public 127.0.0.1\nsysName bench-node\n")
                   .arg(addresses.join(','))
                   .toUtf8());
    conf.close();
    auto snmpd = std::make_unique<QProcess>();
    snmpd->start(QStringLiteral("snmpd"),
                 {"-f", "-Lf", dir.filePath("snmpd.log"), "-C", "-c", conf.fileName(), "-p",
                  dir.filePath(QStringLiteral("snmpd%1.pid").arg(first)), "-M", "/dev/null", "-m", ""});
    if (!snmpd->waitForStarted(5000)) {
      std::fprintf(stderr, "snmpd did not start\n");
      return 1;
    }
    agents.push_back(std::move(snmpd));
  }
  QThread::msleep(1500);

  DbConnection& conn = gADO().Connection();
  DbSource src;
  src.FilePath = dir.filePath("net.db");
  conn.Open(src, true);
  UpgradeDatabase(conn, AdminSeed{});
  if (noSync) conn.Execute(QStringLiteral("PRAGMA synchronous = OFF"));

  gMIBInfos().Add(QStringLiteral("1.3.6.1.2.1.1.5"))->DataType = 3;
  gMIBInfos().Item(QStringLiteral("1.3.6.1.2.1.1.5"))->IsActive = true;

  EngineOptions o;
  o.SnmpSetting = [](const QString& key, const QString& dflt) {
    if (key == QLatin1String("LocalPort")) return QStringLiteral("0");
    return dflt;
  };
  o.AddressingMode = [] { return AccessMode::OwnAddress; };
  o.ReadCommunity = [] { return QStringLiteral("public"); };
  SnmpEngine engine(o);
  engine.Load();

  std::vector<TrsPtr> devices;
  for (int h = 0; h < kHeadEnds; ++h) gHEInfos().Add(QStringLiteral("127.0.0.2:%1").arg(30000 + h));
  for (int i = 0; i < kDevices; ++i) {
    TrsPtr t = gTrsInfos().Add(QStringLiteral("127.0.0.1:%1").arg(kBasePort + i));
    t->HEIP = QStringLiteral("127.0.0.2:%1").arg(30000 + i % kHeadEnds);
    t->CommunityRead = QStringLiteral("public");
    t->isOnline = true;
    gDba().TrsSaveNew(*t);
    t->SaveNewTrsVariable(QStringLiteral("1.3.6.1.2.1.1.5"), QStringLiteral("0"), QString());
    devices.push_back(t);
  }

  // Keeps every transport's poll queue a few requests deep, device after device.
  size_t next = 0;
  QTimer feed;
  feed.setInterval(20);
  QObject::connect(&feed, &QTimer::timeout, [&] {
    for (int h = 1; h <= kHeadEnds; ++h) {
      EngineTransport* t = engine.ManagerAt(h);
      for (int guard = 0; t && t->BufferCount(3) < 4 && guard < kDevices; ++guard) {
        const TrsPtr& d = devices[next++ % devices.size()];
        if (d->HEIP != QStringLiteral("127.0.0.2:%1").arg(30000 + h - 1)) continue;
        engine.SendTrsSnmp(d->TrsIndex, QStringLiteral("1.3.6.1.2.1.1.5"), QStringLiteral("0"), QString(),
                           SnmpPdu::kGet, 3, QStringLiteral("2"));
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

  std::printf("devices %d, head-end transports %d, %.1f s%s\n", kDevices, kHeadEnds, elapsed,
              noSync ? ", database not waiting for the disk" : "");
  std::printf("load average before %s, after %s\n", qPrintable(loadBefore), qPrintable(loadAverage()));
  std::printf("answers %lld (%.1f/s; designed rate %d/s), time-outs %lld\n", static_cast<long long>(answers),
              answers / elapsed, kHeadEnds * 100, static_cast<long long>(engine.Count().TimeOuts));
  std::printf("CPU %.2f s, %.1f us per answer\n", cpu, answers ? cpu * 1e6 / answers : 0.0);
  std::printf("longest event-loop stall %.1f ms\n", worstStallUs / 1000.0);
  std::printf("grouped commits %lld (%.1f answers each), groups lost %lld\n",
              static_cast<long long>(engine.Writes().Commits()),
              engine.Writes().Commits() ? double(answers) / engine.Writes().Commits() : 0.0,
              static_cast<long long>(engine.Writes().LostGroups()));
  std::printf("devices with the polled value stored %d\n", stored);

  gHEInfos().Clear();
  gTrsInfos().Clear();
  conn.Close();
  for (auto& snmpd : agents) {
    snmpd->terminate();
    snmpd->waitForFinished(5000);
  }
  return 0;
}
