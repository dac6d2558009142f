// A full redraw of the two RF channel charts: the channel level chart with 94 channels
// (the drawing ShowMap makes and one paint of the whole control at the window's size),
// and the RF tester's level chart with 94 enabled channels (the decode and layout
// ShowData makes and one paint of the window), without and with the compensation
// up-downs. Target: 16 ms or less each.
#include "ChanelMap.h"
#include "EngineOptions.h"
#include "SnmpEngine.h"
#include "UiUnits.h"
#include "WidgetBenchmarks.h"
#include "frmRftChannelData.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kChannels = 94;

void BM_ChannelChartRedraw(benchmark::State& state) {
  cRfChannelS list;
  for (int i = 0; i < kChannels; ++i) {
    auto c = std::make_shared<cRfChannel>();
    c->ChannelId = i + 1;
    c->Frequency = 11500 + i * 800;
    c->RfLevel = 900 + (i * 37) % 150;
    list.Add(c);
  }
  ChanelMap map;
  map.resize(UiUnits::TwipsToPixels(9435), UiUnits::TwipsToPixels(5255));
  map.SetChannelS(list);
  QImage target(map.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    map.ShowMap();
    map.render(&target);
    benchmark::DoNotOptimize(target.bits());
  }
  state.counters["marks"] = static_cast<double>(map.Drawn().Marks.size());
}
BENCHMARK(BM_ChannelChartRedraw)->Unit(benchmark::kMillisecond);

// 94 enabled channels in ten strings of ten entries, each with a level and a compensation.
void BM_LevelChartRedraw(benchmark::State& state) {
  EngineOptions o;
  o.SnmpSetting = [](const QString&, const QString& dflt) { return dflt; };
  SnmpEngine engine(o);
  frmRftChannelData w(engine);
  w.mDataWidth = 10;
  w.mRowCount = 10;
  std::vector<cRftChannel> plan(100);
  for (int i = 0; i < kChannels; ++i) {
    plan[static_cast<size_t>(i)].FixChannelById(static_cast<qint16>(i + 1));
    plan[static_cast<size_t>(i)].ChannelEnable = true;
    plan[static_cast<size_t>(i)].Comp = static_cast<float>(i % 9 - 4);
  }
  const QStringList rows = BuildCompSettingStrings(plan, 10);
  for (int r = 0; r < rows.size(); ++r) {
    w.PutSettingData(rows[r], QString::number(r + 1));
    QString levels;
    for (int c = 0; c < 10; ++c) levels += QStringLiteral("%1").arg(800 + (r * 10 + c) * 3, 4, 16, QChar('0')) + QString(12, '0');
    w.PutDataData(levels, QStringLiteral("1.%1").arg(r + 1));
  }
  w.chkValueComp->setChecked(state.range(0) != 0);
  QImage target(w.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    w.ShowData(1);
    w.render(&target);
    benchmark::DoNotOptimize(target.bits());
  }
  w.tmrGetData.stop();
  state.counters["bars"] = static_cast<double>(w.Bars().size());
}
BENCHMARK(BM_LevelChartRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
