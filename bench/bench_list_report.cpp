// The list report printer on a list of 10,000 rows of 10 columns: every page to PDF, one
// preview page drawn at 100%, and the workbook export beside python3-openpyxl writing
// the same cells with the same frame (its interpreter's start included).
#include "PainterSurface.h"
#include "ReportLayout.h"
#include "WidgetBenchmarks.h"
#include "WorkbookWriter.h"
#include "cIniFile.h"
#include "frmLvrptMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000, kColumns = 10;

const ListPictures& List() {
  static const ListPictures list = [] {
    ListPictures p;
    p.List.FontName = QStringLiteral("WenQuanYi Micro Hei");
    for (int c = 1; c <= kColumns; ++c) p.List.Columns.append({QStringLiteral("参数%1").arg(c), 1000, ReportColumn::kLeft, c});
    for (int r = 1; r <= kRows; ++r) {
      ReportItem item;
      item.Text = QStringLiteral("设备%1").arg(r);
      for (int c = 2; c <= kColumns; ++c) item.SubItems << QStringLiteral("%1.%2 dBμV").arg(r).arg(c);
      item.Height = 300;
      p.List.Items.append(item);
    }
    return p;
  }();
  return list;
}

// The settings file of the runs: a folder of their own.
QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  static const bool set = [] {
    gIniFile().FileName = dir.filePath(QStringLiteral("AppSet.INI"));
    return true;
  }();
  (void)set;
  return dir;
}

void BM_PdfOfAllPages(benchmark::State& state) {
  Folder();
  frmLvrptMain preview(List(), QStringLiteral("Bench"), QStringLiteral("放大器日报"));
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Folder().filePath(QStringLiteral("bench.pdf")));
    if (!preview.PrintTo(printer).isEmpty()) state.SkipWithError("printing failed");
  }
  state.counters["pages"] = preview.TotalPages();
  state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PdfOfAllPages)->Unit(benchmark::kMillisecond);

void BM_PreviewPageAt100(benchmark::State& state) {
  Folder();
  frmLvrptMain preview(List(), QStringLiteral("Bench"), QStringLiteral("放大器日报"));
  const ReportJob& job = preview.Job();
  for (auto _ : state) {
    QPixmap page(qRound(job.Paper.Width / 15), qRound(job.Paper.Height / 15));
    page.fill(Qt::white);
    QPainter p(&page);
    p.scale(1.0 / 15, 1.0 / 15);
    PainterSurface surface(&p, job.Paper.Width, job.Paper.Height);
    ReportLayout::DrawPage(surface, job, job.TotalPages / 2, 1.0);
  }
}
BENCHMARK(BM_PreviewPageAt100)->Unit(benchmark::kMillisecond);

void BM_WorkbookExport(benchmark::State& state) {
  const QString file = Folder().filePath(QStringLiteral("bench.xlsx"));
  for (auto _ : state)
    if (!WorkbookWriter::ExportListView(file, List().List).isEmpty()) state.SkipWithError("export failed");
  state.counters["cells/s"] =
      benchmark::Counter(double(kRows + 1) * kColumns * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorkbookExport)->Unit(benchmark::kMillisecond);

// The same cells and thin frame written by openpyxl, the peer; timed from outside.
void BM_OpenpyxlWorkbook(benchmark::State& state) {
  const QString cells = Folder().filePath(QStringLiteral("cells.tsv"));
  {
    QFile f(cells);
    if (!f.open(QIODevice::WriteOnly)) return state.SkipWithError("cannot write the cells");
    QTextStream out(&f);
    QStringList header;
    for (const ReportColumn& c : List().List.Columns) header << c.Text;
    out << header.join(QLatin1Char('\t')) << '\n';
    for (const ReportItem& i : List().List.Items) out << (QStringList{i.Text} + i.SubItems).join(QLatin1Char('\t')) << '\n';
  }
  const char* script = R"(
import sys, openpyxl
from openpyxl.styles import Border, Side
thin = Side(style='thin')
frame = Border(left=thin, right=thin, top=thin, bottom=thin)
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Export'
for line in open(sys.argv[1], encoding='utf-8'):
    ws.append(line.rstrip('\n').split('\t'))
for row in ws.iter_rows():
    for c in row:
        c.border = frame
wb.save(sys.argv[2])
)";
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), cells,
                                                  Folder().filePath(QStringLiteral("peer.xlsx"))});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return state.SkipWithError("python3-openpyxl failed");
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
  state.counters["cells/s"] =
      benchmark::Counter(double(kRows + 1) * kColumns * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpenpyxlWorkbook)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
