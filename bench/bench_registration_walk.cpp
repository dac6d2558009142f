// The registration walk over a simulated network: 100 devices behind 10 head-ends
// (10 each, walked one at a time per head-end, the ten walks side by side) and 10
// devices reached directly (walked one after the other through element 0), every one a
// port of loopback snmpd agents whose view is the MIB-II system and interfaces groups.
// Prints the time until every device is registered, the walk steps per second in all
// and per walk, the rows stored, and beside them net-snmp's snmpwalk (SNMPv1) walking
// the same view of one device in the same run. Arguments: [devices per head-end]
// (default 10).
#include "DbConnection.h"
#include "EngineBench.h"
#include "QVADO2.h"
#include "RegistrationWalk.h"
#include "cMibTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kHeadEnds = 10;
constexpr int kDirect = 10;
constexpr int kBasePort = 27000;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int perHeadEnd = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  const int devices = kHeadEnds * perHeadEnd + kDirect;
  EngineBench bench(devices, kBasePort,
                    QStringLiteral("view walk included .1.3.6.1.2.1.1\n"
                                   "view walk included .1.3.6.1.2.1.2\n"
                                   "rocommunity public 127.0.0.1 -V walk\nsysName bench-node\n"));
  if (!bench.Started()) return 1;
  DbConnection& conn = gADO().Connection();

  // The dictionary knows the system group and the interfaces table.
  for (int i = 1; i <= 8; ++i) EngineBench::AddObject(QStringLiteral("1.3.6.1.2.1.1.%1").arg(i), 3);
  EngineBench::AddObject(QStringLiteral("1.3.6.1.2.1.2.1"), 2);
  EngineBench::AddObject(QStringLiteral("1.3.6.1.2.1.2.2.1"), 130);
  gMibTables().Add(QStringLiteral("1.3.6.1.2.1.2.2.1"), 1);
  for (int c = 1; c <= 22; ++c) EngineBench::AddObject(QStringLiteral("1.3.6.1.2.1.2.2.1.%1").arg(c), 2);

  SnmpEngine& engine = bench.StartEngine(kHeadEnds);
  std::vector<TrsPtr> all;
  for (int i = 0; i < devices; ++i)
    all.push_back(bench.AddDevice(i, i >= kDirect ? EngineBench::HeadEnd(i % kHeadEnds) : QString(),
                                  cTrsInfo::kRegPending));

  qint64 steps = 0;
  QObject::connect(&engine, &SnmpEngine::UpDateEvalue, [&] { ++steps; });
  QElapsedTimer clock;
  clock.start();
  engine.Walk().RegNextTrs();
  QTimer check;
  check.setInterval(10);
  QObject::connect(&check, &QTimer::timeout, [&] {
    const bool done = std::all_of(all.begin(), all.end(), [](const TrsPtr& t) { return t->DownFlag != 1; });
    if (done || clock.elapsed() > 600000) app.quit();
  });
  check.start();
  app.exec();
  const double elapsed = clock.nsecsElapsed() / 1e9;
  const int registered =
      static_cast<int>(std::count_if(all.begin(), all.end(), [](const TrsPtr& t) { return t->DownFlag == 0; }));
  int rows = 0;
  const DbRows r = conn.Select(QStringLiteral("SELECT COUNT(*) FROM TrsVariable"));
  if (!r.Rows.isEmpty()) rows = r.Rows[0][0].toInt();
  const double perDevice = devices ? double(steps) / devices : 0;

  // The yardstick: one SNMPv1 walk of the same view by net-snmp.
  QElapsedTimer peerClock;
  QProcess walk;
  peerClock.start();
  walk.start(QStringLiteral("snmpwalk"), {"-v1", "-c", "public", "-On", "-m", "", "-M", "/dev/null",
                                           QStringLiteral("127.0.0.1:%1").arg(kBasePort), "1.3.6"});
  walk.waitForFinished(60000);
  const double peerSeconds = peerClock.nsecsElapsed() / 1e9;
  const int peerSteps = static_cast<int>(walk.readAllStandardOutput().count('\n'));

  std::printf("devices %d (%d head-ends x %d, %d direct), registered %d, in %.2f s\n", devices, kHeadEnds, perHeadEnd,
              kDirect, registered, elapsed);
  std::printf("walk steps %lld (%.0f per device), %.0f steps/s in all, time-outs %lld\n",
              static_cast<long long>(steps), perDevice, steps / elapsed, static_cast<long long>(engine.Count().TimeOuts));
  std::printf("per walk: %.0f steps/s (a head-end walks its %d devices one after the other)\n",
              steps / elapsed / (kHeadEnds + 1), perHeadEnd);
  std::printf("rows stored %d\n", rows);
  std::printf("net-snmp snmpwalk -v1 of one device: %d variables in %.3f s, %.0f steps/s\n", peerSteps, peerSeconds,
              peerSeconds > 0 ? peerSteps / peerSeconds : 0.0);
  return 0;
}
