// A flood of junk beside real traps on loopback: 64 KB datagrams of random bytes at
// 2,000 a second for 5 s, and in between 2,000 distinct alarm traps paced evenly over the
// same 5 s. Received first by a Manager in this process, whose event loop also runs a
// 10 ms timer (the transports' pump interval), then by net-snmp's snmptrapd in the same
// run, each with a 4 MiB receive buffer. Prints, for each, the junk and traps sent, the
// traps raised (written, for snmptrapd), the traps lost, the kernel's drops as the
// transport counted them, and the longest gap between two ticks of the timer; the
// Manager runs twice, with a SockInfo listener as the station wires it and without.
// --traps=N[,N...]: other counts of traps than 2,000 over the 5 s, one after the other;
// then one line per count: the traps each receiver lost and the Manager's longest gap.
#include "BenchArgs.h"
#include "Manager.h"
#include "StationFolder.h"
#include "TrapBurst.h"
#include "cIniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kSeconds = 5, kJunkPerSecond = 2000, kJunkBytes = 65000;
constexpr qint64 kBufferBytes = 4 * 1024 * 1024;

struct Flood {
  std::vector<QByteArray> junk;   // a few distinct datagrams, sent in turn
  std::vector<QByteArray> traps;  // all distinct
};

Flood makeFlood(int traps) {
  Flood f;
  std::mt19937 random(36);
  for (int i = 0; i < 8; ++i) {
    QByteArray d(kJunkBytes, Qt::Uninitialized);
    for (char& c : d) c = static_cast<char>(random());
    f.junk.push_back(d);
  }
  for (int n = 0; n < traps; ++n) f.traps.push_back(trapburst::AlarmTrap(n, 100));
  return f;
}

struct Sent {
  std::atomic<int> junk{0}, traps{0};
  std::atomic<bool> done{false};
};

// Sends the flood to the port in time order from a thread of its own.
std::thread sendFlood(const Flood& f, quint16 port, Sent& sent) {
  return std::thread([&f, port, &sent] {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto send = [&](const QByteArray& d) {
      return ::sendto(fd, d.constData(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == d.size();
    };
    const int junkTotal = kJunkPerSecond * kSeconds;
    const auto start = std::chrono::steady_clock::now();
    const auto at = [&](int i, int total) {
      return start + std::chrono::microseconds(1'000'000LL * kSeconds * i / total);
    };
    const int traps = static_cast<int>(f.traps.size());
    int j = 0, t = 0;
    while (j < junkTotal || t < traps) {
      // The earlier of the next junk datagram and the next trap.
      const bool junkNext = t >= traps || (j < junkTotal && at(j, junkTotal) <= at(t, traps));
      std::this_thread::sleep_until(junkNext ? at(j, junkTotal) : at(t, traps));
      if (junkNext) {
        if (send(f.junk[static_cast<size_t>(j) % f.junk.size()])) ++sent.junk;
        ++j;
      } else {
        if (send(f.traps[static_cast<size_t>(t)])) ++sent.traps;
        ++t;
      }
    }
    ::close(fd);
    sent.done = true;
  });
}

void pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// What a receiver made of the traps: sent and lost, and the Manager's longest tick gap.
struct Outcome {
  int sent = 0, lost = -1;
  double gapMs = 0;
};

Outcome runManager(const Flood& f, bool traced) {
  gIniFile().SetString(QStringLiteral("SNMPSetting"), QStringLiteral("ReceiveBufferSize"), QString::number(kBufferBytes));
  Manager m;
  m.OpenCommunication(0);
  int raised = 0, refused = 0;
  qint64 traceChars = 0;
  QObject::connect(&m, &Manager::Trap, [&] { ++raised; });
  QObject::connect(&m, &Manager::Error, [&] { ++refused; });
  if (traced)
    QObject::connect(&m, &Manager::SockInfo,
                     [&](bool, const QString&, const QString& hex) { traceChars += hex.size(); });
  // The pump's interval: how late its ticks come under the flood.
  QElapsedTimer clock;
  qint64 lastTick = -1, longestGap = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  ticker.setInterval(10);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (lastTick >= 0) longestGap = std::max(longestGap, now - lastTick);
    lastTick = now;
  });
  Sent sent;
  clock.start();
  ticker.start();
  std::thread sender = sendFlood(f, m.BoundPort(), sent);
  while (!sent.done) pump(10);
  sender.join();
  pump(500);
  ticker.stop();
  std::printf("%-34s %9lld %9d %9d %7d %7d %6d %12lld %9.1f\n", traced ? "Veltrim Manager, SockInfo traced" : "Veltrim Manager",
              static_cast<long long>(m.ReceiveBufferBytes()), sent.junk.load(), refused, sent.traps.load(), raised,
              sent.traps.load() - raised, static_cast<long long>(m.DroppedDatagramCount()), longestGap / 1e6);
  (void)traceChars;
  return {sent.traps.load(), sent.traps.load() - raised, longestGap / 1e6};
}

int freePort() {
  QUdpSocket s;
  s.bind(QHostAddress::LocalHost, 0);
  return s.localPort();
}

Outcome runSnmptrapd(const Flood& f, const QTemporaryDir& dir) {
  QFile conf(dir.filePath("snmptrapd.conf"));
  conf.open(QIODevice::WriteOnly);
  conf.write("disableAuthorization yes\n");
  conf.write(QByteArray("[snmp] serverRecvBuf ") + QByteArray::number(kBufferBytes) + "\n");
  conf.close();
  const int port = freePort();
  const QString log = dir.filePath("snmptrapd.log");
  QProcess trapd;
  trapd.start("snmptrapd", {"-f", "-n", "-C", "-c", conf.fileName(), "-Lf", log, "-F", "TRAP %a\n",
                            QStringLiteral("udp:127.0.0.1:%1").arg(port)});
  if (!trapd.waitForStarted(5000)) {
    std::printf("%-34s not run (snmptrapd could not be started)\n", "net-snmp snmptrapd");
    return {};
  }
  pump(1000);
  Sent sent;
  std::thread sender = sendFlood(f, static_cast<quint16>(port), sent);
  while (!sent.done) pump(10);
  sender.join();
  // snmptrapd writes a line a trap; done when the file stops growing.
  qint64 size = -1;
  QElapsedTimer quiet;
  quiet.start();
  while (quiet.elapsed() < 2000) {
    pump(50);
    const qint64 now = QFileInfo(log).size();
    if (now != size) {
      size = now;
      quiet.restart();
    }
  }
  trapd.terminate();
  trapd.waitForFinished(5000);
  int written = 0;
  QFile lines(log);
  if (lines.open(QIODevice::ReadOnly))
    for (const QByteArray& line : lines.readAll().split('\n'))
      if (line.startsWith("TRAP ")) ++written;
  std::printf("%-34s %9lld %9d %9s %7d %7d %6d %12s %9s\n", "net-snmp snmptrapd", static_cast<long long>(kBufferBytes),
              sent.junk.load(), "-", sent.traps.load(), written, sent.traps.load() - written, "-", "-");
  return {sent.traps.load(), sent.traps.load() - written, 0};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir station;
  StationFolder::SetAppPath(station.path());
  gIniFile().FileName = station.filePath(QStringLiteral("AppSet.INI"));
  std::vector<QByteArray> sizeLines;
  for (const int traps : BenchSizes(argc, argv, "traps", {2000})) {
    const Flood flood = makeFlood(traps);
    std::printf("trap flood: %d-byte junk datagrams at %d/s for %d s, %d distinct alarm traps paced over the same "
                "%d s, loopback\n",
                kJunkBytes, kJunkPerSecond, kSeconds, traps, kSeconds);
    std::printf("%-34s %9s %9s %9s %7s %7s %6s %12s %9s\n", "receiver", "buffer", "junk sent", "refused", "traps",
                "raised", "lost", "kernel drops", "gap ms");
    const Outcome traced = runManager(flood, true);
    const Outcome plain = runManager(flood, false);
    const Outcome trapd = runSnmptrapd(flood, station);
    std::fflush(stdout);
    char line[256];
    std::snprintf(line, sizeof line,
                  "%7d traps: lost %d traced, %d untraced (longest gap %.1f ms, %.1f ms); snmptrapd lost %d\n", traps,
                  traced.lost, plain.lost, traced.gapMs, plain.gapMs, trapd.lost);
    sizeLines.push_back(line);
  }
  for (const QByteArray& line : sizeLines) std::fputs(line.constData(), stdout);
  return 0;
}
