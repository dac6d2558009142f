// A station that only takes traps: an engine on the trap port given, storing into the
// database given, with `devices` transponders keyed by MAC on 127.0.0.1. It prints
// "ready PORT" once it listens, "stored N" after every committed slice (N the traps
// handled to the end), and "received N" and "dropped N" (by the full queue) every
// 100 ms while the counts change. The burst test kills it; the benchmark runs it
// beside snmptrapd.
//   engine_trapsink DATABASE PORT DEVICES
// DATABASE is a SQLite file (its folder is the station folder), or
// "postgresql:HOST:PORT:DATABASE:USER" (the working folder is the station folder; the
// password, if any, comes from PGPASSWORD).
#include "DbConnection.h"
#include "QVADO2.h"
#include "SnmpEngine.h"
#include "StationContext.h"
#include "StationFolder.h"
#include "TrapBurst.h"
#include "TrapDispatch.h"
#include "cDba.h"
#include "cIniFile.h"
#include "cMIBInfos.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modDbUpgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: engine_trapsink DATABASE PORT DEVICES\n");
    return 2;
  }
  StationContext station;
  QSqlDatabase::contains(QString());
  const QString path = QString::fromLocal8Bit(argv[1]);
  DbSource source;
  QString folder = QFileInfo(path).absolutePath();
  if (path.startsWith(QLatin1String("postgresql:"))) {
    const QStringList p = path.split(QLatin1Char(':'));
    if (p.size() != 5) {
      std::fprintf(stderr, "postgresql:HOST:PORT:DATABASE:USER\n");
      return 2;
    }
    source.Engine = QStringLiteral("QPSQL");
    source.Host = p[1];
    source.Port = p[2].toInt();
    source.Database = p[3];
    source.User = p[4];
    folder = QDir::currentPath();
  } else {
    source.FilePath = path;
  }
  StationFolder::SetAppPath(folder);
  gIniFile().FileName = folder + QStringLiteral("/AppSet.INI");
  gADO().Connection().Open(source, true);
  UpgradeDatabase(gADO().Connection(), AdminSeed{});
  cMIBInfo* m = gMIBInfos().Add(QString::fromLatin1(trapburst::kParameter));
  m->DataType = 2;
  m->IsActive = true;
  m->VarEn = m->VarCs = QStringLiteral("Temperature");
  const int devices = QString::fromLocal8Bit(argv[3]).toInt();
  gADO().Connection().BeginTrans();
  for (int d = 0; d < devices; ++d) {
    const TrsPtr t = gTrsInfos().Add(trapburst::DeviceKey(d));
    t->SetIpAddress(QStringLiteral("127.0.0.1"));
    t->MIBType = 1;
    t->isOnline = true;
    gDba().TrsSaveNew(*t);
  }
  gADO().Connection().CommitTrans();

  const QString port = QString::fromLocal8Bit(argv[2]);
  EngineOptions o;
  o.SnmpSetting = [port](const QString& key, const QString& dflt) {
    if (key == QLatin1String("LocalPort")) return port;
    if (key == QLatin1String("SnmpRetryTimes")) return QStringLiteral("0");
    return dflt;
  };
  o.AddressingMode = [] { return AccessMode::OwnAddress; };
  o.ReadCommunity = [] { return QStringLiteral("public"); };
  SnmpEngine engine(o);
  engine.Traps().Settings().DefaultCommunity = [] { return QStringLiteral("public"); };
  engine.Load();
  QObject::connect(&engine.Traps(), &TrapDispatch::Stored, [](qint64 n) {
    std::printf("stored %lld\n", static_cast<long long>(n));
    std::fflush(stdout);
  });
  qint64 shown = -1, shownDropped = 0;
  QTimer report;
  QObject::connect(&report, &QTimer::timeout, [&] {
    if (engine.Count().Traps == shown && engine.Traps().Dropped() == shownDropped) return;
    shown = engine.Count().Traps;
    shownDropped = engine.Traps().Dropped();
    std::printf("received %lld\ndropped %lld\n", static_cast<long long>(shown), static_cast<long long>(shownDropped));
    std::fflush(stdout);
  });
  report.start(100);
  std::printf("ready %d\n", engine.ManagerAt(0)->BoundPort());
  std::fflush(stdout);
  return QCoreApplication::exec();
}
