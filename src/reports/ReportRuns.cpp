#include "ReportRuns.h"

#include "ReportLayout.h"

#include <QLocale>

namespace {

struct RichChar {
  QChar Char;
  const RichFormat* Format;
};

// The format of a selection of two characters: what both share, the defaults where
// they differ.
RichFormat Shared(const RichFormat& a, const RichFormat& b) {
  if (a == b) return a;
  RichFormat f;
  f.FontName = a.FontName == b.FontName ? a.FontName : ReportLayout::DefaultFontName();
  f.Size = a.Size == b.Size ? a.Size : 9;
  f.Color = a.Color == b.Color ? a.Color : 0;
  f.Bold = a.Bold && b.Bold;
  f.Italic = a.Italic && b.Italic;
  f.Underline = a.Underline && b.Underline;
  return f;
}

QString Replacement(QChar code, const RunCodes& codes) {
  switch (code.unicode()) {
    case 'c': return codes.Title;
    case 'd': return QLocale::system().toString(codes.Now.date(), QLocale::LongFormat);
    case 't': return QLocale::system().toString(codes.Now.time(), QLocale::LongFormat);
    case 'p': return QString::number(codes.Page);
    case 'P': return QString::number(codes.TotalPages);
    default: return QString();
  }
}

}  // namespace

PartRuns ParseRichRuns(ReportSurface& surface, const QList<RichSpan>& part, const RunCodes& codes) {
  QList<RichChar> chars;
  for (const RichSpan& s : part)
    for (QChar c : s.Text)
      if (c != QLatin1Char('\n')) chars.append(RichChar{c, &s.Format});
  PartRuns out;
  out.Lines.append(RunLine{});
  for (qsizetype p = 0; p < chars.size(); ++p) {
    TextRun run;
    const QChar c = chars[p].Char;
    run.Format = *chars[p].Format;
    if (c == QLatin1Char('%') && p + 1 < chars.size() && QStringLiteral("cdtpP").contains(chars[p + 1].Char)) {
      run.Text = Replacement(chars[p + 1].Char, codes);
      run.Format = Shared(*chars[p].Format, *chars[p + 1].Format);
      ++p;
    } else {
      run.Text = QString(c);
    }
    SurfaceFont font = surface.Font();
    font.Name = run.Format.FontName;
    font.Size = run.Format.Size;
    surface.SetFont(font);
    const bool lineBreak = run.Text == QLatin1String("\r");
    run.Width = lineBreak ? 0 : surface.TextWidth(run.Text);
    RunLine& line = out.Lines.last();
    line.Width += run.Width;
    line.Height = std::max(line.Height, surface.TextHeight(run.Text));
    out.Runs.append(run);
    if (lineBreak) out.Lines.append(RunLine{});
  }
  return out;
}
