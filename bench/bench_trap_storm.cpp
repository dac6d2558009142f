// A storm of SNMPv1 traps at 5,000 a second while the event loop stalls for 50, 100 or
// 150 ms every 200 ms (a busy handler), received by a Manager with the kernel's usual receive buffer
// (208 KiB) and with the station's default (8 MiB). Prints, for each, the traps sent,
// raised, dropped by the kernel as the transport counted them, and lost. --traps=N[,N...]:
// storms of other lengths than 10,000 traps (2 s) at the same rate, one after the other;
// then one line per length: the traps lost with each buffer at the longest stall.
#include "BenchArgs.h"
#include "Manager.h"
#include "StationFolder.h"
#include "TrapBurst.h"
#include "cIniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int kRate = 5000;

QByteArray trap(quint32 n) {
  // An alarm trap: the alarm's object, value and state, and the device's name and place.
  return trapburst::V1Trap(
      QStringLiteral("10.1.2.3"), 5, n,
      {{"1.3.6.1.4.1.5591.1.1.3.1.2.1", 6, QStringLiteral("1.3.6.1.4.1.5591.1.11.1.1.1.1.2.1.2.1")},
       {"1.3.6.1.4.1.5591.1.1.3.1.3.1", 2, QString::number(n % 1000)},
       {"1.3.6.1.4.1.5591.1.1.3.1.4.1", 2, QStringLiteral("3")},
       {"1.3.6.1.4.1.5591.1.3.1.1.0", 4, StringToHex(QStringLiteral("Node 17, Riverside street cabinet"))},
       {"1.3.6.1.4.1.5591.1.3.1.7.0", 4, StringToHex(QStringLiteral("optical transmitter, rack 3"))}});
}

void pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The traps lost.
int run(qint64 bufferBytes, int stallMs, int traps) {
  gIniFile().SetString(QStringLiteral("SNMPSetting"), QStringLiteral("ReceiveBufferSize"), QString::number(bufferBytes));
  Manager m;
  m.OpenCommunication(0);
  int raised = 0;
  QObject::connect(&m, &Manager::Trap, [&] { ++raised; });
  // The busy handler: every 200 ms the loop stalls.
  QTimer busy;
  QObject::connect(&busy, &QTimer::timeout, [stallMs] { std::this_thread::sleep_for(std::chrono::milliseconds(stallMs)); });
  busy.start(200);

  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(m.BoundPort());
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::atomic<int> sent{0};
  std::atomic<bool> done{false};
  std::thread sender([&] {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < traps; ++i) {
      const QByteArray d = trap(static_cast<quint32>(i + 1));
      if (::sendto(fd, d.constData(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == d.size()) ++sent;
      std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000LL * (i + 1) / kRate));
    }
    done = true;
  });
  while (!done) pump(10);
  sender.join();
  busy.stop();
  pump(300);
  // The kernel's count travels with the next datagram: a few after the storm bring it.
  for (int i = 0; i < 5; ++i) {
    const QByteArray d = trap(static_cast<quint32>(1'000'000 + i));
    if (::sendto(fd, d.constData(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == d.size()) ++sent;
    pump(20);
  }
  ::close(fd);
  std::printf("%8d %-22lld %9lld %7d %7d %14lld %7d\n", stallMs, static_cast<long long>(bufferBytes),
              static_cast<long long>(m.ReceiveBufferBytes()), sent.load(), raised,
              static_cast<long long>(m.DroppedDatagramCount()), sent.load() - raised);
  return sent.load() - raised;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir station;
  StationFolder::SetAppPath(station.path());
  gIniFile().FileName = station.filePath(QStringLiteral("AppSet.INI"));
  constexpr qint64 kKernelBuffer = 212992, kStationBuffer = 8 * 1024 * 1024;
  std::vector<QByteArray> sizeLines;
  for (const int traps : BenchSizes(argc, argv, "traps", {kRate * 2})) {
    std::printf("trap storm: %d traps at %d/s (alarm traps of 5 bindings), event loop stalled every 200 ms\n", traps,
                kRate);
    std::printf("%8s %-22s %9s %7s %7s %14s %7s\n", "stall ms", "buffer asked (bytes)", "granted", "sent", "raised",
                "kernel drops", "lost");
    int lostKernel = 0, lostStation = 0;
    for (int stall : {50, 100, 150}) {
      lostKernel = run(kKernelBuffer, stall, traps);
      lostStation = run(kStationBuffer, stall, traps);
    }
    std::fflush(stdout);
    char line[200];
    std::snprintf(line, sizeof line, "%7d traps: lost at 150 ms stalls %d with %lld bytes, %d with %lld bytes\n", traps,
                  lostKernel, static_cast<long long>(kKernelBuffer), lostStation, static_cast<long long>(kStationBuffer));
    sizeLines.push_back(line);
  }
  for (const QByteArray& line : sizeLines) std::fputs(line.constData(), stdout);
  return 0;
}
