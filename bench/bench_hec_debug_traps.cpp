// Debug traps of a head-end controller into its open debug-information window: 10,000
// distinct SNMPv1 traps of enterprise 1.3.6.1.4.1.17409.1.88.6 (a line for stream 1 and
// the SNMP counter), one sender on loopback as fast as it can, received by the engine's
// transport and listed by frmHecMacInfo in this process while a 1 ms timer measures the
// longest stall of the event loop; then by net-snmp's snmptrapd in the same run. Prints
// traps sent, received, shown (lost: sent and not shown), traps shown per second and the
// longest stall. Target: no stall over 50 ms, and no trap lost at the socket.
#include "EngineBench.h"
#include "HecDebugOids.h"
#include "SnmpEngine.h"
#include "SnmpReceiveBuffer.h"
#include "TrapEncoding.h"
#include "frmHecMacInfo.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "ucListbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kTraps = 10000;
const QString kHec = QString::fromLatin1(HecDebugOids::kHecRoot);

QByteArray debugTrap(int n) {
  cSnmpVariableS list;
  hfcsim::AddBinding(list, kHec + ".6.2.1.0", 4,
                     StringToHex(QStringLiteral("snmp message %1 from the controller's agent").arg(n)));
  hfcsim::AddBinding(list, kHec + ".5.1.0", 2, QString::number(n));
  return hfcsim::EncodeTrap(QStringLiteral("public"), kHec + ".6", QStringLiteral("127.0.0.1"), n, list);
}

// Sends every trap to the port from a thread of its own, as fast as it can.
class Sender {
 public:
  Sender(const std::vector<QByteArray>& traps, int port) {
    thread_ = std::thread([this, &traps, port] {
      const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_port = htons(static_cast<quint16>(port));
      to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      for (const QByteArray& d : traps)
        if (::sendto(fd, d.constData(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == d.size()) ++sent_;
      ::close(fd);
      done_ = true;
    });
  }
  ~Sender() { thread_.join(); }
  bool Done() const { return done_; }
  qint64 Sent() const { return sent_; }

 private:
  std::atomic<qint64> sent_{0};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

struct Figures {
  qint64 sent = 0, received = -1, shown = -1;
  double seconds = 0;
  qint64 stallMs = -1;
};

Figures window(const std::vector<QByteArray>& traps) {
  Figures f;
  EngineBench bench(0, 0, QString());
  for (int n = 1; n <= 3; ++n) EngineBench::AddObject(kHec + ".6.2." + QString::number(n), 3);
  SnmpEngine& engine = bench.StartEngine(0);
  const int port = engine.ManagerAt(0)->BoundPort();
  frmHecMacInfo w(engine);
  w.NewDebug(QStringLiteral("127.0.0.1:161"));
  w.show();
  qint64 received = 0, shown = 0;
  int lastCount = 0;
  QObject::connect(&engine, &SnmpEngine::HecDebugTrap, &w, [&] {
    ++received;
    // The window's handler ran before this one: its stream grew by one, or was cleared
    // at its 3001st line and holds that one.
    const int now = w.lstInfo[0]->ListCount();
    if (now == lastCount + 1 || (now == 1 && lastCount == frmHecMacInfo::kStreamLines)) ++shown;
    lastCount = now;
  });
  QElapsedTimer clock, tick;
  qint64 stall = 0;
  QTimer beat;
  beat.setInterval(1);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    stall = std::max(stall, tick.restart());
  });
  QApplication::processEvents();
  clock.start();
  tick.start();
  beat.start();
  qint64 lastAt = 0;
  {
    Sender sender(traps, port);
    qint64 seen = -1;
    QElapsedTimer quiet;
    quiet.start();
    while (!sender.Done() || quiet.elapsed() < 2000) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      if (received != seen) {
        seen = received;
        lastAt = clock.elapsed();
        quiet.restart();
      }
      if (clock.elapsed() > 120000) break;
    }
    f.sent = sender.Sent();
  }
  beat.stop();
  f.received = received;
  f.shown = shown;
  f.seconds = lastAt / 1000.0;
  f.stallMs = stall;
  w.close();
  return f;
}

// The receive buffer snmptrapd gets: the station's default, or what the system lets it
// have (it cannot pass net.core.rmem_max), if that is less.
qint64 sharedBuffer() {
  QFile f(QStringLiteral("/proc/sys/net/core/rmem_max"));
  const qint64 max = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
  return max > 0 ? qMin<qint64>(max, SnmpReceiveBuffer::kDefaultBytes) : SnmpReceiveBuffer::kDefaultBytes;
}

Figures trapd(const std::vector<QByteArray>& traps) {
  Figures f;
  QTemporaryDir dir;
  QFile conf(dir.filePath("snmptrapd.conf"));
  conf.open(QIODevice::WriteOnly);
  conf.write("disableAuthorization yes\n");
  conf.close();
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  const int port = probe.localPort();
  probe.close();
  const QString log = dir.filePath("snmptrapd.log");
  QProcess p;
  p.start("snmptrapd", {QStringLiteral("--serverRecvBuf=%1").arg(sharedBuffer()), "-f", "-n", "-C", "-c", conf.fileName(), "-Lf", log, "-F", "TRAP %a\n",
                        QStringLiteral("udp:127.0.0.1:%1").arg(port)});
  if (!p.waitForStarted(5000)) return f;
  QThread::msleep(1000);
  QElapsedTimer clock;
  clock.start();
  qint64 lastAt = 0;
  {
    Sender sender(traps, port);
    qint64 size = -1;
    QElapsedTimer quiet;
    quiet.start();
    while (!sender.Done() || quiet.elapsed() < 2000) {
      p.waitForReadyRead(50);
      p.readAll();
      const qint64 now = QFileInfo(log).size();
      if (now != size) {
        size = now;
        lastAt = clock.elapsed();
        quiet.restart();
      }
      if (clock.elapsed() > 120000) break;
    }
    f.sent = sender.Sent();
  }
  p.terminate();
  p.waitForFinished(5000);
  QFile lines(log);
  if (lines.open(QIODevice::ReadOnly)) {
    f.received = 0;
    for (const QByteArray& line : lines.readAll().split('\n'))
      if (line.startsWith("TRAP ")) ++f.received;
  }
  f.shown = f.received;
  f.seconds = lastAt / 1000.0;
  return f;
}

void print(const char* receiver, const Figures& f) {
  if (f.received < 0) {
    std::printf("%-34s not run\n", receiver);
    return;
  }
  const QString stall = f.stallMs < 0 ? QStringLiteral("-") : QString::number(f.stallMs);
  std::printf("%-34s %8lld %9lld %9lld %7lld %10.0f %10s\n", receiver, static_cast<long long>(f.sent),
              static_cast<long long>(f.received), static_cast<long long>(f.shown),
              static_cast<long long>(f.sent - f.shown), f.seconds > 0 ? f.shown / f.seconds : 0.0, qPrintable(stall));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::vector<QByteArray> traps;
  for (int n = 1; n <= kTraps; ++n) traps.push_back(debugTrap(n));
  std::printf("%d HEC debug traps, one sender on loopback as fast as it can; snmptrapd's receive buffer %lld bytes\n",
              kTraps, static_cast<long long>(sharedBuffer()));
  std::printf("%-34s %8s %9s %9s %7s %10s %10s\n", "receiver", "sent", "received", "shown", "lost", "shown/s",
              "stall ms");
  print("Veltrim frmHecMacInfo", window(traps));
  print("net-snmp snmptrapd (logged)", trapd(traps));
  std::fflush(stdout);
  return 0;
}
