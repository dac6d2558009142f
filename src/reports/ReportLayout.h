#pragma once
// A list laid out on pages and one page drawn on a surface: the title, the page header
// and footer, the column-header row and the rows, at a scale (1 printing, the zoom in
// the preview). Everything in twips.
#include "ListSnapshot.h"
#include "ReportSettings.h"
#include "ReportSurface.h"

#include <QDateTime>

// What one report's drawing reads.
struct ReportJob {
  const ListSnapshot* List = nullptr;
  QString Title;
  ReportSettings Settings;
  PaperTwips Paper;
  qint32 RowsPerPage = 0;  // 0 or less: no room for a row
  qint32 TotalPages = 1;
  QDateTime Now;  // what the date and time codes print
};

namespace ReportLayout {

// The colours of the header row's raised look.
constexpr quint32 kButtonShadow = 0xA0A0A0, kButtonLight = 0xF5F5F5, kButtonFace = 0xF0F0F0;
// The title's font, and the font of a part whose format is mixed.
inline const QString& DefaultFontName() {
  static const QString name = QStringLiteral("宋体");
  return name;
}

// The height of the first item, or of the first column's header text (in the list's
// font) and 30 twips when there is none.
double RowHeight(ReportSurface& surface, const ListSnapshot& list, double scale);
// The rows a page holds beside the header row; below 1 when the margins leave no room.
qint32 RowsFor(const ReportJob& job, double rowHeight);
// Sets RowsPerPage and TotalPages (at least 1).
void CalcPageCount(ReportSurface& surface, ReportJob& job);
// One screen pixel at the scale, in twips.
int PixelTwips(double scale);
// The text shortened with "..." until it is narrower than `available`.
QString FitText(ReportSurface& surface, const QString& text, double available);
// The first item (from 1) a page shows.
qint64 FirstRow(const ReportJob& job, qint32 page);

void DrawPage(ReportSurface& surface, const ReportJob& job, qint32 page, double scale);
// The three header and three footer parts of a page.
void PrintHeaderFooter(ReportSurface& surface, const ReportJob& job, qint32 page, double scale);

}  // namespace ReportLayout
