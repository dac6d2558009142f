// Laying a grid out as a report and drawing every page of it to PDF, for 1,000 and
// 10,000 records of 12 columns: what an operator waits for before the preview shows
// and when printing.
#include "DRT.h"
#include "WidgetBenchmarks.h"
#include "modRPT.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ReportToPdf(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  QStandardItemModel model(rows, 12);
  QList<Mirolet::cDataGrid::Column> columns;
  for (int c = 0; c < 12; ++c) {
    model.setHeaderData(c, Qt::Horizontal, QStringLiteral("参数%1").arg(c + 1));
    columns.push_back({QStringLiteral("参数%1").arg(c + 1), 900, c});
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 12; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("%1.%2 dBμV").arg(r).arg(c)));
  QTemporaryDir dir;
  Mirolet::modRPT rpt;
  rpt.LayoutColumns(columns);
  rpt.LayoutReportHeader(QStringLiteral("放大器日报"));
  rpt.LayoutReportFooter();
  Mirolet::DRT& report = rpt.Report();
  report.SetLeftMargin(100);
  report.DataSource = &model;
  report.Printer().setPageSize(QPageSize(QPageSize::A4));
  report.Printer().setOutputFileName(dir.filePath("bench.pdf"));
  int pages = 0;
  for (auto _ : state) {
    report.Render(&report.Printer());
    pages = static_cast<int>(report.Paginate(Mirolet::DRT::PageArea(report.Printer()).height(), rows).size());
  }
  state.counters["pages"] = pages;
  state.counters["records/s"] = benchmark::Counter(double(rows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReportToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
