// Filling the main window's device tree and device list from generated networks: by
// default 10,000 devices (500 head-ends, 3,000 directory nodes plus one per device);
// --devices=N[,N...] names other sizes, each in the same proportions; --runs=N other
// than five fills (one, under a profiler). The whole tree
// with every node's text and picture, and the largest list of the network: the search
// over every device below the root. One line per size: the best and the median of the
// fills, the median per device, the median of emptying a fill before the next, and the
// peak memory. Each size is generated and filled by a child process
// of its own, so that the peak is that size's alone. --rounds=N fills every size N times,
// the sizes in turn, each time in a fresh process: one process can run a fifth slower
// than the next on this kind of machine, so the ratio of the sizes' costs is taken
// from the medians over the rounds and printed last. Offscreen.
#include "BenchArgs.h"
#include "BenchNetwork.h"
#include "PeakMemory.h"
#include "QVADO2.h"
#include "StationFolder.h"
#include "cDeviceIcons.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "modLoadModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

double msSince(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

int fill(const QString& folder, int runs) {
  QSqlDatabase::contains(QString());  // Qt's registry outlives the shared connection
  StationFolder::SetAppPath(folder);
  ConADO& con = gADO().ConADO();
  con.DBPath = QStringLiteral(VELTRIM_STATION_DIR);
  con.DBName = QStringLiteral("SysInfo.db");
  con.OpenDB();
  LoadTrsTypes();
  con.DBPath = folder;
  con.DBName = QStringLiteral("Veltrim.db");
  con.OpenDB();
  LoadHeInfos();
  LoadTrsInfos([](int, int) {});
  LoadDirInfos([](int, int) {});
  gDeviceIcons().LoadDeviceIcons();

  QTreeWidget tv, lv;
  QLabel label;
  cDeviceTree tree(&tv);
  cDeviceList list(&lv, &label);
  list.SetListColumns(QStringLiteral("Trs"));

  // Each fill starts from an empty tree and list, as the station's first does; emptying
  // what the previous fill left (a search replacing a list) is timed on its own.
  std::vector<double> together, clearing;
  double best = 1e18, first = 0, treeMs = 0, listMs = 0;
  int rows = 0;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer t;
    t.start();
    tree.Clear();
    list.SetListColumns(QStringLiteral("Trs"));
    if (run > 0) clearing.push_back(msSince(t));
    t.restart();
    tree.LoadTree();
    const double a = msSince(t);
    t.restart();
    list.SearchTransponders(QString(), QString(), GetDirByNodeKey(KeyOf(tv.topLevelItem(0))), true, false, false, 0,
                            false);
    const double b = msSince(t);
    rows = list.RowCount();
    together.push_back(a + b);
    if (run == 0) first = a + b;
    if (a + b < best) best = a + b, treeMs = a, listMs = b;
  }
  const int devices = gTrsInfos().Count();
  const double median = Median(together);
  std::printf("%7d devices, %6d nodes: tree %5.0f ms, largest list (%d rows) %5.0f ms; together first %5.0f ms, "
              "best of %d %5.0f ms, median %5.0f ms, %5.2f us per device; emptying the last fill %5.0f ms; "
              "peak %6.1f MB\n",
              devices, gDirInfos().Count(), treeMs, rows, listMs, first, runs, best, median,
              devices ? median * 1000 / devices : 0.0, clearing.empty() ? 0.0 : Median(clearing), PeakMegabytes());
  std::fflush(stdout);
  gADO().ConADO().CloseDB();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) {
    QCoreApplication app(argc, argv);
    GenerateBenchNetwork(QString::fromLocal8Bit(argv[2]), BenchNetworkSize::ForDevices(std::atoi(argv[3])));
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--fill") == 0) {
    QApplication app(argc, argv);
    return fill(QString::fromLocal8Bit(argv[2]), std::max(1, std::atoi(argv[3])));
  }
  QCoreApplication app(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  const int runs = BenchSizes(argc, argv, "runs", {5}).front();
  const int rounds = BenchSizes(argc, argv, "rounds", {1}).front();
  const std::vector<int> sizes = BenchSizes(argc, argv, "devices", {10000});
  std::printf("tree and largest list; target: under 1000 ms, at 50,000 devices no more than 1.2 times the cost per "
              "device at 10,000\n");
  std::fflush(stdout);
  std::vector<std::unique_ptr<QTemporaryDir>> networks;
  for (const int devices : sizes) {
    networks.push_back(std::make_unique<QTemporaryDir>());
    if (QProcess::execute(self, {QStringLiteral("--generate"), networks.back()->path(), QString::number(devices)}) !=
        0) {
      std::fprintf(stderr, "generating the network failed\n");
      return 1;
    }
  }
  // Each size's cost per device, one figure a round.
  std::vector<std::vector<double>> perDevice(sizes.size());
  const QRegularExpression figure(QStringLiteral("([0-9.]+) us per device"));
  for (int round = 0; round < rounds; ++round) {
    for (size_t k = 0; k < sizes.size(); ++k) {
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      child.start(self, {QStringLiteral("--fill"), networks[k]->path(), QString::number(runs)});
      if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return 1;
      const QByteArray out = child.readAllStandardOutput();
      std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
      std::fflush(stdout);
      if (const QRegularExpressionMatch m = figure.match(QString::fromLatin1(out)); m.hasMatch())
        perDevice[k].push_back(m.captured(1).toDouble());
    }
  }
  if (rounds > 1 || sizes.size() > 1) {
    const double base = Median(perDevice.front());
    for (size_t k = 0; k < sizes.size(); ++k) {
      const double cost = Median(perDevice[k]);
      std::printf("%7d devices: median of %d rounds %5.2f us per device, %4.2f times the cost at %d devices\n",
                  sizes[k], rounds, cost, base > 0 ? cost / base : 0.0, sizes.front());
    }
  }
  return 0;
}
