// The layout of the report from a grid's columns: the 30 column slots, the report
// width, and the header, footer and lines placed by it.
#include "modRPT.h"

#include <gtest/gtest.h>

namespace {

using Mirolet::cDataGrid;
using Mirolet::modRPT;
using Mirolet::RptControl;

QList<cDataGrid::Column> Columns(const std::vector<double>& widths) {
  QList<cDataGrid::Column> out;
  for (size_t i = 0; i < widths.size(); ++i)
    out.push_back({QStringLiteral("C%1").arg(i), widths[i], static_cast<int>(i)});
  return out;
}

struct Slot {
  int k;
  QString caption;  // "" for a hidden slot
  double left, width;
};

struct LayoutCase {
  const char* name;
  std::vector<double> widths;
  std::vector<Slot> expected;  // the slots to check
  double reportWidth;
};

class ColumnLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ColumnLayout, SlotsAndReportWidth) {
  const LayoutCase& c = GetParam();
  modRPT rpt;
  rpt.LayoutColumns(Columns(c.widths));
  const Mirolet::DRT& report = rpt.Report();
  EXPECT_DOUBLE_EQ(report.ReportWidth, c.reportWidth);
  for (const Slot& s : c.expected) {
    SCOPED_TRACE(s.k);
    const RptControl& label = report.secPageHead.Control(QStringLiteral("Label%1").arg(s.k));
    const RptControl& text = report.secItem.Control(QStringLiteral("Text%1").arg(s.k));
    const bool shown = !s.caption.isEmpty();
    EXPECT_EQ(label.Visible, shown);
    EXPECT_EQ(text.Visible, shown);
    EXPECT_EQ(label.Caption, s.caption);
    EXPECT_DOUBLE_EQ(label.Left, s.left);
    EXPECT_DOUBLE_EQ(label.Width, s.width);
    EXPECT_DOUBLE_EQ(text.Left, s.left);
    EXPECT_DOUBLE_EQ(text.Width, s.width);
    EXPECT_DOUBLE_EQ(label.Top, 1200);
    EXPECT_DOUBLE_EQ(text.Top, 50);
    if (shown) {
      EXPECT_EQ(text.DataField, s.caption.mid(1).toInt());
      EXPECT_FALSE(text.CanGrow);
    } else {
      EXPECT_EQ(text.DataField, 0);  // bound to the first column
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnLayout,
    ::testing::Values(
        // A narrow column takes no room; the final edge 2650 is raised to the minimum.
        LayoutCase{"NarrowColumnLeftOut", {1000, 15, 2000},
                   {{1, "C0", 100, 850}, {2, "", 0, 500}, {3, "C2", 950, 1700}, {4, "", 0, 500}}, 3000},
        LayoutCase{"JustWiderThanNarrowShows", {16, 15.5, 0}, {{1, "C0", 100, 13.6}, {2, "C1", 113.6, 13.175},
                   {3, "", 0, 500}}, 3000},
        // Only 30 slots: columns 31 to 35 are not printed.
        LayoutCase{"ThirtyOfThirtyFive", std::vector<double>(35, 1000),
                   {{1, "C0", 100, 850}, {30, "C29", 100 + 29 * 850, 850}}, 100 + 30 * 850},
        LayoutCase{"NoColumns", {}, {{1, "", 0, 500}, {30, "", 0, 500}}, 3000},
        LayoutCase{"WiderThanTheMinimum", {2000, 2000, 2000, 2000},
                   {{4, "C3", 100 + 3 * 1700, 1700}, {5, "", 0, 500}}, 6900}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(ReportLayout, HeaderFooterAndLinesFollowTheReportWidth) {
  modRPT rpt;
  rpt.LayoutColumns(Columns({2000, 2000, 2000, 2000}));  // width 6900
  rpt.LayoutReportHeader(QStringLiteral("光接收机"), QDate(2026, 3, 5));
  rpt.LayoutReportFooter();
  const Mirolet::DRT& r = rpt.Report();
  EXPECT_EQ(r.Caption, "报表预览 [光接收机]");

  struct Placed {
    const Mirolet::RptSection& section;
    const char* name;
    double left, top, width;
    QString caption;
  };
  const Placed placed[] = {
      {r.secPageHead, "lblRptCaption", 100, 0, 6900, "光接收机"},
      {r.secPageHead, "lblDateLabel", 4500, 800, 1000, "打印日期："},
      {r.secPageHead, "lblDate", 5500, 800, 1400, "2026年03月05日"},
      {r.secPageHead, "linGroupH1", 0, 1130, 6950, ""},
      {r.secPageHead, "linGroupH2", 0, 1400, 6950, ""},
      {r.secPageHead, "lblbackPageHead", 0, 1130, 6950, " "},
      {r.secItem, "linItemH1", 0, 250, 6950, ""},
      {r.secPageFoot, "lblPageNoLabel", 4500, 0, 2400, "共      页  第      页"},
      {r.secPageFoot, "lblPageNo1", 4700, 0, 500, ""},
      {r.secPageFoot, "lblPageNo2", 5800, 0, 500, ""},
      {r.secFoot, "lblRcnt", 100, 50, 1000, "记录数量"},
      {r.secFoot, "funRcnt", 1000, 50, 1000, ""},
  };
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.name);
    const RptControl& c = p.section.Control(QString::fromLatin1(p.name));
    EXPECT_DOUBLE_EQ(c.Left, p.left);
    EXPECT_DOUBLE_EQ(c.Top, p.top);
    EXPECT_DOUBLE_EQ(c.Width, p.width);
    EXPECT_EQ(c.Caption, p.caption);
  }
  EXPECT_DOUBLE_EQ(r.secPageHead.Control("lblbackPageHead").Height, 270);
  EXPECT_DOUBLE_EQ(r.secPageHead.Control("linGroupH1").Height, 0);
  // The small section heights grow to hold their controls.
  EXPECT_DOUBLE_EQ(r.secHead.GrownHeight(), 0);
  EXPECT_DOUBLE_EQ(r.secPageHead.GrownHeight(), 1400);
  EXPECT_DOUBLE_EQ(r.secItem.GrownHeight(), 250);
  EXPECT_DOUBLE_EQ(r.secPageFoot.GrownHeight(), 250);
}

TEST(ReportLayout, ALaterCallLaysTheKeptReportOutAfresh) {
  modRPT rpt;
  rpt.LayoutColumns(Columns(std::vector<double>(12, 1000)));
  const Mirolet::DRT* first = &rpt.Report();
  rpt.LayoutColumns(Columns({1000}));
  EXPECT_EQ(&rpt.Report(), first);
  EXPECT_TRUE(rpt.Report().secPageHead.Control("Label1").Visible);
  EXPECT_FALSE(rpt.Report().secPageHead.Control("Label2").Visible);
  EXPECT_EQ(rpt.Report().secPageHead.Control("Label2").Caption, "");
  EXPECT_DOUBLE_EQ(rpt.Report().ReportWidth, 3000);
}

}  // namespace
