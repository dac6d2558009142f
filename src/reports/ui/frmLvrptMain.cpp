#include "frmLvrptMain.h"

#include "PainterSurface.h"
#include "SystemMessageBox.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "WorkbookWriter.h"
#include "frmLvrptConfig.h"
#include "modlanguage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

VELTRIM_LANG_SECTION("frmLvrptMain")

namespace {

// The zoom list: percent, 0 for fit to the window.
constexpr int kZooms[] = {200, 150, 100, 75, 50, 25, 10, 0};
constexpr int kZoom100 = 2;

// Fixed in the code, in the form the file dialogs of the station are written in.
const char* const kWorkbookFilter = "Excel 工作簿(*.xlsx)|*.xlsx";

QPageSize PageSizeOf(int paperSize) {
  switch (paperSize) {
    case 0: return QPageSize(QPageSize::A5);
    case 2: return QPageSize(QPageSize::A3);
    default: return QPageSize(QPageSize::A4);
  }
}

// The page count measures the list's font without drawing.
class MeasureSurface : public PainterSurface {
 public:
  MeasureSurface() : PainterSurface(nullptr, 0, 0) {}
};

}  // namespace

frmLvrptMain::frmLvrptMain(ListPictures list, const QString& reportName, const QString& reportTitle, QWidget* parent)
    : QDialog(parent), reportName_(reportName), list_(std::move(list)) {
  setObjectName(QStringLiteral("frmLvrptMain"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowTitle(QStringLiteral("打印预览"));
  job_.List = &list_.List;
  job_.Title = reportTitle;
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  tbrMain = new QToolBar(this);
  tbrMain->setObjectName(QStringLiteral("tbrMain"));
  tbrMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
  actPrint = tbrMain->addAction(QStringLiteral("Print"));
  actExport = tbrMain->addAction(QStringLiteral("Export"));
  actConfig = tbrMain->addAction(QStringLiteral("Config"));
  tbrMain->addSeparator();
  actPageUp = tbrMain->addAction(QStringLiteral("PageUp"));
  actPageDown = tbrMain->addAction(QStringLiteral("PageDown"));
  tbrMain->addSeparator();
  cboZoom = new QComboBox(tbrMain);
  cboZoom->setObjectName(QStringLiteral("cboZoom"));
  tbrMain->addWidget(cboZoom);
  tbrMain->addSeparator();
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), tbrMain);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  tbrMain->addWidget(cmdCancel);
  top->addWidget(tbrMain);
  PicBack = new QWidget(this);
  PicBack->setObjectName(QStringLiteral("PicBack"));
  PicBack->setAutoFillBackground(true);
  QPalette grey = PicBack->palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  PicBack->setPalette(grey);
  PicBack->installEventFilter(this);
  ShpBak = new QWidget(PicBack);
  ShpBak->setObjectName(QStringLiteral("ShpBak"));
  ShpBak->setAutoFillBackground(true);
  QPalette dark = ShpBak->palette();
  dark.setColor(QPalette::Window, QColor(64, 64, 64));
  ShpBak->setPalette(dark);
  picMain = new QLabel(PicBack);
  picMain->setObjectName(QStringLiteral("picMain"));
  picMain->setFocusPolicy(Qt::StrongFocus);
  picMain->setAutoFillBackground(true);
  ftsbrVer = new QScrollBar(Qt::Vertical, PicBack);
  ftsbrVer->setObjectName(QStringLiteral("ftsbrVer"));
  ftsbrHor = new QScrollBar(Qt::Horizontal, PicBack);
  ftsbrHor->setObjectName(QStringLiteral("ftsbrHor"));
  for (QScrollBar* bar : {ftsbrVer, ftsbrHor}) {
    bar->setRange(0, PreviewGeometry::kMax);
    bar->hide();
  }
  CmdSBar = new QPushButton(PicBack);
  CmdSBar->setObjectName(QStringLiteral("CmdSBar"));
  CmdSBar->setFocusPolicy(Qt::NoFocus);
  CmdSBar->hide();
  top->addWidget(PicBack, 1);
  stbMain = new QStatusBar(this);
  stbMain->setObjectName(QStringLiteral("stbMain"));
  stbMain->setSizeGripEnabled(false);
  for (int i = 0; i < 4; ++i) {
    auto* panel = new QLabel(stbMain);
    panel->setMinimumWidth(i == 1 ? 0 : 120);
    stbMain->addWidget(panel, i == 1 ? 1 : 0);
    panels_ << panel;
  }
  top->addWidget(stbMain);
  resize(900, 680);

  connect(actPrint, &QAction::triggered, this, [this] { toolbarAction(&frmLvrptMain::PrintReport); });
  connect(actExport, &QAction::triggered, this, [this] { toolbarAction(&frmLvrptMain::ExportDialog); });
  connect(actConfig, &QAction::triggered, this, [this] { toolbarAction(&frmLvrptMain::ShowConfig); });
  connect(actPageUp, &QAction::triggered, this, [this] { MovePage(+1); });
  connect(actPageDown, &QAction::triggered, this, [this] { MovePage(-1); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cboZoom, &QComboBox::activated, this, &frmLvrptMain::ChooseZoom);
  connect(ftsbrVer, &QScrollBar::valueChanged, this, [this](int v) {
    PreviewGeometry::ScrollTo(place_, true, v);
    placeWidgets();
  });
  connect(ftsbrHor, &QScrollBar::valueChanged, this, [this](int v) {
    PreviewGeometry::ScrollTo(place_, false, v);
    placeWidgets();
  });

  TranslateForm(this);
  cboZoom->setToolTip(LangText(11));
  loadReport();
}

frmLvrptMain::~frmLvrptMain() = default;

void frmLvrptMain::loadReport() {
  panels_[0]->setText(job_.Title);
  // A value that does not convert stops the reading; the preview goes on with the rest.
  if (const QString e = LoadReportSetting(reportName_, job_.Settings); !e.isEmpty()) SystemMessageBox::Show(e, QString());
  job_.Paper = MeasurePaper(job_.Settings.PaperSize, job_.Settings.Orientation);
  job_.Now = QDateTime::currentDateTime();
  MeasureSurface measure;
  ReportLayout::CalcPageCount(measure, job_);
  showPageCount();
  panels_[3]->setText(LangText(3));
  for (int i = 0; i < 8; ++i) cboZoom->addItem(i < 7 ? QStringLiteral("%1%").arg(kZooms[i]) : LangText(5), kZooms[i]);
  currentPage_ = 1;
  range_ = {1, job_.TotalPages};
  cboZoom->setCurrentIndex(kZoom100);
  ChooseZoom(kZoom100);
}

QString frmLvrptMain::PanelText(int panel) const { return panels_.value(panel - 1) ? panels_[panel - 1]->text() : QString(); }

void frmLvrptMain::showPageCount() { panels_[2]->setText(LangText(1) + QString::number(job_.TotalPages) + LangText(2)); }

void frmLvrptMain::showPageNumber() { panels_[3]->setText(LangText(6) + QString::number(currentPage_) + LangText(2)); }

int frmLvrptMain::zoomNumber() const { return kZooms[std::clamp(cboZoom->currentIndex(), 0, 7)]; }

double frmLvrptMain::Scale() const {
  const int z = zoomNumber();
  return z >= 1 ? z / 100.0 : place_.Width / job_.Paper.Width;
}

void frmLvrptMain::ChooseZoom(int index) {
  if (picMain->isVisible()) picMain->setFocus();
  if (index == lastZoomIndex_) return;
  lastZoomIndex_ = index;
  arrange(true);
  redraw();
}

void frmLvrptMain::arrange(bool reset) {
  PreviewGeometry::Arrange(place_, PicBack->width() * UiUnits::kTwipsPerPixel, PicBack->height() * UiUnits::kTwipsPerPixel,
                           job_.Paper, zoomNumber(), reset);
  placeWidgets();
}

void frmLvrptMain::placeWidgets() {
  const QScopedValueRollback<bool> busy(arranging_, true);
  const auto px = [](double twips) { return UiUnits::TwipsToPixels(twips); };
  picMain->setGeometry(px(place_.Left), px(place_.Top), px(place_.Width), px(place_.Height));
  ShpBak->setGeometry(px(place_.Left + 100), px(place_.Top + 100), px(place_.Width), px(place_.Height));
  const int thick = px(PreviewGeometry::kBar);
  for (const auto& [bar, p] : {std::pair{ftsbrVer, &place_.Vertical}, std::pair{ftsbrHor, &place_.Horizontal}}) {
    if (bar == ftsbrVer) bar->setGeometry(px(p->Left), px(p->Top), thick, px(p->Length));
    else bar->setGeometry(px(p->Left), px(p->Top), px(p->Length), thick);
    {
      const QSignalBlocker quiet(bar);
      bar->setSingleStep(std::max(p->SingleStep, 1));
      bar->setPageStep(std::max(p->PageStep, 1));
      bar->setValue(p->Value);
    }
    bar->setVisible(p->Visible);
  }
  CmdSBar->setGeometry(PicBack->width() - thick, PicBack->height() - thick, thick, thick);
  CmdSBar->setVisible(place_.Corner);
  ShpBak->lower();
}

void frmLvrptMain::redraw() {
  const QSize size(std::max(1, UiUnits::TwipsToPixels(place_.Width)), std::max(1, UiUnits::TwipsToPixels(place_.Height)));
  QPixmap page(size);
  page.fill(palette().color(QPalette::Base));
  {
    QPainter p(&page);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(1.0 / UiUnits::kTwipsPerPixel, 1.0 / UiUnits::kTwipsPerPixel);
    PainterSurface surface(&p, place_.Width, place_.Height, list_.Icons);
    surface.SetForeColor(0);
    ReportLayout::DrawPage(surface, job_, currentPage_, Scale());
  }
  picMain->setPixmap(page);
  ++redraws_;
}

qint32 frmLvrptMain::MovePage(int step) {
  currentPage_ += step;
  if (currentPage_ > job_.TotalPages) {
    currentPage_ = job_.TotalPages;
  } else if (currentPage_ < 1) {
    currentPage_ = 1;
  } else {
    showPageNumber();
    redraw();
  }
  return currentPage_;
}

bool frmLvrptMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PicBack && event->type() == QEvent::Resize && lastZoomIndex_ >= 0 && !arranging_ && !isMinimized()) {
    const double before = Scale();
    arrange(false);
    if (zoomNumber() < 1 && std::abs(Scale() - before) > 0.00001) redraw();
  }
  return QDialog::eventFilter(watched, event);
}

void frmLvrptMain::toolbarAction(void (frmLvrptMain::*action)()) {
  try {
    (this->*action)();
  } catch (const std::exception&) {
    SystemMessageBox::Show(LangText(4), QString(), SystemMessageBox::Icon::Exclamation);
  }
  QApplication::restoreOverrideCursor();
}

void frmLvrptMain::PrintReport() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("Common"));
  if (dialog.exec() != QDialog::Accepted) return;
  if (const QString e = PrintTo(printer); !e.isEmpty())
    SystemMessageBox::Show(LangText(9) + e, QString(), SystemMessageBox::Icon::Exclamation);
}

QString frmLvrptMain::PrintTo(QPrinter& printer) {
  // The report's own paper and orientation, whatever the print dialog chose.
  printer.setFullPage(true);
  printer.setPageSize(PageSizeOf(job_.Settings.PaperSize));
  printer.setPageOrientation(job_.Settings.Orientation ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setDocName(job_.Title);
  QPainter p;
  if (!p.begin(&printer)) {
    printer.abort();
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
  }
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(printer.resolution() / 1440.0, printer.resolution() / 1440.0);
  PainterSurface surface(&p, job_.Paper.Width, job_.Paper.Height, list_.Icons);
  for (qint32 i = 1; i <= range_.Count; ++i) {
    if (i > 1 && !printer.newPage()) {
      printer.abort();
      p.end();
      return QStringLiteral("page %1").arg(range_.Start + i - 1);
    }
    surface.SetForeColor(0);
    ReportLayout::DrawPage(surface, job_, range_.Start + i - 1, 1.0);
  }
  if (!p.end()) {
    printer.abort();
    return printer.outputFileName();
  }
  return QString();
}

void frmLvrptMain::ExportDialog() {
  const QStringList filter = QString::fromUtf8(kWorkbookFilter).split(QLatin1Char('|'));
  QFileDialog dialog(this, LangText(7));
  dialog.setObjectName(QStringLiteral("Common"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter.first());
  // A name typed without it gets ".xlsx".
  dialog.setDefaultSuffix(filter.last().mid(2));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  const QString e = WorkbookWriter::ExportListView(dialog.selectedFiles().first(), list_.List);
  QApplication::restoreOverrideCursor();
  if (!e.isEmpty()) SystemMessageBox::Show(LangText(10) + e, QString(), SystemMessageBox::Icon::Exclamation);
}

void frmLvrptMain::ShowConfig() {
  frmLvrptConfig config(job_.Settings, job_.TotalPages, [this](frmLvrptConfig& c) { return SaveSetting(c); }, this);
  config.exec();
}

bool frmLvrptMain::SaveSetting(frmLvrptConfig& config) {
  ReportJob next = job_;
  next.Settings = config.Settings();
  next.Paper = MeasurePaper(next.Settings.PaperSize, next.Settings.Orientation);
  MeasureSurface measure;
  if (ReportLayout::RowsFor(next, ReportLayout::RowHeight(measure, list_.List, 1)) < 1) {
    SystemMessageBox::Show(LangText(8), QString(), SystemMessageBox::Icon::Exclamation);
    return false;
  }
  if (const QString e = ::SaveSetting(reportName_, next.Settings); !e.isEmpty()) {
    SystemMessageBox::Show(e, QString());
    return false;
  }
  job_ = next;
  ReportLayout::CalcPageCount(measure, job_);
  showPageCount();
  range_ = config.Range();
  config.PageCountChanged(job_.TotalPages, range_);
  arrange(true);
  if (currentPage_ > job_.TotalPages) {
    currentPage_ = job_.TotalPages;
    showPageNumber();
  }
  redraw();
  return true;
}
