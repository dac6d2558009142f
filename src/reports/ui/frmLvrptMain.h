#pragma once
// The print preview of the list report printer: one page at a time on a grey ground, at
// a zoom or fitted to the window, paged, printed, exported to a workbook or given new
// page settings. The page is drawn into a picture the page box keeps until the next
// change.
#include "ListSnapshotOf.h"
#include "PageRange.h"
#include "PreviewGeometry.h"
#include "ReportLayout.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QToolBar;
class frmLvrptConfig;

class frmLvrptMain : public QDialog {
  Q_OBJECT
 public:
  frmLvrptMain(ListPictures list, const QString& reportName, const QString& reportTitle, QWidget* parent = nullptr);
  ~frmLvrptMain() override;

  const QString& ReportName() const { return reportName_; }
  const QString& ReportTitle() const { return job_.Title; }
  const ReportSettings& Settings() const { return job_.Settings; }
  const ReportJob& Job() const { return job_; }
  qint32 TotalPages() const { return job_.TotalPages; }
  qint32 CurrentPage() const { return currentPage_; }
  qint32 StartPage() const { return range_.Start; }
  qint32 PagesToPrint() const { return range_.Count; }
  const PreviewPlace& Place() const { return place_; }
  // How many times a page was drawn into the page box.
  int Redraws() const { return redraws_; }
  // The scale the page box is drawn at.
  double Scale() const;
  QString PanelText(int panel) const;

  // Stores the dialog's settings and brings the preview up to date; false, after a
  // message, when they were refused or could not be written.
  bool SaveSetting(frmLvrptConfig& config);
  // The next (+1) or previous (-1) page; the page shown.
  qint32 MovePage(int step);
  // The zoom list's choice.
  void ChooseZoom(int index);
  // The print dialog, then the pages on the printer in the report's paper.
  void PrintReport();
  // The pages StartPage to StartPage + PagesToPrint - 1 on the printer; the failure's
  // text (the job aborted) or "".
  QString PrintTo(QPrinter& printer);
  void ExportDialog();
  void ShowConfig();

  QToolBar* tbrMain;
  QAction* actPrint;
  QAction* actExport;
  QAction* actConfig;
  QAction* actPageUp;
  QAction* actPageDown;
  QComboBox* cboZoom;
  QPushButton* cmdCancel;
  QWidget* PicBack;
  QLabel* picMain;
  QWidget* ShpBak;
  QScrollBar* ftsbrVer;
  QScrollBar* ftsbrHor;
  QPushButton* CmdSBar;
  QStatusBar* stbMain;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadReport();
  void arrange(bool reset);
  void placeWidgets();
  void redraw();
  void showPageCount();
  void showPageNumber();
  int zoomNumber() const;
  void toolbarAction(void (frmLvrptMain::*action)());

  QString reportName_;
  ListPictures list_;
  ReportJob job_;
  PageRange range_;
  PreviewPlace place_;
  qint32 currentPage_ = 1;
  int lastZoomIndex_ = -1;
  int redraws_ = 0;
  bool arranging_ = false;
  QList<QLabel*> panels_;
};
