#include "modRPT.h"

#include <algorithm>
#include <cmath>

namespace Mirolet {

namespace {

constexpr double kFirstLeft = 100;
constexpr double kMinReportWidth = 3000;
// A column this narrow or less is hidden in the grid and is left out.
constexpr double kNarrowest = 15;

// Sets the grid's current row back however the call ends.
class RowKeeper {
 public:
  explicit RowKeeper(cDataGrid& grid) : grid_(grid), row_(grid.Row()) {}
  ~RowKeeper() { grid_.SetRow(row_); }
  RowKeeper(const RowKeeper&) = delete;
  RowKeeper& operator=(const RowKeeper&) = delete;

 private:
  cDataGrid& grid_;
  int row_;
};

}  // namespace

modRPT::modRPT() = default;
modRPT::~modRPT() = default;

DRT& modRPT::Report() {
  if (!report_) report_ = std::make_unique<DRT>();
  return *report_;
}

void modRPT::ShowGridReport(const QString& title, cDataGrid& grid, QWidget* parent) {
  RowKeeper keeper(grid);
  widthFactor_ = 0.85;
  DRT& report = Report();
  LayoutColumns(grid.Columns());
  LayoutReportHeader(title);
  LayoutReportFooter();
  report.SetLeftMargin(100);
  report.DataSource = grid.DataSource();
  report.Show(parent);
}

void modRPT::LayoutColumns(const QList<cDataGrid::Column>& columns) {
  DRT& report = Report();
  secPageHead_ = &report.secPageHead;
  secItem_ = &report.secItem;
  left_ = kFirstLeft;
  for (slot_ = 1; slot_ <= kSlots; ++slot_) {
    secPageHead_->Control(QStringLiteral("Label%1").arg(slot_)).Top = 1200;
    secItem_->Control(QStringLiteral("Text%1").arg(slot_)).Top = 50;
    if (slot_ > columns.size() || columns[slot_ - 1].Width <= kNarrowest)
      HideColumnSlot(columns, slot_);
    else
      ShowColumnSlot(columns, slot_);
  }
  report.ReportWidth = left_ = std::max(left_, kMinReportWidth);
  LayoutReportLines(left_);
}

void modRPT::ShowColumnSlot(const QList<cDataGrid::Column>& columns, int slot) {
  const cDataGrid::Column& c = columns[slot - 1];
  const double w = widthFactor_ * c.Width;
  RptControl& caption = secPageHead_->Control(QStringLiteral("Label%1").arg(slot));
  caption.Caption = c.Caption;
  caption.Width = w;
  caption.Left = left_;
  caption.Visible = true;
  RptControl& text = secItem_->Control(QStringLiteral("Text%1").arg(slot));
  text.CanGrow = false;
  text.DataField = c.DataField;
  text.Width = w;
  text.Left = left_;
  text.Visible = true;
  left_ += w;
}

void modRPT::HideColumnSlot(const QList<cDataGrid::Column>& columns, int slot) {
  RptControl& caption = secPageHead_->Control(QStringLiteral("Label%1").arg(slot));
  caption.Caption.clear();
  caption.Width = 500;
  caption.Left = 0;
  caption.Visible = false;
  RptControl& text = secItem_->Control(QStringLiteral("Text%1").arg(slot));
  text.DataField = columns.isEmpty() ? 0 : columns[0].DataField;
  text.Width = 500;
  text.Left = 0;
  text.Visible = false;
}

void modRPT::LayoutReportHeader(const QString& title, const QDate& printDate) {
  DRT& report = Report();
  const double w = report.ReportWidth;
  report.Caption = QStringLiteral("报表预览 [") + title + QLatin1Char(']');
  RptSection& head = report.secPageHead;
  RptControl& caption = head.Control(QStringLiteral("lblRptCaption"));
  caption.Caption = title;
  caption.Width = w;
  caption.Left = 100;
  caption.Top = 0;
  // The date's box is 1400 twips wide unless the font draws the date wider: it then grows
  // to the left, and its label with it, so the date is never cut.
  RptControl& date = head.Control(QStringLiteral("lblDate"));
  date.Caption = printDate.toString(QStringLiteral("yyyy年MM月dd日"));
  date.Width = std::max(1400.0, std::ceil(DRT::TextWidth(date.Font, date.Caption)) + 30);
  date.Left = w - date.Width;
  date.Top = 800;
  RptControl& dateLabel = head.Control(QStringLiteral("lblDateLabel"));
  dateLabel.Caption = QStringLiteral("打印日期：");
  dateLabel.Width = 1000;
  dateLabel.Left = date.Left - dateLabel.Width;
  dateLabel.Top = 800;
  head.Height = 100;
  report.secHead.Height = 0;
}

void modRPT::LayoutReportFooter() {
  DRT& report = Report();
  const double w = report.ReportWidth;
  RptSection& pageFoot = report.secPageFoot;
  RptControl& label = pageFoot.Control(QStringLiteral("lblPageNoLabel"));
  label.Caption = QStringLiteral("共      页  第      页");
  label.Width = 2400;
  label.Left = w - 2400;
  label.Top = 0;
  RptControl& pages = pageFoot.Control(QStringLiteral("lblPageNo1"));
  pages.Width = 500;
  pages.Left = w - 2200;
  pages.Top = 0;
  RptControl& page = pageFoot.Control(QStringLiteral("lblPageNo2"));
  page.Width = 500;
  page.Left = w - 1100;
  page.Top = 0;
  RptSection& foot = report.secFoot;
  RptControl& count = foot.Control(QStringLiteral("lblRcnt"));
  count.Caption = QStringLiteral("记录数量");
  count.Left = 100;
  count.Width = 1000;
  RptControl& fun = foot.Control(QStringLiteral("funRcnt"));
  fun.Left = 1000;
  fun.Width = 1000;
  pageFoot.Height = 100;
  foot.Height = 100;
}

void modRPT::LayoutReportLines(double width) {
  DRT& report = Report();
  RptSection& head = report.secPageHead;
  RptControl& h1 = head.Control(QStringLiteral("linGroupH1"));
  RptControl& h2 = head.Control(QStringLiteral("linGroupH2"));
  for (RptControl* line : {&h1, &h2}) {
    line->Height = 0;
    line->Width = width + 50;
    line->Left = 0;
  }
  h1.Top = 1130;
  h2.Top = 1400;
  RptControl& band = head.Control(QStringLiteral("lblbackPageHead"));
  band.Left = 0;
  band.Top = h1.Top;
  band.Width = h1.Width;
  band.Height = h2.Top - h1.Top;
  band.Caption = QStringLiteral(" ");
  head.Height = 100;
  RptControl& item = report.secItem.Control(QStringLiteral("linItemH1"));
  item.Height = 0;
  item.Width = width + 50;
  item.Left = 0;
  item.Top = 250;
  RptControl& foot = report.secFoot.Control(QStringLiteral("linFoot"));
  foot.Left = 0;
  foot.Width = width + 50;
}

}  // namespace Mirolet
