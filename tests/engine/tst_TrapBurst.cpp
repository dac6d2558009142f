// A burst of alarm traps into a station that is killed (SIGKILL) in the middle of it,
// on each database engine: the database holds every alarm the station had reported
// stored, and no alarm is half written (a LogTrap row without its CrtAlarm row, or the
// reverse); a SQLite file also passes its integrity check.
#include "DbConnection.h"
#include "TestSupport.h"
#include "TrapBurst.h"
#include "modDbUpgrade.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kTraps = 10000, kDevices = 100;

class TrapBurst : public ::testing::TestWithParam<std::string> {
 protected:
  TrapBurst() { QSqlDatabase::contains(QString()); }
};

TEST_P(TrapBurst, KilledMidBurstLeavesEveryStoredAlarmWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const DbSource source = testsupport::NewSource(GetParam(), dir);
  QString database = source.FilePath;
  if (source.IsPostgres()) {
    // Writing alarm-history rows takes a while, so that the kill lands while they are
    // written: a station that committed them before the current alarms would be left
    // with history rows and no current alarm.
    DbConnection conn;
    conn.Open(source);
    UpgradeDatabase(conn, AdminSeed{});
    conn.Execute("CREATE FUNCTION slow_history() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(0.2); "
                 "RETURN NULL; END $$ LANGUAGE plpgsql");
    conn.Execute("CREATE TRIGGER slow_history AFTER INSERT ON LogTrap FOR EACH STATEMENT "
                 "EXECUTE FUNCTION slow_history()");
    conn.Close();
    database = QStringLiteral("postgresql:%1:%2:%3:%4").arg(source.Host).arg(source.Port).arg(source.Database,
                                                                                              source.User);
  }
  QProcess sink;
  sink.setWorkingDirectory(dir.path());
  sink.start(TRAPSINK, {database, "0", QString::number(kDevices)});
  ASSERT_TRUE(sink.waitForStarted(10000));
  int port = 0;
  qint64 stored = 0;
  QString pendingLine;
  const auto readLines = [&] {
    pendingLine += QString::fromLatin1(sink.readAllStandardOutput());
    while (pendingLine.contains('\n')) {
      const QString line = pendingLine.section('\n', 0, 0);
      pendingLine = pendingLine.section('\n', 1);
      if (line.startsWith("ready ")) port = line.mid(6).toInt();
      if (line.startsWith("stored ")) stored = line.mid(7).toLongLong();
    }
  };
  for (int i = 0; i < 300 && port == 0; ++i) {
    sink.waitForReadyRead(100);
    readLines();
  }
  ASSERT_GT(port, 0) << sink.readAllStandardError().toStdString();

  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<quint16>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Paced a little, so that the burst is still arriving while slices are stored.
  for (int n = 0; n < kTraps; ++n) {
    const QByteArray d = trapburst::AlarmTrap(n, kDevices);
    ::sendto(fd, d.constData(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (n % 500 == 499) {
      sink.waitForReadyRead(1);
      readLines();
    }
  }
  ::close(fd);
  // A generous bound: a loaded machine with a busy database server stores slowly.
  for (int i = 0; i < 6000 && stored < kTraps / 5; ++i) {
    sink.waitForReadyRead(50);
    readLines();
  }
  ASSERT_GE(stored, kTraps / 5) << "the station stored too little to be killed in the middle";
  // Not at once after a slice's commit, but while the next one is written.
  sink.waitForFinished(150);
  sink.kill();  // SIGKILL
  ASSERT_TRUE(sink.waitForFinished(10000));
  readLines();
  ASSERT_LT(stored, kTraps) << "the burst was over before the kill";

  DbConnection conn;
  conn.Open(source);
  if (source.IsPostgres()) {
    // The server ends the killed station's session once the statement it was running
    // is over: what that statement stores counts too.
    const auto sessions = [&] {
      return conn.Select("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                         "AND pid <> pg_backend_pid()")
          .Rows[0][0]
          .toInt();
    };
    EXPECT_TRUE(testsupport::WaitUntil([&] { return sessions() == 0; }, 30000));
  } else {
    EXPECT_EQ(conn.Select("PRAGMA integrity_check").Rows.value(0).value(0).toString(), "ok");
  }
  const QVariantList param{QString(trapburst::kParameter)};
  const qint64 logged = conn.Select("SELECT COUNT(*) FROM LogTrap WHERE OID = ?", param).Rows[0][0].toLongLong();
  EXPECT_GE(logged, stored);
  EXPECT_EQ(conn.Select("SELECT COUNT(*) FROM CrtAlarm WHERE OID = ?", param).Rows[0][0].toLongLong(), logged);
  EXPECT_EQ(conn.Select("SELECT COUNT(*) FROM LogTrap l WHERE OID = ? AND NOT EXISTS "
                        "(SELECT 1 FROM CrtAlarm c WHERE c.LogTrapID = l.LogId)",
                        param)
                .Rows[0][0]
                .toLongLong(),
            0);
  conn.Close();
}

VELTRIM_INSTANTIATE_ENGINES(TrapBurst);

}  // namespace
