// Opening the history trend of a parameter with 100,000 logged samples (and as many
// of other parameters of the same device) on SQLite: from the window's creation to
// its first drawn picture, with the default bound on the samples loaded and, for
// comparison, with every sample loaded. Prints the median of five openings of each;
// --samples=N[,N...] names other sizes, each on a database of its own, with one line
// of figures per size.
#include "BenchArgs.h"
#include "PeakMemory.h"
#include "QVADO2.h"
#include "StationFolder.h"
#include "TrendChart.h"
#include "cIniFile.h"
#include "cMIBInfos.h"
#include "frmHistory.h"
#include "modDbUpgrade.h"
#include "modTrend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kTemp = QStringLiteral("1.3.6.1.4.1.5591.1.3.1.13");
const QString kKey = QStringLiteral("10.20.30.40");
void fill(DbConnection& db, int samples) {
  db.BeginTrans();
  for (int i = 0; i < samples; ++i) {
    const QString time = QStringLiteral("2026-%1-%2 %3:%4:00")
                             .arg(1 + i / 10000 % 12, 2, 10, QLatin1Char('0'))
                             .arg(1 + i / 400 % 28, 2, 10, QLatin1Char('0'))
                             .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                             .arg(i % 60, 2, 10, QLatin1Char('0'));
    // The parameter and another one of the same device, interleaved as the poll logs them.
    db.Execute(QStringLiteral("INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) "
                              "VALUES (?, ?, '0', ?, ?)"),
               {kKey, kTemp, 200 + i % 300, time});
    db.Execute(QStringLiteral("INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) "
                              "VALUES (?, ?, '0', ?, ?)"),
               {kKey, QStringLiteral("1.3.6.1.4.1.5591.1.3.1.14"), i % 90, time});
  }
  db.Execute(QStringLiteral("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", AlarmHIHI, AlarmHI, AlarmLO, "
                            "AlarmLOLO) VALUES (?, ?, '0', 600, 500, 100, -100)"),
             {kKey, kTemp});
  db.CommitTrans();
}

// Milliseconds from creation to the first picture; the samples drawn.
std::pair<double, int> openOnce() {
  QElapsedTimer t;
  t.start();
  frmHistory w(nullptr);
  w.ShowParameter(kKey, kTemp, QStringLiteral("0"));
  w.show();
  w.picWave->grab();
  QApplication::processEvents();
  return {t.nsecsElapsed() / 1e6, w.SampleCount()};
}

std::pair<double, int> median(int runs) {
  std::vector<double> ms;
  int drawn = 0;
  for (int i = 0; i < runs; ++i) {
    const auto [m, n] = openOnce();
    ms.push_back(m);
    drawn = n;
  }
  return {Median(ms), drawn};
}

// One size on a database of its own; true when the bounded opening met its target.
bool run(int samples) {
  QTemporaryDir dir;
  StationFolder::SetAppPath(dir.path());
  DbSource source;
  source.FilePath = dir.filePath(QStringLiteral("Veltrim.db"));
  DbConnection& db = gADO().Connection();
  db.Open(source, true);
  UpgradeDatabase(db, AdminSeed{});
  QElapsedTimer t;
  t.start();
  fill(db, samples);
  std::printf("history of %d samples (%d rows in LogVariable) written in %.0f ms\n", samples, 2 * samples,
              t.elapsed() * 1.0);

  t.restart();
  const size_t read = ReadTrendHistory(kKey, kTemp, QStringLiteral("0"), HistoryTrendSampleLimit()).size();
  const double query = t.nsecsElapsed() / 1e6;
  gIniFile().SetString(QStringLiteral("SysOption"), QStringLiteral("HistoryTrendSamples"), QString());
  const auto [bounded, drawnBounded] = median(5);
  gIniFile().SetString(QStringLiteral("SysOption"), QStringLiteral("HistoryTrendSamples"), QString::number(samples));
  const auto [all, drawnAll] = median(5);
  gIniFile().SetString(QStringLiteral("SysOption"), QStringLiteral("HistoryTrendSamples"), QString());
  std::printf("%7d samples: query of the newest %zu %.1f ms; open, newest %d (default bound) %.1f ms (target < "
              "500 ms), all %d %.1f ms; peak %.1f MB; %.2f us per sample drawn\n",
              samples, read, query, drawnBounded, bounded, drawnAll, all, PeakMegabytes(),
              drawnAll ? all * 1000 / drawnAll : 0.0);
  std::fflush(stdout);
  db.Close();
  return bounded < 500;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QSqlDatabase::contains(QString());
  cMIBInfo* m = gMIBInfos().Add(kTemp);
  m->DataType = 2;
  m->Access = 2;
  m->ValueScale = 0.1f;
  m->DspEnable = true;
  m->VarEn = m->VarCs = QStringLiteral("Temperature");
  bool met = true;
  for (const int samples : BenchSizes(argc, argv, "samples", {100000})) met = run(samples) && met;
  return met ? 0 : 1;
}
