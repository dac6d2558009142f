// Opening the history trend of a parameter with 100,000 logged samples (and as many
// of other parameters of the same device) on SQLite: from the window's creation to
// its first drawn picture, with the default bound on the samples loaded and, for
// comparison, with every sample loaded. Prints the median of five openings of each.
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
constexpr int kSamples = 100000;

void fill(DbConnection& db) {
  db.BeginTrans();
  for (int i = 0; i < kSamples; ++i) {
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
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], drawn};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QSqlDatabase::contains(QString());
  QTemporaryDir dir;
  StationFolder::SetAppPath(dir.path());
  cMIBInfo* m = gMIBInfos().Add(kTemp);
  m->DataType = 2;
  m->Access = 2;
  m->ValueScale = 0.1f;
  m->DspEnable = true;
  m->VarEn = m->VarCs = QStringLiteral("Temperature");

  DbSource source;
  source.FilePath = dir.filePath(QStringLiteral("Veltrim.db"));
  DbConnection& db = gADO().Connection();
  db.Open(source, true);
  UpgradeDatabase(db, AdminSeed{});
  QElapsedTimer t;
  t.start();
  fill(db);
  std::printf("history of %d samples (%d rows in LogVariable) written in %.0f ms\n", kSamples, 2 * kSamples,
              t.elapsed() * 1.0);

  t.restart();
  const size_t read = ReadTrendHistory(kKey, kTemp, QStringLiteral("0"), HistoryTrendSampleLimit()).size();
  std::printf("the query alone, newest %zu samples: %.1f ms\n", read, t.nsecsElapsed() / 1e6);
  const auto [bounded, drawnBounded] = median(5);
  std::printf("open, newest %d samples (default bound): %.1f ms (target < 500 ms)\n", drawnBounded, bounded);
  gIniFile().SetString(QStringLiteral("SysOption"), QStringLiteral("HistoryTrendSamples"), QStringLiteral("100000"));
  const auto [all, drawnAll] = median(5);
  std::printf("open, all %d samples: %.1f ms\n", drawnAll, all);
  db.Close();
  return bounded < 500 ? 0 : 1;
}
