#pragma once
// A header or footer part as runs of one character (or a code's replacement) and the
// lines they fall on, measured at scale 1.
#include "ReportSurface.h"
#include "RtfCodec.h"

#include <QDateTime>
#include <QList>

struct TextRun {
  QString Text;  // CR for a line break
  RichFormat Format;
  double Width = 0;
};

struct RunLine {
  double Width = 0, Height = 0;
};

// What the five codes print: %c the title, %d the date, %t the time, %p the page and
// %P the page count. Any other "%" prints as it is.
struct RunCodes {
  QString Title;
  QDateTime Now;
  qint32 Page = 1, TotalPages = 1;
};

struct PartRuns {
  QList<TextRun> Runs;
  QList<RunLine> Lines;
};

// The part's characters (a span list as the RTF reader gives it) as runs, measured with
// the surface's font name and size set to each run's.
PartRuns ParseRichRuns(ReportSurface& surface, const QList<RichSpan>& part, const RunCodes& codes);
