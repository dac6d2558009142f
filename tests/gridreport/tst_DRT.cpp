// The report's pages: how records fill them, and a printed PDF as a reader sees it.
#include "DRT.h"
#include "MiroletErrors.h"
#include "RaisedError.h"
#include "ReportFixture.h"
#include "modRPT.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Mirolet::DRT;
using Mirolet::modRPT;

// With the laid-out design: page header 1400, detail 250, page footer 250 and report
// footer 350 twips.
struct PageCase {
  const char* name;
  double pageHeight;
  int rows;
  std::vector<int> rowsPerPage;  // the last page's report footer always ends the report
};

class Pagination : public ::testing::TestWithParam<PageCase> {};

TEST_P(Pagination, RecordsFillPagesAndTheFooterEndsThem) {
  const PageCase& c = GetParam();
  modRPT rpt;
  rpt.LayoutColumns({{QStringLiteral("A"), 1000, 0}});
  rpt.LayoutReportHeader(QStringLiteral("t"));
  rpt.LayoutReportFooter();
  const auto plan = rpt.Report().Paginate(c.pageHeight, c.rows);
  ASSERT_EQ(plan.size(), c.rowsPerPage.size());
  int next = 0;
  for (size_t i = 0; i < plan.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plan[i].FirstRow, next);
    EXPECT_EQ(plan[i].RowCount, c.rowsPerPage[i]);
    EXPECT_EQ(plan[i].ReportFooter, i + 1 == plan.size());
    next += plan[i].RowCount;
  }
  EXPECT_EQ(next, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pagination,
    ::testing::Values(
        // A4 between one-inch margins: 49 records a page.
        PageCase{"A4", 13958, 250, {49, 49, 49, 49, 49, 5}},
        PageCase{"NoRecords", 13958, 0, {0}},
        // A full last page sends the record count to a page of its own.
        PageCase{"FooterOnItsOwnPage", 13958, 49, {49, 0}},
        PageCase{"FooterFitsExactly", 1400 + 250 + 350 + 250, 1, {1}},
        // A page too short for its header still prints every record, one a page.
        PageCase{"TooShortPage", 1000, 3, {1, 1, 1, 0}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(ReportPages, TooWideForThePaperUntilTurned) {
  modRPT rpt;
  QList<Mirolet::cDataGrid::Column> columns;
  for (int i = 0; i < 12; ++i) columns.push_back({QStringLiteral("C"), 1200, i});  // 12340 wide
  rpt.LayoutColumns(columns);
  DRT& r = rpt.Report();
  r.Printer().setPageSize(QPageSize(QPageSize::A4));
  r.SetLeftMargin(100);
  r.Printer().setPageOrientation(QPageLayout::Portrait);
  EXPECT_TRUE(r.TooWide());
  r.Printer().setPageOrientation(QPageLayout::Landscape);
  EXPECT_FALSE(r.TooWide());
  EXPECT_DOUBLE_EQ(r.LeftMargin(), 100);
}

TEST(ReportPages, PrintedPdfShowsTitleDateFootersAndCount) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("report.pdf");
  reportfixture::Grid grid(250, 12);
  modRPT rpt;
  QList<Mirolet::cDataGrid::Column> columns;
  for (int c = 0; c < 12; ++c) columns.push_back({grid.model.headerData(c, Qt::Horizontal).toString(), 900, c});
  rpt.LayoutColumns(columns);
  rpt.LayoutReportHeader(QStringLiteral("光接收机日报"));
  rpt.LayoutReportFooter();
  DRT& r = rpt.Report();
  r.SetLeftMargin(100);
  r.DataSource = &grid.model;
  r.Printer().setPageSize(QPageSize(QPageSize::A4));
  r.Printer().setPageOrientation(QPageLayout::Portrait);
  r.Printer().setOutputFileName(pdf);
  ASSERT_FALSE(r.TooWide());
  r.Render(&r.Printer());
  r.Printer().setOutputFileName(QString());
  ASSERT_TRUE(QFileInfo::exists(pdf));

  reportfixture::ExpectGridReport(pdf, QStringLiteral("光接收机日报"));
  reportfixture::SavePagePictures(pdf, reportfixture::PictureFolder() + QStringLiteral("/report-page"));
}

TEST(ReportPages, RecordsGoneRaiseTheChangedRecordsError) {
  modRPT rpt;
  rpt.LayoutColumns({{QStringLiteral("A"), 1000, 0}});
  DRT& r = rpt.Report();
  r.DataSource = nullptr;
  try {
    r.Render(&r.Printer());
    ADD_FAILURE() << "no error";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, Mirolet::kErrRecordsetChanged);
  }
}

}  // namespace
