// Painting the picture map of 2,000 nodes (icons, topology lines, hawk-eye dots) over
// a 1600 × 1200 map picture in a 1200 × 800 view; --nodes=N[,N...] names other sizes.
// One line per size: one paint of the view at natural size and after ten zoom steps in
// and out, the placing of every icon after a zoom (RedrawMap) and the deferred stretch
// of the picture (PaintMap), each the median of its runs, the peak memory and the paint
// per icon. Targets: a paint of 2,000 under 5 ms, of 20,000 under 16 ms.
#include "BenchArgs.h"
#include "PeakMemory.h"
#include "StationFolder.h"
#include "cCrtInfo.h"
#include "cDeviceIcons.h"
#include "cDeviceTree.h"
#include "cDirInfos.h"
#include "cGisMap.h"
#include "cMapView.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>

namespace {

struct MapBench {
  QTemporaryDir station;
  QTreeWidget tv;
  cDeviceTree tree{&tv};
  cMapView view;
  std::unique_ptr<cGisMap> map;

  explicit MapBench(int nodes) {
    StationFolder::SetAppPath(station.path());
    QDir(station.path()).mkpath(QStringLiteral("GISMap"));
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(QColor(246, 240, 222));
    QPainter p(&picture);
    p.setPen(QPen(QColor(200, 200, 190), 6));
    for (int i = 0; i < 1600; i += 80) p.drawLine(i, 0, i + 200, 1200);
    for (int i = 0; i < 1200; i += 70) p.drawLine(0, i, 1600, i - 100);
    p.end();
    picture.save(station.filePath(QStringLiteral("GISMap/bench.jpg")));

    gDeviceIcons().LoadDeviceIcons();
    gDirInfos().Clear();
    QRandomGenerator random(7);
    const auto add = [&](qint32 id, qint32 parent, qint32 type) {
      auto d = gDirInfos().Add(id);
      d->ParentID = parent;
      d->DirType = type;
      d->DirName = QStringLiteral("Node %1").arg(id);
      d->CoordX = float(random.bounded(24000));
      d->CoordY = float(random.bounded(18000));
      return d;
    };
    add(1, 0, cDirInfo::kRoot)->Map = QStringLiteral("bench.jpg");
    for (qint32 id = 2; id <= 50; ++id) add(id, 1, cDirInfo::kArea);
    for (qint32 id = 51; id <= nodes; ++id) add(id, 2 + id % 49, id % 3 ? cDirInfo::kSubHeadEnd : cDirInfo::kArea);
    tree.LoadTree();
    view.resize(1200, 800);
    cGisMap::Hooks hooks;
    hooks.MapTabShown = [] { return true; };
    hooks.DirSelected = [this] { return GetDirByNodeKey(KeyOf(tv.currentItem())); };
    hooks.SelectedNode = [this] { return tv.currentItem(); };
    hooks.SelectTreeNode = [this](QTreeWidgetItem* node) {
      tv.setCurrentItem(node);
      map->ShowInGIS(GetDirByNodeKey(KeyOf(node)));
    };
    map = std::make_unique<cGisMap>(tree, &view, std::move(hooks));
    gCrtInfo().CrtMapScale = 1.0;
    map->GetHooks().SelectTreeNode(tree.GetNodeByDirId(1));
    for (int i = 0; i < 25; ++i) map->tmrFalsh_Timer();
  }

  // Zooms by steps about the view's centre, from natural size at the top-left corner.
  void ZoomSteps(int steps) {
    gCrtInfo().CoordLeft = 0;
    gCrtInfo().CoordTop = 0;
    gCrtInfo().CrtMapScale = 1.0;
    view.Geometry().SetAnchor(QPointF(9000, 6000));
    for (int i = 0; i < std::abs(steps); ++i)
      map->SetMapScale(gCrtInfo().CrtMapScale * (steps > 0 ? 1.2 : 1 / 1.2));
    map->PaintMap();
  }
};

// The median time of a step, in milliseconds.
template <class Step>
double medianMs(int runs, Step step) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    step();
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  return Median(ms);
}

void run(int nodes) {
  MapBench b(nodes);
  QImage target(b.view.size(), QImage::Format_ARGB32_Premultiplied);
  const auto paint = [&] { b.view.render(&target); };
  double paints[3] = {};
  const int steps[3] = {0, 10, -10};
  int icons = 0;
  for (int i = 0; i < 3; ++i) {
    b.ZoomSteps(steps[i]);
    paint();  // the first paint after a zoom fills what the view keeps
    paints[i] = medianMs(51, paint);
    if (i == 0) icons = b.view.IconCount();
  }
  b.ZoomSteps(10);
  const double redraw = medianMs(11, [&] { b.map->RedrawMap(); });
  const double picture = medianMs(11, [&] { b.map->PaintMap(); });
  // The first paint after each of ten zoom steps, as a user zooming meets it.
  b.ZoomSteps(0);
  std::vector<double> zoomed;
  for (int i = 0; i < 10; ++i) {
    b.map->SetMapScale(gCrtInfo().CrtMapScale * 1.2);
    b.map->PaintMap();
    zoomed.push_back(medianMs(1, paint));
  }
  std::printf("%6d nodes (%d icons): paint at scale 1 %6.2f ms, 10 steps in %6.2f ms, 10 steps out %6.2f ms, "
              "first after each step %6.2f ms (median); redraw after zoom %6.2f ms, picture %6.2f ms; "
              "peak %6.1f MB; %.2f us per icon\n",
              nodes, icons, paints[0], paints[1], paints[2], Median(zoomed), redraw, picture, PeakMegabytes(),
              icons ? paints[0] * 1000 / icons : 0.0);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (const int nodes : BenchSizes(argc, argv, "nodes", {2000, 20000})) run(nodes);
  return 0;
}
