// Filling the main window's device tree and device list from the generated network of
// 10,000 devices (500 head-ends, 3,000 directory nodes plus one per device): the whole
// tree with every node's text and picture, the list of the node with the most devices,
// and a search over every device of the network. Offscreen; target under 1 s.
#include "BenchNetwork.h"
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
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace {

double msSince(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QSqlDatabase::contains(QString());  // Qt's registry outlives the shared connection
  QTemporaryDir dir;
  StationFolder::SetAppPath(dir.path());
  GenerateBenchNetwork(dir.path());
  ConADO& con = gADO().ConADO();
  con.DBPath = QStringLiteral(VELTRIM_STATION_DIR);
  con.DBName = QStringLiteral("SysInfo.db");
  con.OpenDB();
  LoadTrsTypes();
  con.DBPath = dir.path();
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

  double best = 1e18, first = 0;
  double treeMs = 0, listMs = 0, searchMs = 0;
  int listed = 0, found = 0;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    tree.LoadTree();
    const double a = msSince(t);
    // The node with the most devices directly below it.
    QTreeWidgetItem* widest = nullptr;
    int most = -1;
    for (const auto& d : gDirInfos().Snapshot()) {
      if (!d->IncludedTrs()) continue;
      const auto parent = d->ParentDir();
      QTreeWidgetItem* n = parent ? tree.GetNodeByDirId(parent->DirID) : nullptr;
      if (!n || n == widest) continue;
      int devices = 0;
      for (int i = 0; i < n->childCount(); ++i)
        if (const auto c = GetDirByNodeKey(KeyOf(n->child(i))); c && c->IncludedTrs()) ++devices;
      if (devices > most) most = devices, widest = n;
    }
    t.restart();
    list.ShowDirTransponders(widest);
    const double b = msSince(t);
    listed = list.RowCount();
    t.restart();
    list.SearchTransponders(QString(), QString(), GetDirByNodeKey(KeyOf(tv.topLevelItem(0))),
                            true, false, false, 0, false);
    const double c = msSince(t);
    found = list.RowCount();
    if (run == 0) first = a + b + c;
    if (a + b + c < best) {
      best = a + b + c;
      treeMs = a;
      listMs = b;
      searchMs = c;
    }
  }
  std::printf("network: %d devices, %d head-ends, %d directory nodes\n", gTrsInfos().Count(), gHEInfos().Count(),
              gDirInfos().Count());
  std::printf("tree (every node, text and picture): %.0f ms\n", treeMs);
  std::printf("list of the widest node (%d devices): %.0f ms\n", listed, listMs);
  std::printf("search of every device below the first root (%d rows): %.0f ms\n", found, searchMs);
  std::printf("together: %.0f ms the first time, %.0f ms best of 5; target: under 1000 ms\n", first, best);
  std::fflush(stdout);
  gADO().ConADO().CloseDB();
  return 0;
}
