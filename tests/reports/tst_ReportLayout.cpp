// Pages of a list on a recording surface: how many, which rows each shows, the cells'
// fitting and placing, and the header and footer parts with their codes.
#include "RecordingSurface.h"
#include "ReportLayout.h"
#include "ReportRuns.h"
#include "RtfCodec.h"

#include <gtest/gtest.h>

namespace {

ListSnapshot List(int items, int columns = 2, qint32 height = 300) {
  ListSnapshot l;
  l.FontName = "Arial";
  l.FontSize = 9;
  for (int c = 0; c < columns; ++c) l.Columns.append({QString("H%1").arg(c + 1), 1500, ReportColumn::kLeft, c + 1});
  for (int i = 1; i <= items; ++i) {
    ReportItem item;
    item.Text = QString("item%1").arg(i);
    for (int c = 1; c < columns; ++c) item.SubItems << QString("s%1.%2").arg(i).arg(c);
    item.Height = height;
    l.Items.append(item);
  }
  return l;
}

ReportJob Job(const ListSnapshot& list, double paperHeight = 16838) {
  ReportJob job;
  job.List = &list;
  job.Title = "Title";
  job.Paper = {11906, paperHeight};
  return job;
}

// The item texts a page prints.
QStringList ItemsOn(RecordingSurface& s) {
  QStringList out;
  for (const QString& t : s.Printed())
    if (t.startsWith("item")) out << t;
  return out;
}

QString Rtf(const QList<RichSpan>& spans) { return RtfCodec::Write(spans); }
RichSpan Span(const QString& text, const QString& font = "Arial", double size = 10, quint32 color = 0) {
  RichSpan s;
  s.Text = text;
  s.Format.FontName = font;
  s.Format.Size = size;
  s.Format.Color = color;
  return s;
}

TEST(ReportPages, PageCountAndTheRowsOfEachPage) {
  struct Case {
    int items;
    double paperHeight;
    qint32 rowsPerPage, totalPages;
    qint32 page;
    QString first, last;
    qsizetype onPage;
  };
  // 2880 of margins and 11 rows of 300 (the header row among them) make 10 rows a page.
  for (const Case& c : {Case{25, 2880 + 11 * 300, 10, 3, 3, "item21", "item25", 5},
                        Case{100, 16838, 45, 3, 1, "item1", "item45", 45},
                        Case{100, 16838, 45, 3, 2, "item46", "item90", 45},
                        Case{100, 16838, 45, 3, 3, "item91", "item100", 10},
                        Case{40000, 16838, 45, 889, 889, "item39961", "item40000", 40},
                        Case{45, 16838, 45, 1, 1, "item1", "item45", 45}}) {
    SCOPED_TRACE(c.items);
    const ListSnapshot list = List(c.items);
    ReportJob job = Job(list, c.paperHeight);
    RecordingSurface s(11906, c.paperHeight);
    ReportLayout::CalcPageCount(s, job);
    EXPECT_EQ(job.RowsPerPage, c.rowsPerPage);
    EXPECT_EQ(job.TotalPages, c.totalPages);
    ReportLayout::DrawPage(s, job, c.page, 1);
    const QStringList shown = ItemsOn(s);
    ASSERT_EQ(shown.size(), c.onPage);
    EXPECT_EQ(shown.first(), c.first);
    EXPECT_EQ(shown.last(), c.last);
  }
}

TEST(ReportPages, AnEmptyListIsOnePageWithTheHeaderRowOnly) {
  const ListSnapshot list = List(0, 3);
  ReportJob job = Job(list);
  RecordingSurface s;
  ReportLayout::CalcPageCount(s, job);
  EXPECT_EQ(job.TotalPages, 1);
  ReportLayout::DrawPage(s, job, 1, 1);
  EXPECT_EQ(s.Printed(), (QStringList{"Title", "H1", "H2", "H3"}));
  // Four rectangles a header cell, as high as the header text and 30 twips.
  ASSERT_EQ(s.Rects.size(), 12);
  EXPECT_EQ(s.Rects[0].Y1, 1440);
  EXPECT_EQ(s.Rects[0].Y2, 1440 + 225 + 30);
}

TEST(ReportPages, MarginsWithoutRoomForARowGiveOnePageWithItsHeaderRow) {
  const ListSnapshot list = List(10);
  ReportJob job = Job(list);
  job.Settings.TopMargin = 8000;
  job.Settings.BottomMargin = 8500;
  RecordingSurface s;
  ReportLayout::CalcPageCount(s, job);
  EXPECT_LE(job.RowsPerPage, 0);
  EXPECT_EQ(job.TotalPages, 1);
  ReportLayout::DrawPage(s, job, 1, 1);
  EXPECT_TRUE(ItemsOn(s).isEmpty());
  EXPECT_NE(s.Find("H1"), nullptr);
}

TEST(ReportPages, CellTextsAreFittedWithDots) {
  struct Case {
    QString text;
    qint32 width;
    QString shown;
  };
  // 9 points: 90 twips a Latin character; the cell leaves 5 pixels (75 twips) free.
  for (const Case& c : {Case{"abcdefghij", 1500, "abcdefghij"}, Case{"abcdefghijklmnop", 1000, "abcdefg..."},
                        Case{"abcdef", 200, "..."}, Case{"", 200, ""}}) {
    ListSnapshot list = List(1, 1);
    list.Columns[0].Width = c.width;
    list.Items[0].Text = c.text;
    ReportJob job = Job(list);
    job.Settings.PrintIcon = false;
    RecordingSurface s;
    ReportLayout::CalcPageCount(s, job);
    ReportLayout::DrawPage(s, job, 1, 1);
    const QStringList printed = s.Printed();
    ASSERT_EQ(printed.size(), 3);
    EXPECT_EQ(printed[2], c.shown) << c.text.toStdString();
  }
}

TEST(ReportPages, AColumnOfWidthZeroTakesNoSpace) {
  ListSnapshot list = List(1, 3);
  list.Columns[1].Width = 0;
  ReportJob job = Job(list);
  job.Settings.IsCenter = false;
  RecordingSurface s;
  ReportLayout::CalcPageCount(s, job);
  ReportLayout::DrawPage(s, job, 1, 1);
  EXPECT_EQ(s.Find("H2"), nullptr);
  EXPECT_EQ(s.Find("s1.1"), nullptr);
  // The third column starts where the first ends.
  EXPECT_EQ(s.Find("H3")->X, 1440 + 1500 + 75);
  EXPECT_EQ(s.Find("s1.2")->X, 1440 + 1500 + 75);
}

TEST(ReportPages, PlacesOfTheTableAndTheCells) {
  ListSnapshot list = List(1, 3);
  list.Columns[1].Alignment = ReportColumn::kRight;
  list.Columns[2].Alignment = ReportColumn::kCenter;
  list.Items[0].Icon = 4;
  list.Items[0].ForeColor = 0xff0000;
  ReportJob job = Job(list);
  job.Settings.LeftMargin = 300;
  job.Settings.RightMargin = 3000;
  RecordingSurface s;
  s.SetForeColor(0x123456);
  ReportLayout::CalcPageCount(s, job);
  ReportLayout::DrawPage(s, job, 1, 1);
  // Centred on the whole width whatever the margins: (11906 - 4500) / 2.
  const double x0 = 3703;
  EXPECT_EQ(s.Find("H1")->X, x0 + 75);
  // The icon, 16 pixels, then the text 5 pixels after it.
  ASSERT_EQ(s.Pictures.size(), 1);
  EXPECT_EQ(s.Pictures[0].Icon, 4);
  EXPECT_EQ(s.Pictures[0].X, x0 + 15);
  EXPECT_EQ(s.Pictures[0].Y, 1740 + 7.5);
  EXPECT_EQ(s.Find("item1")->X, x0 + 240 + 75);
  // Right: ends 5 pixels before the cell's edge; centre: centred in the cell.
  EXPECT_EQ(s.Find("s1.1")->X + 4 * 90, x0 + 3000 - 75);
  EXPECT_EQ(s.Find("s1.2")->X, x0 + 3000 + (1500 - 4 * 90) / 2.0);
  // Rows below the header row, the text centred in the row and one pixel lower.
  EXPECT_EQ(s.Find("item1")->Y, 1740 + (300 - 225) / 2.0 + 15);
  // The cell boxes in the item's colour, the texts in the surface's.
  for (const RecordedRect& r : s.Rects) {
    if (!r.Filled) {
      EXPECT_EQ(r.Color, 0xff0000u);
    }
  }
  EXPECT_EQ(s.Find("item1")->Color, 0x123456u);
  // Without IsCenter the table starts at the left margin.
  job.Settings.IsCenter = false;
  RecordingSurface left;
  ReportLayout::DrawPage(left, job, 1, 1);
  EXPECT_EQ(left.Find("H1")->X, 300 + 75);
}

TEST(ReportPages, TheTitleIsCentredInTheLowerHalfOfTheTopMargin) {
  const ListSnapshot list = List(1);
  ReportJob job = Job(list);
  RecordingSurface s;
  ReportLayout::DrawPage(s, job, 1, 1);
  const RecordedText* t = s.Find("Title");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Font.Size, 12);
  EXPECT_TRUE(t->Font.Bold);
  EXPECT_EQ(t->X, (11906 - 5 * 120) / 2.0);
  EXPECT_EQ(t->Y + 25 * 12 / 2.0, 1080);
  job.Settings.CustomTitle = true;
  RecordingSurface custom;
  ReportLayout::DrawPage(custom, job, 1, 1);
  EXPECT_EQ(custom.Find("Title"), nullptr);
}

// The texts of the footer band, joined.
QString FooterText(const RecordingSurface& s, double bandTop) {
  QString out;
  for (const RecordedText& t : s.Texts)
    if (t.Y >= bandTop) out += t.Text;
  return out;
}

TEST(ReportHeaderFooter, CodesAreReplaced) {
  struct Case {
    QString part, printed;
  };
  for (const Case& c : {Case{"%p of %P", "3 of 12"}, Case{"%x%", "%x%"}, Case{"100%", "100%"},
                        Case{"%c:%P", "Title:12"}, Case{"%%p", "%3"}}) {
    const ListSnapshot list = List(0);
    ReportJob job = Job(list);
    job.TotalPages = 12;
    job.Settings.FooterPart[1] = Rtf({Span(c.part)});
    RecordingSurface s;
    ReportLayout::PrintHeaderFooter(s, job, 3, 1);
    EXPECT_EQ(FooterText(s, 15000), c.printed) << c.part.toStdString();
  }
}

TEST(ReportHeaderFooter, TheTitleCodePrintsInItsOwnFont) {
  const ListSnapshot list = List(0);
  ReportJob job = Job(list);
  job.Settings.FooterPart[0] = Rtf({Span("a", "Arial", 10), Span("%c", "Courier", 14, 0x0000ff)});
  RecordingSurface s;
  ReportLayout::PrintHeaderFooter(s, job, 1, 1);
  const RecordedText* t = s.Find("Title");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Font.Name, "Courier");
  EXPECT_EQ(t->Font.Size, 14);
  EXPECT_EQ(t->Color, 0x0000ffu);
  // The footer lies in the bottom margin, each run centred in it on its own.
  EXPECT_EQ(t->Y + 25 * 14 / 2.0, 16838 - 1440 + 720);
  EXPECT_EQ(s.Find("a")->Y + 25 * 10 / 2.0, 16838 - 1440 + 720);
  EXPECT_EQ(s.Find("a")->X, 1440);
}

TEST(ReportHeaderFooter, ATwoLineRightPartEndsAtTheRightMarginOnBothLines) {
  const ListSnapshot list = List(0);
  ReportJob job = Job(list);
  job.Settings.RightMargin = 1000;
  job.Settings.HeaderPart[2] = Rtf({Span("ab", "Arial", 10), Span("C", "Arial", 16), Span("\rxyz", "Arial", 8)});
  RecordingSurface s;
  ReportLayout::PrintHeaderFooter(s, job, 1, 0.5);
  const RecordedText* a = s.Find("a");
  const RecordedText* x = s.Find("x");
  ASSERT_TRUE(a && x);
  // Line 1: 100 + 100 + 160 twips at scale 1; line 2: 3 x 80.
  EXPECT_EQ(a->X, std::lround(11906 - (360 + 1000) * 0.5));
  EXPECT_EQ(x->X, std::lround(11906 - (240 + 1000) * 0.5));
  EXPECT_EQ(s.Find("z")->X + 80 * 0.5, 11906 - 1000 * 0.5);
  // The second line one tallest-run height (16 points, scaled) lower.
  const double band = 1440 * 0.5 / 2;
  EXPECT_EQ(a->Y, (band - 25 * 5) / 2);
  EXPECT_EQ(x->Y, std::lround(25 * 16 * 0.5) + (band - 25 * 4) / 2);
}

TEST(ReportHeaderFooter, TheCentreHeaderOnlyWithACustomTitleAndTheColourRestored) {
  const ListSnapshot list = List(0);
  ReportJob job = Job(list);
  job.Settings.HeaderPart[1] = Rtf({Span("centre", "Arial", 10, 0x00ff00)});
  job.Settings.FooterPart[1] = Rtf({Span("foot", "Arial", 10, 0x00ff00)});
  for (bool custom : {false, true}) {
    job.Settings.CustomTitle = custom;
    RecordingSurface s;
    s.SetForeColor(0xabcdef);
    ReportLayout::PrintHeaderFooter(s, job, 1, 1);
    EXPECT_EQ(s.Find("c") != nullptr, custom);
    EXPECT_NE(s.Find("f"), nullptr);
    EXPECT_EQ(s.Find("f")->Color, 0x00ff00u);
    EXPECT_EQ(s.ForeColor(), 0xabcdefu);
  }
}

TEST(ReportHeaderFooter, RunsOfTheSameCharacterFormatAreOneCharacterEach) {
  RecordingSurface s;
  const PartRuns runs = ParseRichRuns(s, {Span("ab\rc")}, {});
  ASSERT_EQ(runs.Runs.size(), 4);
  ASSERT_EQ(runs.Lines.size(), 2);
  EXPECT_EQ(runs.Lines[0].Width, 200);
  EXPECT_EQ(runs.Lines[1].Width, 100);
}

}  // namespace
