// 10,000 distinct alarm traps sent over loopback as fast as one sender can, first to the
// station (engine_trapsink: the engine storing into SQLite), then the same burst to
// net-snmp's snmptrapd in the same run. Prints the traps sent, received and stored, the
// stored traps per second, and snmptrapd's count of received traps.
#include "DbConnection.h"
#include "TrapBurst.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kTraps = 10000, kDevices = 100;

int sendBurst(const std::vector<QByteArray>& burst, int port) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<quint16>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int sent = 0;
  for (const QByteArray& d : burst)
    if (::sendto(fd, d.constData(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == d.size()) ++sent;
  ::close(fd);
  return sent;
}

int freePort() {
  QUdpSocket s;
  s.bind(QHostAddress::LocalHost, 0);
  return s.localPort();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QSqlDatabase::contains(QString());
  QTemporaryDir dir;
  std::vector<QByteArray> burst;
  for (int n = 0; n < kTraps; ++n) burst.push_back(trapburst::AlarmTrap(n, kDevices));

  // The station.
  const QString db = dir.filePath("Veltrim.db");
  QProcess sink;
  sink.start(TRAPSINK, {db, "0", QString::number(kDevices)});
  int port = 0;
  qint64 received = 0, stored = 0;
  QString partial;
  QElapsedTimer clock;
  qint64 lastStoredAt = 0;
  const auto readLines = [&] {
    partial += QString::fromLatin1(sink.readAllStandardOutput());
    while (partial.contains('\n')) {
      const QString line = partial.section('\n', 0, 0);
      partial = partial.section('\n', 1);
      if (line.startsWith("ready ")) port = line.mid(6).toInt();
      if (line.startsWith("received ")) received = line.mid(9).toLongLong();
      if (line.startsWith("stored ")) {
        stored = line.mid(7).toLongLong();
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
    return 1;
  }
  clock.start();
  const int sent = sendBurst(burst, port);
  const qint64 sendMs = clock.elapsed();
  // Done when everything received is stored and nothing new came for two seconds.
  qint64 quietSince = clock.elapsed(), seen = -1;
  while (clock.elapsed() - quietSince < 2000 && clock.elapsed() < 120000) {
    sink.waitForReadyRead(50);
    readLines();
    if (received + stored != seen) {
      seen = received + stored;
      quietSince = clock.elapsed();
    }
  }
  sink.kill();
  sink.waitForFinished(5000);
  DbConnection conn;
  DbSource source;
  source.FilePath = db;
  conn.Open(source);
  const qint64 rows = conn.Select("SELECT COUNT(*) FROM LogTrap WHERE OID = ?", {QString(trapburst::kParameter)})
                          .Rows[0][0]
                          .toLongLong();
  conn.Close();

  // net-snmp's trap receiver, the same burst.
  QFile conf(dir.filePath("snmptrapd.conf"));
  conf.open(QIODevice::WriteOnly);
  conf.write("disableAuthorization yes\n");
  conf.close();
  const int trapdPort = freePort();
  const QString log = dir.filePath("snmptrapd.log");
  QProcess trapd;
  trapd.start("snmptrapd", {"-f", "-n", "-C", "-c", conf.fileName(), "-Lf", log, "-F", "TRAP %a\n",
                            QStringLiteral("udp:127.0.0.1:%1").arg(trapdPort)});
  qint64 trapdReceived = -1;
  int trapdSent = 0;
  qint64 trapdMs = 0;
  if (trapd.waitForStarted(5000)) {
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QElapsedTimer t;
    t.start();
    trapdSent = sendBurst(burst, trapdPort);
    // snmptrapd writes a line a trap; done when the file stops growing.
    qint64 size = -1;
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 2000 && t.elapsed() < 120000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      trapd.waitForReadyRead(50);
      const qint64 now = QFileInfo(log).size();
      if (now != size) {
        size = now;
        quiet.restart();
        trapdMs = t.elapsed();
      }
    }
    trapd.terminate();
    trapd.waitForFinished(5000);
    QFile f(log);
    if (f.open(QIODevice::ReadOnly)) {
      trapdReceived = 0;
      for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("TRAP ")) ++trapdReceived;
    }
  }

  std::printf("trap burst: %d distinct HMS alarm traps from %d devices, one sender as fast as it can\n", kTraps,
              kDevices);
  std::printf("%-22s %7s %9s %8s %8s %12s\n", "receiver", "sent", "received", "stored", "lost", "stored/s");
  const double seconds = lastStoredAt > 0 ? lastStoredAt / 1000.0 : 0;
  std::printf("%-22s %7d %9lld %8lld %8lld %12.0f   (sent in %lld ms, last slice stored at %lld ms)\n",
              "Veltrim (SQLite)", sent, static_cast<long long>(received), static_cast<long long>(rows),
              static_cast<long long>(sent - rows), seconds > 0 ? rows / seconds : 0.0, static_cast<long long>(sendMs),
              static_cast<long long>(lastStoredAt));
  if (trapdReceived < 0)
    std::printf("%-22s not run (snmptrapd could not be started)\n", "net-snmp snmptrapd");
  else
    std::printf("%-22s %7d %9lld %8s %8lld %12s   (last line written at %lld ms)\n", "net-snmp snmptrapd", trapdSent,
                static_cast<long long>(trapdReceived), "-", static_cast<long long>(trapdSent - trapdReceived), "-",
                static_cast<long long>(trapdMs));
  return 0;
}
