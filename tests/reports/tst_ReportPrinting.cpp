// A report printed to a PDF file as poppler reads it: the page count and size, the rows
// and codes of the last page, where the title, the rows and the footer lie, the font
// of a Chinese title, and a file that cannot be written.
#include "PdfPages.h"
#include "ReportSettings.h"
#include "RtfCodec.h"
#include "WindowChecks.h"
#include "cIniFile.h"
#include "frmLvrptMain.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// 100 items of 5 columns, rows 300 twips high.
ListPictures Fixture() {
  ListPictures p;
  p.List.FontName = "WenQuanYi Micro Hei";
  p.List.FontSize = 9;
  for (int c = 1; c <= 5; ++c) p.List.Columns.append({QString("Col%1").arg(c), 2000, ReportColumn::kLeft, c});
  for (int i = 1; i <= 100; ++i) {
    ReportItem item;
    item.Text = QString("item%1").arg(i);
    for (int c = 2; c <= 5; ++c) item.SubItems << QString("v%1x%2").arg(i).arg(c);
    item.Height = 300;
    p.List.Items.append(item);
  }
  return p;
}

struct Word {
  QString Text;
  double XMin, YMin, XMax, YMax;
};

// The words of a page with their boxes, in points from the top.
QList<Word> Words(const QString& pdf, int page) {
  const QString html = pdfpages::Run("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
  QList<Word> out;
  static const QRegularExpression re(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    out.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                m.captured(4).toDouble()});
  }
  return out;
}

const Word* Find(const QList<Word>& words, const QString& text) {
  for (const Word& w : words)
    if (w.Text == text) return &w;
  return nullptr;
}

class ReportPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    windowchecks::LoadBuiltTexts();
    ASSERT_TRUE(dir.isValid());
    before_ = gIniFile().FileName;
    gIniFile().FileName = dir.filePath("AppSet.INI");
  }
  void TearDown() override { gIniFile().FileName = before_; }
  QString Print(frmLvrptMain& w, const QString& name) {
    const QString pdf = dir.filePath(name);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_EQ(w.PrintTo(printer), "");
    return pdf;
  }

  QTemporaryDir dir;

 private:
  QString before_;
};

TEST_F(ReportPrinting, APdfOfThreePagesWithItsRowsTitleAndFooter) {
  ReportSettings s;
  s.FooterPart[1] = RtfCodec::Write({RichSpan{"page %p of %P", RichFormat{"Arial", 10, 0}}});
  ASSERT_EQ(SaveSetting("PdfReport", s), "");
  frmLvrptMain w(Fixture(), "PdfReport", "设备报表");
  EXPECT_EQ(w.TotalPages(), 3);
  const QString pdf = Print(w, "report.pdf");
  EXPECT_EQ(pdfpages::PdfInfo(pdf, "Pages"), "3");
  // Qt's PDF writer gives the page whole points.
  EXPECT_EQ(pdfpages::PdfInfo(pdf, "Page size").toStdString(), "595 x 842 pts (A4)");
  const QString last = pdfpages::PdfPageText(pdf, 3);
  for (int i = 91; i <= 100; ++i) EXPECT_TRUE(last.contains(QString("item%1 v%1x2").arg(i))) << i;
  EXPECT_FALSE(last.contains("item90 "));
  EXPECT_TRUE(last.contains("page 3 of 3"));
  EXPECT_FALSE(last.contains("%p"));

  const QList<Word> words = Words(pdf, 1);
  const Word* title = Find(words, "设备报表");
  ASSERT_NE(title, nullptr);
  EXPECT_NEAR((title->YMin + title->YMax) / 2, 54, 1.5);
  // The header row from 72 pt, the first row from 87 pt, each 15 pt high.
  const Word* header = Find(words, "Col1");
  const Word* first = Find(words, "item1");
  ASSERT_TRUE(header && first);
  EXPECT_GE(header->YMin, 72);
  EXPECT_LE(header->YMax, 87);
  EXPECT_GE(first->YMin, 87);
  EXPECT_LE(first->YMax, 102);
  EXPECT_NEAR((header->YMin + header->YMax) / 2, 72 + 7.5 + 0.75, 1.5);
  EXPECT_NEAR((first->YMin + first->YMax) / 2, 87 + 7.5 + 0.75, 1.5);
  // The footer centred in the bottom margin.
  const Word* footer = Find(words, "page");
  ASSERT_NE(footer, nullptr);
  EXPECT_NEAR((footer->YMin + footer->YMax) / 2, 805.9, 1.5);
  EXPECT_TRUE(pdfpages::Run("pdffonts", {pdf}).contains("WenQuanYi"));
  pdfpages::SavePagePictures(pdf, windowchecks::SavePicture(&w, "frmLvrptMain_printed").chopped(4));
}

TEST_F(ReportPrinting, ThePrinterTakesTheReportsPaperAndOrientation) {
  ReportSettings s;
  s.PaperSize = 2;
  s.Orientation = 1;
  ASSERT_EQ(SaveSetting("A3", s), "");
  frmLvrptMain w(Fixture(), "A3", "t");
  EXPECT_EQ(pdfpages::PdfInfo(Print(w, "a3.pdf"), "Page size").toStdString(), "1191 x 842 pts (A3)");
}

TEST_F(ReportPrinting, AFileThatCannotBeWrittenAbortsTheJobAndSaysSo) {
  frmLvrptMain w(Fixture(), "Fails", "t");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName("/nonexistent-folder/x.pdf");
  EXPECT_NE(w.PrintTo(printer), "");
  // The job never runs on.
  EXPECT_TRUE(printer.printerState() == QPrinter::Aborted || printer.printerState() == QPrinter::Error);
}

}  // namespace
