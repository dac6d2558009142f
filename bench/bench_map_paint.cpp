// Painting the picture map of 2,000 nodes (icons, topology lines, hawk-eye dots) over
// a 1600 × 1200 map picture in a 1200 × 800 view: one paint of the view at natural
// size and after ten zoom steps in and out, the placing of every icon after a zoom
// (RedrawMap), and the deferred stretch of the picture (PaintMap). Target: a paint
// under 16 ms.
#include "StationFolder.h"
#include "WidgetBenchmarks.h"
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
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kNodes = 2000;

struct MapBench {
  QTemporaryDir station;
  QTreeWidget tv;
  cDeviceTree tree{&tv};
  cMapView view;
  std::unique_ptr<cGisMap> map;

  MapBench() {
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
    for (qint32 id = 51; id <= kNodes; ++id) add(id, 2 + id % 49, id % 3 ? cDirInfo::kSubHeadEnd : cDirInfo::kArea);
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

MapBench& Bench() {
  static MapBench bench;
  return bench;
}

void BM_MapPaint(benchmark::State& state) {
  MapBench& b = Bench();
  b.ZoomSteps(static_cast<int>(state.range(0)));
  QImage target(b.view.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    b.view.render(&target);
    benchmark::DoNotOptimize(target.bits());
  }
  state.counters["icons"] = b.view.IconCount();
  state.counters["scale"] = gCrtInfo().CrtMapScale;
}
BENCHMARK(BM_MapPaint)->Arg(0)->Arg(10)->Arg(-10)->Unit(benchmark::kMillisecond);

void BM_MapRedrawAfterZoom(benchmark::State& state) {
  MapBench& b = Bench();
  b.ZoomSteps(static_cast<int>(state.range(0)));
  for (auto _ : state) b.map->RedrawMap();
  state.counters["icons"] = b.view.IconCount();
}
BENCHMARK(BM_MapRedrawAfterZoom)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_MapPicturePaint(benchmark::State& state) {
  MapBench& b = Bench();
  b.ZoomSteps(static_cast<int>(state.range(0)));
  for (auto _ : state) b.map->PaintMap();
}
BENCHMARK(BM_MapPicturePaint)->Arg(0)->Arg(10)->Arg(-10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
