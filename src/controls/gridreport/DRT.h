#pragma once
// The report: its design (page header, one detail line per record, page footer,
// report footer), its printer, the pagination of the model's records and the modal
// preview. Distances are in twips.
#include "RptSection.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <vector>

class QPainter;
class QWidget;

namespace Mirolet {

class DRT : public QObject {
  Q_OBJECT
 public:
  DRT();
  ~DRT() override;

  RptSection secHead, secPageHead, secItem, secPageFoot, secFoot;
  QString Caption;  // the preview window's caption
  double ReportWidth = 0;
  QPointer<QAbstractItemModel> DataSource;

  // The printer the report is previewed and printed on; its paper, orientation and
  // margins stay from one report to the next.
  QPrinter& Printer() { return printer_; }
  // The printer's left margin in twips.
  double LeftMargin() const;
  void SetLeftMargin(double twips);

  // One printed page: the records it holds and whether the report footer ends it.
  struct PagePlan {
    int FirstRow = 0;
    int RowCount = 0;
    bool ReportFooter = false;
  };
  // How `rows` records fill pages of `pageHeight` twips between the margins.
  std::vector<PagePlan> Paginate(double pageHeight, int rows) const;
  // The area inside the margins of a printer's page, in twips.
  static QSizeF PageArea(const QPrinter& printer);
  // True when the report does not fit between the margins of the paper.
  bool TooWide() const;
  // How wide `text` is drawn in `face`, in twips.
  static double TextWidth(RptControl::Face face, const QString& text);

  // Draws every page on `printer`; raises when the printer refuses or the records
  // are gone.
  void Render(QPrinter* printer) const;
  // Previews the report modally and returns when the preview closes. A report too
  // wide for the paper, or records that change under the preview, are handled as the
  // report's errors; a failure while producing the pages is raised.
  void Show(QWidget* parent);

 private:
  struct PageContext {
    const QAbstractItemModel* Model;
    int Row, Page, Pages;
  };
  void DataReport_Error(int number, QWidget* parent);
  void DrawSection(QPainter& p, const RptSection& section, double top, const PageContext& at) const;

  QPrinter printer_;
};

}  // namespace Mirolet
