// The head-end segments' routes of 200 head-ends rebuilt (400 `ip route` commands: each
// head-end's deletion, then each addition) inside a network namespace of its own
// ("unshare -rn", which the program starts itself in), whose loopback carries the
// head-ends' network. Prints the rebuild's wall time until its last command has ended
// and the longest gap between two ticks of a 10 ms timer of the event loop meanwhile,
// beside the same 400 commands run by a shell loop in the same run. Target: no stall
// over 50 ms.
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "modHeRoutes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kHeadEnds = 200;

QString netNamespace() {
  char buf[128] = {};
  const ssize_t n = ::readlink("/proc/self/ns/net", buf, sizeof buf - 1);
  return n > 0 ? QString::fromLatin1(buf, n) : QString();
}

int ip(const QStringList& args) { return QProcess::execute(QStringLiteral("ip"), args); }

QString segment(int i) { return QStringLiteral("10.200.%1.0").arg(i); }
QString address(int i) { return QStringLiteral("10.77.1.%1").arg(i + 1); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const char* kOuter = "VELTRIM_NETNS_OUTER";
  if (!qEnvironmentVariableIsSet(kOuter)) {
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
      std::printf("unshare is not installed\n");
      return 1;
    }
    qputenv(kOuter, netNamespace().toLocal8Bit());
    return QProcess::execute(unshare, {QStringLiteral("-rn"), QCoreApplication::applicationFilePath()});
  }
  if (netNamespace() == qEnvironmentVariable(kOuter)) {
    std::printf("not in a namespace of its own: nothing is changed\n");
    return 1;
  }
  ip({"link", "set", "lo", "up"});
  ip({"addr", "add", "10.77.0.1/16", "dev", "lo"});
  for (int i = 0; i < kHeadEnds; ++i) {
    auto he = gHEInfos().Add(address(i) + QStringLiteral(":161"));
    he->Segment = segment(i);
    he->HEMask = QStringLiteral("255.255.255.0");
  }

  // The station: the rebuild queued, the event loop's 10 ms timer watched until the
  // last command has ended.
  QElapsedTimer wall, tick;
  qint64 longest = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    longest = qMax(longest, tick.restart());
  });
  wall.start();
  tick.start();
  timer.start(10);
  RebuildRoutes(false);
  longest = qMax(longest, tick.restart());  // the call itself
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (!RouteCommandsPending()) loop.quit();
  });
  check.start(5);
  loop.exec();
  const qint64 ours = wall.elapsed();
  timer.stop();
  QProcess shown;
  shown.start(QStringLiteral("ip"), {QStringLiteral("route")});
  shown.waitForFinished();
  const int added = QString::fromLocal8Bit(shown.readAll()).count(QStringLiteral("via 10.77.1."));

  // The peer: the same 400 commands from a shell loop.
  QString script;
  for (int i = 0; i < kHeadEnds; ++i)
    script += QStringLiteral("ip route del %1/24 via %2 2>/dev/null\n").arg(segment(i), address(i));
  for (int i = 0; i < kHeadEnds; ++i)
    script += QStringLiteral("ip route add %1/24 via %2\n").arg(segment(i), address(i));
  QElapsedTimer shell;
  shell.start();
  QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), script});
  const qint64 peer = shell.elapsed();

  std::printf("RebuildRoutes, %d head-ends (%d commands), routes added %d\n", kHeadEnds, 2 * kHeadEnds, added);
  std::printf("  Veltrim:          wall %6lld ms   longest event-loop stall %4lld ms (target <= 50)\n",
              static_cast<long long>(ours), static_cast<long long>(longest));
  std::printf("  shell loop (sh):  wall %6lld ms\n", static_cast<long long>(peer));
  return longest <= 50 ? 0 : 2;
}
