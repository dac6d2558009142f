// Alarm traps over loopback into the station (engine_trapsink: the engine storing into
// SQLite) and, in the same run, into net-snmp's snmptrapd with the same receive buffer:
//   - a burst of 10,000 distinct traps, one sender as fast as it can (--traps=N[,N...]:
//     bursts of other sizes, one after the other; past 20,000 the traps come round again);
//   - a stream paced at 5,000 traps/s for 10 s, below the station's storage rate;
//   - a flood paced at 20,000 traps/s for 60 s, above it: the station's queue fills
//     and what does not fit is dropped, counted and reported.
// For each: traps sent, received, stored, dropped by the queue's bound, lost (sent and
// neither stored nor counted as dropped), stored per second and the receiver's peak
// memory; for the flood also what the station reported of its drops ("SnmpErr.Log"
// and the alarm rows of the overflow). Then one line per burst size: the station's
// stored per second, its peak memory and its time per trap stored, beside snmptrapd's.
#include "AlarmRecorder.h"
#include "BenchArgs.h"
#include "DbConnection.h"
#include "TrapBurst.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kDevices = 100;
// Distinct traps sent over and over: trap n and n + 10,000 alarm the same parameter in
// the other state, so that every trap stored opens an alarm and closes one.
constexpr int kPatterns = 20000;
constexpr qint64 kBufferBytes = 8388608;

struct Load {
  QByteArray name;
  int traps;    // a burst: this many, as fast as one sender can
  int rate;     // a stream: traps per second ...
  int seconds;  // ... for this long
  qint64 total() const { return rate > 0 ? static_cast<qint64>(rate) * seconds : traps; }
};

const Load kStreams[] = {
    {"5,000/s for 10 s", 0, 5000, 10},
    {"20,000/s for 60 s", 0, 20000, 60},
};

struct Figures {
  qint64 sent = 0, received = -1, stored = -1, dropped = -1;
  double seconds = 0;  // from the first trap sent to the last one stored (or logged)
  double peakMb = 0;
  qint64 reportedInLog = -1, recordedInRows = -1, overflowRows = -1;
};

// Sends the load to the port from a thread of its own, paced by the clock.
class Sender {
 public:
  Sender(const std::vector<QByteArray>& traps, const Load& load, int port) {
    thread_ = std::thread([this, &traps, load, port] {
      const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_port = htons(static_cast<quint16>(port));
      to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const qint64 total = load.total();
      timespec next{};
      clock_gettime(CLOCK_MONOTONIC, &next);
      const qint64 perMs = load.rate > 0 ? load.rate / 1000 : total;
      for (qint64 n = 0; n < total;) {
        for (qint64 i = 0; i < perMs && n < total; ++i, ++n) {
          const QByteArray& d = traps[static_cast<size_t>(n % kPatterns)];
          if (::sendto(fd, d.constData(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == d.size())
            ++sent_;
        }
        if (load.rate <= 0) continue;
        next.tv_nsec += 1000000;
        if (next.tv_nsec >= 1000000000) {
          next.tv_nsec -= 1000000000;
          ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
      }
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

int freePort() {
  QUdpSocket s;
  s.bind(QHostAddress::LocalHost, 0);
  return s.localPort();
}

// The peak resident memory of a process, in MB (VmHWM).
double peakMb(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  return 0;
}

Figures station(const std::vector<QByteArray>& traps, const Load& load, qint64 bufferBytes) {
  Figures f;
  QTemporaryDir dir;
  QFile ini(dir.filePath("AppSet.INI"));
  ini.open(QIODevice::WriteOnly);
  ini.write(QStringLiteral("[SNMPSetting]\r\nReceiveBufferSize=%1\r\n").arg(bufferBytes).toLatin1());
  ini.close();
  const QString db = dir.filePath("Veltrim.db");
  QProcess sink;
  sink.start(TRAPSINK, {db, "0", QString::number(kDevices)});
  int port = 0;
  QString partial;
  QElapsedTimer clock;
  qint64 lastStoredAt = 0;
  const auto readLines = [&] {
    partial += QString::fromLatin1(sink.readAllStandardOutput());
    while (partial.contains('\n')) {
      const QString line = partial.section('\n', 0, 0);
      partial = partial.section('\n', 1);
      if (line.startsWith("ready ")) port = line.mid(6).toInt();
      if (line.startsWith("received ")) f.received = line.mid(9).toLongLong();
      if (line.startsWith("dropped ")) f.dropped = line.mid(8).toLongLong();
      if (line.startsWith("stored ")) {
        f.stored = line.mid(7).toLongLong();
        lastStoredAt = clock.isValid() ? clock.elapsed() : 0;
      }
    }
  };
  for (int i = 0; i < 300 && port == 0; ++i) {
    sink.waitForReadyRead(100);
    readLines();
  }
  if (port == 0) {
    std::fprintf(stderr, "the station did not start: %s\n", sink.readAllStandardError().constData());
    return f;
  }
  clock.start();
  {
    Sender sender(traps, load, port);
    // Done when the sending is over and nothing changed for three seconds (the end of
    // an overflow is recorded a second after its last drop).
    qint64 quietSince = clock.elapsed(), seen = -1;
    while (!sender.Done() || clock.elapsed() - quietSince < 3000) {
      sink.waitForReadyRead(50);
      readLines();
      const qint64 now = f.received + f.stored + f.dropped;
      if (now != seen || !sender.Done()) {
        seen = now;
        quietSince = clock.elapsed();
      }
      if (clock.elapsed() > 600000) break;
    }
    f.sent = sender.Sent();
  }
  f.seconds = lastStoredAt / 1000.0;
  f.peakMb = peakMb(sink.processId());
  sink.kill();
  sink.waitForFinished(5000);
  f.dropped = qMax<qint64>(f.dropped, 0);

  // What the station told of its drops: the log's lines and the overflow's alarm rows.
  QFile log(dir.filePath("SnmpErr.Log"));
  if (log.open(QIODevice::ReadOnly)) {
    static const QRegularExpression told(QStringLiteral("Trap queue full \\(\\d+ traps\\): (\\d+) traps dropped"));
    f.reportedInLog = 0;
    for (const QString& line : QString::fromUtf8(log.readAll()).split('\n')) {
      const auto m = told.match(line);
      if (m.hasMatch()) f.reportedInLog += m.captured(1).toLongLong();
    }
  }
  DbConnection conn;
  DbSource source;
  source.FilePath = db;
  conn.Open(source);
  const DbRows rows =
      conn.Select("SELECT COUNT(*), SUM(CAST(EValue AS INTEGER)) FROM LogTrap WHERE OID = ?",
                  {AlarmRecorder::kTrapsDroppedOid});
  f.overflowRows = rows.Rows[0][0].toLongLong();
  f.recordedInRows = rows.Rows[0][1].toLongLong();
  conn.Close();
  return f;
}

Figures trapd(const std::vector<QByteArray>& traps, const Load& load, qint64 bufferBytes) {
  Figures f;
  QTemporaryDir dir;
  QFile conf(dir.filePath("snmptrapd.conf"));
  conf.open(QIODevice::WriteOnly);
  conf.write("disableAuthorization yes\n");
  conf.close();
  const int port = freePort();
  const QString log = dir.filePath("snmptrapd.log");
  QProcess trapd;
  trapd.start("snmptrapd", {QStringLiteral("--serverRecvBuf=%1").arg(bufferBytes), "-f", "-n", "-C", "-c",
                            conf.fileName(), "-Lf", log, "-F", "TRAP %a\n", QStringLiteral("udp:127.0.0.1:%1").arg(port)});
  if (!trapd.waitForStarted(5000)) return f;
  QThread::msleep(1000);
  QElapsedTimer clock;
  clock.start();
  qint64 lastLineAt = 0;
  {
    Sender sender(traps, load, port);
    // snmptrapd writes a line a trap; done when the file stops growing.
    qint64 size = -1;
    qint64 quietSince = clock.elapsed();
    while (!sender.Done() || clock.elapsed() - quietSince < 2000) {
      trapd.waitForReadyRead(50);
      trapd.readAll();
      const qint64 now = QFileInfo(log).size();
      if (now != size) {
        size = now;
        quietSince = clock.elapsed();
        lastLineAt = clock.elapsed();
      }
      if (clock.elapsed() > 600000) break;
    }
    f.sent = sender.Sent();
  }
  f.peakMb = peakMb(trapd.processId());
  trapd.terminate();
  trapd.waitForFinished(5000);
  QFile lines(log);
  if (lines.open(QIODevice::ReadOnly)) {
    f.received = 0;
    for (const QByteArray& line : lines.readAll().split('\n'))
      if (line.startsWith("TRAP ")) ++f.received;
  }
  f.seconds = lastLineAt / 1000.0;
  return f;
}

// The buffer both receivers get: the station's default, or what the system lets
// snmptrapd (which cannot pass net.core.rmem_max) have, if that is less.
qint64 sharedBuffer() {
  QFile f(QStringLiteral("/proc/sys/net/core/rmem_max"));
  if (!f.open(QIODevice::ReadOnly)) return kBufferBytes;
  const qint64 max = f.readAll().trimmed().toLongLong();
  return max > 0 ? qMin(max, kBufferBytes) : kBufferBytes;
}

QString number(qint64 n) { return n < 0 ? QStringLiteral("-") : QString::number(n); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QSqlDatabase::contains(QString());
  std::vector<QByteArray> traps;
  for (int n = 0; n < kPatterns; ++n) traps.push_back(trapburst::AlarmTrap(n, kDevices));
  const qint64 buffer = sharedBuffer();
  std::vector<Load> loads;
  const std::vector<int> bursts = BenchSizes(argc, argv, "traps", {10000});
  for (const int n : bursts) loads.push_back({"burst of " + QByteArray::number(n), n, 0, 0});
  for (const Load& stream : kStreams) loads.push_back(stream);

  std::printf("HMS alarm traps from %d devices over loopback, receive buffer %lld bytes for both receivers\n",
              kDevices, static_cast<long long>(buffer));
  std::printf("%-20s %-20s %9s %9s %9s %9s %9s %10s %8s\n", "load", "receiver", "sent", "received", "stored",
              "dropped", "lost", "stored/s", "peak MB");
  std::vector<QByteArray> sizeLines;
  for (const Load& load : loads) {
    const Figures ours = station(traps, load, buffer);
    const Figures theirs = trapd(traps, load, buffer);
    const qint64 lost = ours.stored < 0 ? -1 : ours.sent - ours.stored - ours.dropped;
    const double storedPerSecond = ours.seconds > 0 ? ours.stored / ours.seconds : 0.0;
    const double loggedPerSecond = theirs.seconds > 0 ? theirs.received / theirs.seconds : 0.0;
    std::printf("%-20s %-20s %9lld %9s %9s %9s %9s %10.0f %8.1f\n", load.name.constData(), "Veltrim (SQLite)",
                static_cast<long long>(ours.sent), qPrintable(number(ours.received)), qPrintable(number(ours.stored)),
                qPrintable(number(ours.dropped)), qPrintable(number(lost)), storedPerSecond, ours.peakMb);
    if (theirs.received < 0)
      std::printf("%-20s %-20s not run (snmptrapd could not be started)\n", "", "net-snmp snmptrapd");
    else
      std::printf("%-20s %-20s %9lld %9lld %9s %9s %9lld %10.0f %8.1f   (logged per second)\n", "",
                  "net-snmp snmptrapd", static_cast<long long>(theirs.sent), static_cast<long long>(theirs.received),
                  "-", "-", static_cast<long long>(theirs.sent - theirs.received), loggedPerSecond, theirs.peakMb);
    if (ours.dropped > 0)
      std::printf("%-20s %-20s dropped %lld: in SnmpErr.Log %s, in %s overflow alarm row(s) %s\n", "",
                  "  reported", static_cast<long long>(ours.dropped), qPrintable(number(ours.reportedInLog)),
                  qPrintable(number(ours.overflowRows)), qPrintable(number(ours.recordedInRows)));
    std::fflush(stdout);
    if (load.rate > 0) continue;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%7d traps: stored %.0f/s, peak %.1f MB, %.1f us per trap stored; snmptrapd logged %.0f/s, peak "
                  "%.1f MB\n",
                  load.traps, storedPerSecond, ours.peakMb, ours.stored > 0 ? ours.seconds * 1e6 / ours.stored : 0.0,
                  loggedPerSecond, theirs.peakMb);
    sizeLines.push_back(line);
  }
  for (const QByteArray& line : sizeLines) std::fputs(line.constData(), stdout);
  return 0;
}
