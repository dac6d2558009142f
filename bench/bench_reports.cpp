// The reports on the generated network of 10,000 devices, 500 head-ends and 200,000
// stored values, with a day of 100,000 history rows: one station's summary report
// (its three statements and the fill) and the device counts of every head-end, then a
// purge of 1,000,000 old history rows, beside the engine's own command-line client
// running the same DELETE on a copy of the database in the same run. On SQLite, and on
// PostgreSQL when VELTRIM_BENCH_PG_HOST and VELTRIM_BENCH_PG_PORT name a server (user
// VELTRIM_BENCH_PG_USER, default "postgres"; its password from PGPASSWORD). Prints the
// median of five runs of each report.
#include "AlarmReport.h"
#include "BenchNetwork.h"
#include "LogPurge.h"
#include "QVADO2.h"
#include "SummaryReport.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cOidMib.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "cTrsTypeS.h"
#include "modLoadModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kDayRows = 100000;
constexpr int kPurgeRows = 1000000;
const QDate kDay(2026, 12, 1);
const QDate kCutOff(2026, 7, 1);

double medianMs(const std::function<void()>& run, int runs = 5) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    run();
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// A day of history over every device, and the optical-node values of head-end 0's
// transponders so that its summary has rows.
void addReportRows(DbConnection& db) {
  db.BeginTrans();
  const QString temp = cOidMib::Oid(cOidMib::rfnTemp, 2);
  QStringList keys;
  for (const auto& r : db.Select(QStringLiteral("SELECT TrsIndex FROM TrsInfo ORDER BY TrsIndex")).Rows)
    keys << r[0].toString();
  for (int i = 0; i < kDayRows; ++i)
    db.Execute(QStringLiteral("INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES (?, ?, '0', ?, ?)"),
               {keys[i % keys.size()], temp, 200 + i % 300,
                kDay.toString(QStringLiteral("yyyy-MM-dd")) +
                    QStringLiteral(" %1:%2:00").arg(i / 60 % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'))});
  for (const auto& r : db.Select(QStringLiteral("SELECT TrsIndex FROM TrsInfo WHERE HEIP = ?"), {BenchHeadEnd(0)}).Rows)
    db.Execute(QStringLiteral("INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES (?, ?, '0', '250', '')"),
               {r[0].toString(), temp});
  db.CommitTrans();
}

void addOldHistory(DbConnection& db) {
  const QString rows = db.IsPostgres() ? QStringLiteral("generate_series(1, %1) AS n(i)").arg(kPurgeRows)
                                       : QStringLiteral("n");
  const QString day = db.IsPostgres() ? QStringLiteral("lpad((1 + i % 28)::text, 2, '0')")
                                      : QStringLiteral("printf('%02d', 1 + i % 28)");
  const QString with = db.IsPostgres() ? QString()
                                       : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                        "WHERE i < %1) ").arg(kPurgeRows);
  db.Execute(with + QStringLiteral("INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) "
                                   "SELECT 'D' || (i % 9500), '1.3.6.1.4.1.17409.1.3.1.13', '0', i % 500, "
                                   "'2026-06-' || %1 || ' 12:00:00' FROM %2")
                     .arg(day, rows));
}

void loadModel() {
  gTrsTypeS().Clear();
  // The head-end controllers' type is of the head-end level, the transponders' below it.
  for (qint16 t = 2; t <= 10; ++t) gTrsTypeS().Add(t)->Level = t == 10 ? 2 : 3;
  LoadHeInfos();
  LoadTrsInfos();
  LoadDirInfos();
}

double runClient(const QString& program, const QStringList& arguments, const QString& password) {
  QProcess p;
  if (!password.isEmpty()) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), password);
    p.setProcessEnvironment(env);
  }
  QElapsedTimer t;
  t.start();
  p.start(program, arguments);
  if (!p.waitForFinished(600000) || p.exitCode() != 0) {
    std::printf("  %s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return -1;
  }
  return t.nsecsElapsed() / 1e6;
}

// How the command-line client gets its copy of the database, and runs the DELETE on it.
struct Peer {
  std::function<void()> MakeCopy;
  std::function<double(const QString& sql)> Run;
};

void bench(const char* engine, const DbSource& source, const Peer& peer) {
  DbConnection& db = gADO().Connection();
  db.Open(source, true);
  FillBenchNetwork(db);
  addReportRows(db);
  loadModel();
  SummaryReport::AlarmLimits limits;
  int rows = 0;
  const double summary = medianMs([&] {
    limits.Load();
    SummaryReport::Table t(4, BenchHeadEnd(0), kDay, limits, kDay);
    t.Query();
    rows = static_cast<int>(t.Rows().size());
  });
  int heads = 0;
  const double counts = medianMs([&] { heads = static_cast<int>(AlarmReport::CountDevicesPerHeadEnd().size()); });
  std::printf("%s: summary report of one station (%d rows): %.1f ms (target under 2000 ms on SQLite); "
              "count report (%d head-ends): %.1f ms\n",
              engine, rows, summary, heads, counts);
  std::fflush(stdout);

  addOldHistory(db);
  peer.MakeCopy();
  const double ours = medianMs([&] { LogPurge::Purge(true, false, kCutOff); }, 1);
  const double theirs =
      peer.Run(QStringLiteral("DELETE FROM LogVariable WHERE ReceiveTime < '%1';").arg(LogPurge::CutOff(kCutOff)));
  std::printf("%s: purge of %d history rows: ours %.1f ms, its command-line client %.1f ms\n", engine, kPurgeRows,
              ours, theirs);
  std::fflush(stdout);
  db.Close();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QSqlDatabase::contains(QString());
  QTemporaryDir dir;
  DbSource sqlite;
  sqlite.FilePath = dir.filePath(QStringLiteral("Veltrim.db"));
  const QString copy = dir.filePath(QStringLiteral("Copy.db"));
  bench("SQLite", sqlite,
        {[&] { gADO().Connection().Execute(QStringLiteral("VACUUM INTO ?"), {copy}); },
         [&](const QString& sql) { return runClient(QStringLiteral("sqlite3"), {copy, sql}, QString()); }});

  const QString host = qEnvironmentVariable("VELTRIM_BENCH_PG_HOST");
  if (host.isEmpty()) {
    std::printf("PostgreSQL: not run (VELTRIM_BENCH_PG_HOST unset)\n");
    return 0;
  }
  DbSource admin;
  admin.Engine = QStringLiteral("QPSQL");
  admin.Host = host;
  admin.Port = qEnvironmentVariableIntValue("VELTRIM_BENCH_PG_PORT");
  admin.User = qEnvironmentVariable("VELTRIM_BENCH_PG_USER", QStringLiteral("postgres"));
  admin.Password = qEnvironmentVariable("PGPASSWORD");
  admin.Database = QStringLiteral("postgres");
  const QString name = QStringLiteral("vt_bench_reports_%1").arg(QCoreApplication::applicationPid());
  const QString copyName = name + QStringLiteral("_copy");
  const auto adminRun = [&](const QString& sql) {
    DbConnection a;
    a.Open(admin);
    a.Execute(sql);
  };
  adminRun(QStringLiteral("CREATE DATABASE %1").arg(name));
  DbSource pg = admin;
  pg.Database = name;
  bench("PostgreSQL", pg,
        {[&] {
           // A template copy needs the original without sessions.
           gADO().Connection().Close();
           adminRun(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copyName, name));
           gADO().Connection().Open(pg);
         },
         [&](const QString& sql) {
           return runClient(QStringLiteral("psql"),
                            {QStringLiteral("-h"), host, QStringLiteral("-p"), QString::number(admin.Port),
                             QStringLiteral("-U"), admin.User, QStringLiteral("-d"), copyName, QStringLiteral("-c"), sql},
                            admin.Password);
         }});
  adminRun(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(copyName));
  adminRun(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
  return 0;
}
