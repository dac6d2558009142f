#include "ReportLayout.h"

#include "ReportRuns.h"

#include <cmath>

namespace ReportLayout {

namespace {

qint32 Round(double v) { return static_cast<qint32>(std::nearbyint(v)); }

void TableFont(ReportSurface& surface, const ListSnapshot& list, double scale) {
  SurfaceFont f = surface.Font();
  f.Name = list.FontName;
  f.Bold = list.FontBold;
  f.Size = list.FontSize * scale;
  surface.SetFont(f);
}

void PrintTitle(ReportSurface& surface, const ReportJob& job, double scale) {
  SurfaceFont f = surface.Font();
  f.Name = DefaultFontName();
  f.Size = 12 * scale;
  f.Bold = true;
  surface.SetFont(f);
  const double x = (surface.ScaleWidth() - surface.TextWidth(job.Title)) / 2;
  // Centred on three quarters of the top margin: its lower half.
  const double y = (1.5 * job.Settings.TopMargin * scale - surface.TextHeight(job.Title)) / 2;
  surface.PrintText(x, y, job.Title);
}

double TableWidth(const ListSnapshot& list, double scale) {
  float w = 0;
  for (const ReportColumn& c : list.Columns)
    if (c.Width > 0) w += static_cast<float>(c.Width * scale);
  return w;
}

// The left edge of the table: centred on the whole surface, or at the left margin.
qint32 TableLeft(ReportSurface& surface, const ReportJob& job, double width, double scale) {
  return job.Settings.IsCenter ? Round((surface.ScaleWidth() - width) / 2) : Round(job.Settings.LeftMargin * scale);
}

void PrintColumnHeaders(ReportSurface& surface, const ReportJob& job, double width, double h, double scale) {
  const int px = PixelTwips(scale), py = px;
  const qint32 top = Round(job.Settings.TopMargin * scale), bottom = Round(job.Settings.TopMargin * scale + h);
  double x = TableLeft(surface, job, width, scale);
  for (const ReportColumn& c : job.List->Columns) {
    if (c.Width <= 0) continue;
    const double cw = c.Width * scale;
    const qint32 right = Round(cw + x);
    surface.FillRect(x, top, right, bottom, kButtonShadow);
    surface.FillRect(x, top, right - px, bottom, kButtonLight);
    surface.FillRect(x + px, top + py, right, bottom, kButtonShadow);
    surface.FillRect(x + px, top + py, right - px, bottom - py, kButtonFace);
    const QString shown = FitText(surface, c.Text, cw - 5 * px);
    const double y = top + (h - surface.TextHeight(shown)) / 2 + py;
    double tx = x + 5 * px;
    if (c.Alignment == ReportColumn::kRight) tx = x + cw - surface.TextWidth(shown) - 5 * px;
    else if (c.Alignment == ReportColumn::kCenter) tx = x + (cw - surface.TextWidth(shown)) / 2;
    surface.PrintText(tx, y, shown);
    x = right;
  }
}

void PrintRows(ReportSurface& surface, const ReportJob& job, double width, double h, qint32 page, double scale) {
  const ListSnapshot& list = *job.List;
  const int px = PixelTwips(scale), py = px;
  const qint32 limit = Round(surface.Height() - job.Settings.BottomMargin * scale);
  qint32 y = Round(job.Settings.TopMargin * scale);
  qint32 yb = Round(job.Settings.TopMargin * scale + h);
  const qint64 first = FirstRow(job, page);
  const qint64 last = std::min<qint64>(first + job.RowsPerPage - 1, list.Items.size());
  const qint32 left = TableLeft(surface, job, width, scale);
  for (qint64 i = first; i <= last; ++i) {
    if (limit - h < yb) break;  // the page is full
    y = Round(y + h);
    yb = Round(y + h);
    const ReportItem& item = list.Items[i - 1];
    qint32 x = left;
    for (const ReportColumn& c : list.Columns) {
      if (c.Width <= 0) continue;
      const double cw = c.Width * scale;
      const qint32 w = Round(cw), right = x + w;
      int icon = 0;
      if (c.Index == 1 && job.Settings.PrintIcon && item.Icon >= 0) {
        surface.PaintPicture(item.Icon, x + px, y + py / 2.0, 16 * px, 16 * py);
        icon = 16 * px;
      }
      const QString shown = FitText(surface, ListSnapshot::CellText(item, c.Index), w - 5 * px - icon);
      if (job.Settings.GridLines) surface.OutlineRect(x, y, right, yb, item.ForeColor);
      const double ty = y + (h - surface.TextHeight(shown)) / 2 + py;
      double tx = x + icon + 5 * px;
      if (c.Alignment == ReportColumn::kRight) tx = x + (cw - icon) - surface.TextWidth(shown) - 5 * px;
      else if (c.Alignment == ReportColumn::kCenter) tx = x + icon + (cw - surface.TextWidth(shown)) / 2;
      surface.PrintText(tx, ty, shown);
      x = right;
    }
  }
}

enum class Part { kLeft, kCenter, kRight };

void PrintRichLine(ReportSurface& surface, const ReportJob& job, const QList<RichSpan>& spans, Part part, bool header,
                   qint32 page, double scale) {
  const ReportSettings& s = job.Settings;
  double band = header ? 0 : Round(surface.ScaleHeight() - s.BottomMargin * scale);
  const double depth = header ? s.TopMargin * scale / 2 : s.BottomMargin * scale;
  const PartRuns parsed = ParseRichRuns(surface, spans, {job.Title, job.Now, page, job.TotalPages});
  qsizetype line = 0;
  const auto lineStart = [&] {
    const double w = parsed.Lines.value(line).Width;
    switch (part) {
      case Part::kLeft: return Round(s.LeftMargin * scale);
      case Part::kCenter: return Round((surface.ScaleWidth() - w * scale) / 2);
      case Part::kRight: break;
    }
    return Round(surface.ScaleWidth() - (w + s.RightMargin) * scale);
  };
  qint32 x = lineStart();
  const quint32 color = surface.ForeColor();
  for (const TextRun& run : parsed.Runs) {
    SurfaceFont f{run.Format.FontName, run.Format.Size * scale, run.Format.Bold, run.Format.Italic, run.Format.Underline};
    surface.SetFont(f);
    surface.SetForeColor(run.Format.Color);
    const double y = band + (depth - surface.TextHeight(run.Text)) / 2;
    if (run.Text != QLatin1String("\r")) {
      surface.PrintText(x, y, run.Text);
      x = Round(x + run.Width * scale);
    } else {
      band = Round(parsed.Lines.value(line).Height * scale + band);
      ++line;
      x = lineStart();
    }
  }
  surface.SetForeColor(color);
}

}  // namespace

int PixelTwips(double scale) { return static_cast<qint16>(std::nearbyint(15 * scale)); }

double RowHeight(ReportSurface& surface, const ListSnapshot& list, double scale) {
  if (!list.Items.isEmpty()) return list.Items.first().Height * scale;
  SurfaceFont f = surface.Font();
  f.Name = list.FontName;
  f.Size = list.FontSize * scale;
  surface.SetFont(f);
  return surface.TextHeight(list.Columns.isEmpty() ? QString() : list.Columns.first().Text) + 30 * scale;
}

qint32 RowsFor(const ReportJob& job, double rowHeight) {
  if (rowHeight <= 0) return 0;
  const double room = job.Paper.Height - job.Settings.TopMargin - job.Settings.BottomMargin;
  return static_cast<qint32>(std::floor(room / rowHeight)) - 1;
}

void CalcPageCount(ReportSurface& surface, ReportJob& job) {
  job.RowsPerPage = RowsFor(job, RowHeight(surface, *job.List, 1));
  const qsizetype items = job.List->Items.size();
  // No room for a row: one page with the header row.
  if (job.RowsPerPage <= 0) {
    job.TotalPages = 1;
    return;
  }
  const qint64 pages = (items + job.RowsPerPage - 1) / job.RowsPerPage;
  job.TotalPages = static_cast<qint32>(std::max<qint64>(pages, 1));
}

qint64 FirstRow(const ReportJob& job, qint32 page) { return qint64(page - 1) * std::max(job.RowsPerPage, 0) + 1; }

QString FitText(ReportSurface& surface, const QString& text, double available) {
  QString full = text, shown = text;
  while (!full.isEmpty() && surface.TextWidth(shown) >= available) {
    full.chop(1);
    shown = full + QStringLiteral("...");
  }
  return shown;
}

void DrawPage(ReportSurface& surface, const ReportJob& job, qint32 page, double scale) {
  const ListSnapshot& list = *job.List;
  const double width = TableWidth(list, scale);
  if (!job.Settings.CustomTitle) PrintTitle(surface, job, scale);
  PrintHeaderFooter(surface, job, page, scale);
  TableFont(surface, list, scale);
  if (!list.Items.isEmpty()) {
    const double h = list.Items.first().Height * scale;
    PrintColumnHeaders(surface, job, width, h, scale);
    if (job.RowsPerPage > 0) PrintRows(surface, job, width, h, page, scale);
  } else {
    const double h = surface.TextHeight(list.Columns.isEmpty() ? QString() : list.Columns.first().Text) + 30 * scale;
    PrintColumnHeaders(surface, job, width, h, scale);
  }
}

void PrintHeaderFooter(ReportSurface& surface, const ReportJob& job, qint32 page, double scale) {
  for (int i = 0; i < 3; ++i) {
    const Part part = static_cast<Part>(i);
    const QList<RichSpan> header = RtfCodec::Read(job.Settings.HeaderPart[i]);
    if ((job.Settings.CustomTitle || i != 1) && !RtfCodec::PlainText(header).isEmpty())
      PrintRichLine(surface, job, header, part, true, page, scale);
    const QList<RichSpan> footer = RtfCodec::Read(job.Settings.FooterPart[i]);
    if (!RtfCodec::PlainText(footer).isEmpty()) PrintRichLine(surface, job, footer, part, false, page, scale);
  }
}

}  // namespace ReportLayout
