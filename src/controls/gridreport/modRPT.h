#pragma once
// Lays the report out afresh from a data grid at every call: up to 30 column slots
// with their captions, bindings, widths and lefts, the page header with the title
// and print date, the page and report footers and the lines, then previews it.
#include "DRT.h"
#include "cDataGrid.h"

#include <QDate>
#include <memory>

class QWidget;

namespace Mirolet {

class modRPT {
 public:
  static constexpr int kSlots = 30;

  modRPT();
  ~modRPT();

  // Shows `grid` as a report titled `title` in a modal preview; the grid's current
  // row is set back afterwards, whether the preview closed or the call failed.
  void ShowGridReport(const QString& title, cDataGrid& grid, QWidget* parent);

  void LayoutColumns(const QList<cDataGrid::Column>& columns);
  void LayoutReportHeader(const QString& title, const QDate& printDate = QDate::currentDate());
  void LayoutReportFooter();
  void LayoutReportLines(double width);

  // The report, made on first use and kept.
  DRT& Report();

 private:
  void ShowColumnSlot(const QList<cDataGrid::Column>& columns, int slot);
  void HideColumnSlot(const QList<cDataGrid::Column>& columns, int slot);

  int slot_ = 0;
  double left_ = 0;  // the running left edge; the report width once the columns are laid
  double widthFactor_ = 0.85;
  std::unique_ptr<DRT> report_;
  RptSection* secPageHead_ = nullptr;
  RptSection* secItem_ = nullptr;
};

}  // namespace Mirolet
