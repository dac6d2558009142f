#include "DRT.h"

#include "MiroletErrors.h"
#include "PageSetupDialog.h"
#include "RaisedError.h"
#include "ReportFont.h"
#include "SystemMessageBox.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <cmath>
#include <optional>

namespace Mirolet {

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kEngineMargin = 1440;  // the report engine's margins: one inch
constexpr double kLineWidth = 15;       // one pixel of the designer's screen
constexpr double kFit = 1e-6;           // rounding slack when rows fill a page exactly

// A font sized in twips, for a painter that draws in twips.
QFont TwipsFont(int pixelSize, bool bold) {
  QFont f(ReportFontFamily());
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

// The left edge of a line of `width` set in `box` by `align`.
double AlignedLeft(const QRectF& box, Qt::Alignment align, double width) {
  if (align & Qt::AlignHCenter) return box.left() + (box.width() - width) / 2;
  if (align & Qt::AlignRight) return box.right() - width;
  return box.left();
}

// The baseline of a line set in `box`: at the top, the bottom or the middle.
double Baseline(const QRectF& box, Qt::Alignment align, const QFontMetricsF& fm) {
  if (align & Qt::AlignTop) return box.top() + fm.ascent();
  if (align & Qt::AlignBottom) return box.bottom() - fm.descent();
  return box.top() + (box.height() - fm.height()) / 2 + fm.ascent();
}

// Spaced captions ("共      页  第      页") leave gaps for numbers drawn over them,
// which line up only where a space is half a Chinese character wide, as in the fonts
// the design was drawn with: such a caption is set with spaces of that width.
void DrawSpacedCaption(QPainter& p, const QFontMetricsF& fm, const QRectF& box, Qt::Alignment align,
                       const QString& text) {
  const double space = p.font().pixelSize() / 2.0;
  const QStringList runs = text.split(QLatin1Char(' '));
  double width = space * (runs.size() - 1);
  for (const QString& run : runs) width += fm.horizontalAdvance(run);
  double x = AlignedLeft(box, align, width);
  const double y = Baseline(box, align, fm);
  for (const QString& run : runs) {
    const double advance = fm.horizontalAdvance(run);
    if (!run.isEmpty()) p.drawText(QPointF(x, y), run);
    x += advance + space;
  }
}

const QFont& FaceFont(RptControl::Face face) {
  static const QFont fonts[] = {TwipsFont(180, false), TwipsFont(180, true), TwipsFont(320, true)};  // 9, 9, 16 pt
  return fonts[static_cast<int>(face)];
}

const QFontMetricsF& FaceMetrics(RptControl::Face face) {
  static const QFontMetricsF metrics[] = {QFontMetricsF(FaceFont(RptControl::Face::Text)),
                                          QFontMetricsF(FaceFont(RptControl::Face::Bold)),
                                          QFontMetricsF(FaceFont(RptControl::Face::Title))};
  return metrics[static_cast<int>(face)];
}

RptControl Label(const QString& name, double top, double height, RptControl::Face face = RptControl::Face::Text,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  RptControl c;
  c.Name = name;
  c.Top = top;
  c.Height = height;
  c.Font = face;
  c.Alignment = align;
  return c;
}

RptControl Of(RptControl::Kind kind, RptControl c) {
  c.Type = kind;
  return c;
}

RptControl Line(const QString& name, double top) {
  RptControl c;
  c.Name = name;
  c.Type = RptControl::Kind::Line;
  c.Top = top;
  return c;
}

// The preview's page set-up button opens the system's dialog, which refuses printers
// outside the print system (PDF): it opens ours instead.
void UseOwnPageSetup(QPrintPreviewDialog& preview, QPrinter& printer) {
  auto* pages = preview.findChild<QPrintPreviewWidget*>();
  for (QAction* action : preview.findChildren<QAction*>()) {
    if (action->text() != QPrintPreviewDialog::tr("Page setup") || !pages) continue;
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, &preview, [&preview, &printer, pages] {
      PageSetupDialog cdg(&printer, &preview);
      if (cdg.exec() == QDialog::Accepted) pages->updatePreview();
    });
  }
}

RaisedError PrinterError() {
  return RaisedError(kErrPrinter, LibrarySource(), QStringLiteral("打印机错误"));
}

}  // namespace

double DRT::TextWidth(RptControl::Face face, const QString& text) {
  return FaceMetrics(face).horizontalAdvance(text);
}

DRT::DRT() : printer_(QPrinter::HighResolution) {
  // The design as the designer left it; the layout moves and binds what it needs.
  secHead.Name = QStringLiteral("secHead");
  secPageHead.Name = QStringLiteral("secPageHead");
  secPageHead.Height = 1500;
  {
    RptControl band = Label(QStringLiteral("lblbackPageHead"), 1130, 270);
    band.BackColor = QColor(0xE4, 0xE4, 0xE4);
    secPageHead.Controls.push_back(band);
  }
  secPageHead.Controls.push_back(Line(QStringLiteral("linGroupH1"), 1130));
  secPageHead.Controls.push_back(Line(QStringLiteral("linGroupH2"), 1400));
  for (int k = 1; k <= 30; ++k)
    secPageHead.Controls.push_back(Label(QStringLiteral("Label%1").arg(k), 1200, 200, RptControl::Face::Bold));
  secPageHead.Controls.push_back(
      Label(QStringLiteral("lblRptCaption"), 0, 500, RptControl::Face::Title, Qt::AlignCenter));
  secPageHead.Controls.push_back(
      Label(QStringLiteral("lblDateLabel"), 800, 250, RptControl::Face::Text, Qt::AlignRight | Qt::AlignVCenter));
  secPageHead.Controls.push_back(Label(QStringLiteral("lblDate"), 800, 250));

  secItem.Name = QStringLiteral("secItem");
  secItem.Height = 250;
  for (int k = 1; k <= 30; ++k)
    secItem.Controls.push_back(Of(RptControl::Kind::TextBox, Label(QStringLiteral("Text%1").arg(k), 50, 200)));
  secItem.Controls.push_back(Line(QStringLiteral("linItemH1"), 250));

  secPageFoot.Name = QStringLiteral("secPageFoot");
  secPageFoot.Height = 300;
  secPageFoot.Controls.push_back(Label(QStringLiteral("lblPageNoLabel"), 0, 250));
  secPageFoot.Controls.push_back(
      Of(RptControl::Kind::PageCount, Label(QStringLiteral("lblPageNo1"), 0, 250, RptControl::Face::Text, Qt::AlignCenter)));
  secPageFoot.Controls.push_back(
      Of(RptControl::Kind::PageNumber, Label(QStringLiteral("lblPageNo2"), 0, 250, RptControl::Face::Text, Qt::AlignCenter)));

  secFoot.Name = QStringLiteral("secFoot");
  secFoot.Height = 400;
  secFoot.Controls.push_back(Label(QStringLiteral("lblRcnt"), 50, 250));
  secFoot.Controls.push_back(Of(RptControl::Kind::RecordCount, Label(QStringLiteral("funRcnt"), 50, 250)));
  secFoot.Controls.push_back(Line(QStringLiteral("linFoot"), 350));

  const double m = kEngineMargin / kTwipsPerPoint;
  printer_.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Point);
}

DRT::~DRT() = default;

double DRT::LeftMargin() const { return printer_.pageLayout().margins(QPageLayout::Point).left() * kTwipsPerPoint; }

void DRT::SetLeftMargin(double twips) {
  QMarginsF m = printer_.pageLayout().margins(QPageLayout::Point);
  m.setLeft(twips / kTwipsPerPoint);
  printer_.setPageMargins(m, QPageLayout::Point);
}

QSizeF DRT::PageArea(const QPrinter& printer) {
  return printer.pageLayout().paintRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

bool DRT::TooWide() const { return ReportWidth > PageArea(printer_).width() + kFit; }

std::vector<DRT::PagePlan> DRT::Paginate(double pageHeight, int rows) const {
  const double reportHead = secHead.GrownHeight(), head = secPageHead.GrownHeight(),
               item = std::max(1.0, secItem.GrownHeight()), bottom = pageHeight - secPageFoot.GrownHeight(),
               foot = secFoot.GrownHeight();
  std::vector<PagePlan> plan;
  int row = 0;
  do {
    PagePlan page{row, 0, false};
    double y = (plan.empty() ? reportHead : 0) + head;
    // A page holds at least one record, however short, so that every record prints.
    while (row < rows && (y + item <= bottom + kFit || page.RowCount == 0)) {
      ++row;
      ++page.RowCount;
      y += item;
    }
    page.ReportFooter = row == rows && (y + foot <= bottom + kFit || page.RowCount == 0);
    plan.push_back(page);
  } while (!plan.back().ReportFooter);
  return plan;
}

void DRT::Render(QPrinter* printer) const {
  const QAbstractItemModel* model = DataSource.data();
  if (!model)
    throw RaisedError(kErrRecordsetChanged, LibrarySource(),
                      QStringLiteral("记录集已发生改变，请重新更新记录集到报表中"));
  const QSizeF area = PageArea(*printer);
  const std::vector<PagePlan> plan = Paginate(area.height(), model->rowCount());
  QPainter p;
  if (!p.begin(printer)) throw PrinterError();
  p.scale(printer->resolution() / 1440.0, printer->resolution() / 1440.0);
  const int pages = static_cast<int>(plan.size());
  for (int n = 1; n <= pages; ++n) {
    const PagePlan& page = plan[n - 1];
    if (n > 1 && !printer->newPage()) throw PrinterError();
    PageContext at{model, page.FirstRow, n, pages};
    double y = 0;
    if (n == 1) {
      DrawSection(p, secHead, y, at);
      y += secHead.GrownHeight();
    }
    DrawSection(p, secPageHead, y, at);
    y += secPageHead.GrownHeight();
    for (int r = page.FirstRow; r < page.FirstRow + page.RowCount; ++r) {
      at.Row = r;
      DrawSection(p, secItem, y, at);
      y += secItem.GrownHeight();
    }
    if (page.ReportFooter) DrawSection(p, secFoot, y, at);
    DrawSection(p, secPageFoot, area.height() - secPageFoot.GrownHeight(), at);
  }
  if (!p.end()) throw PrinterError();
}

void DRT::DrawSection(QPainter& p, const RptSection& section, double top, const PageContext& at) const {
  for (const RptControl& c : section.Controls) {
    if (!c.Visible) continue;
    if (c.Type == RptControl::Kind::Line) {
      p.setPen(QPen(Qt::black, kLineWidth, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(c.Left, top + c.Top), QPointF(c.Left + c.Width, top + c.Top + c.Height));
      continue;
    }
    const QRectF box(c.Left, top + c.Top, c.Width, c.Height);
    if (c.BackColor.isValid()) p.fillRect(box, c.BackColor);
    QString text;
    Qt::Alignment align = c.Alignment;
    switch (c.Type) {
      case RptControl::Kind::Label: text = c.Caption; break;
      case RptControl::Kind::TextBox: {
        const QModelIndex index = at.Model->index(at.Row, c.DataField);
        text = at.Model->data(index, Qt::DisplayRole).toString();
        const QVariant a = at.Model->data(index, Qt::TextAlignmentRole);
        if (a.isValid())
          align = (Qt::Alignment(a.toInt()) & Qt::AlignHorizontal_Mask) | (c.Alignment & Qt::AlignVertical_Mask);
        break;
      }
      case RptControl::Kind::PageCount: text = QString::number(at.Pages); break;
      case RptControl::Kind::PageNumber: text = QString::number(at.Page); break;
      case RptControl::Kind::RecordCount: text = QString::number(at.Model->rowCount()); break;
      case RptControl::Kind::Line: break;
    }
    if (text.trimmed().isEmpty()) continue;
    if (p.font() != FaceFont(c.Font)) p.setFont(FaceFont(c.Font));
    p.setPen(Qt::black);
    const QFontMetricsF& fm = FaceMetrics(c.Font);
    if (c.Type == RptControl::Kind::Label && text.contains(QLatin1Char(' '))) {
      DrawSpacedCaption(p, fm, box, align, text);
      continue;
    }
    double width = fm.horizontalAdvance(text);
    // A box does not grow: what does not fit is cut with an ellipsis.
    if (!c.CanGrow && width > c.Width) {
      text = fm.elidedText(text, Qt::ElideRight, c.Width);
      width = fm.horizontalAdvance(text);
    }
    p.drawText(QPointF(AlignedLeft(box, align, width), Baseline(box, align, fm)), text);
  }
}

void DRT::Show(QWidget* parent) {
  if (TooWide()) {
    DataReport_Error(kErrReportTooWide, parent);
    return;
  }
  QPrintPreviewDialog preview(&printer_, parent);
  preview.setObjectName(QStringLiteral("DRT"));
  preview.setWindowTitle(Caption);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    preview.resize(screen->availableSize() * 0.8);

  UseOwnPageSetup(preview, printer_);

  std::optional<RaisedError> failure;
  bool changed = false;
  auto close = [&preview] { QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection); };
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* printer) {
    // Pages for the preview are drawn through a picture engine; anything else is
    // printing from the open preview, whose failure is told and leaves it open.
    const bool previewing = printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture;
    std::optional<RaisedError> error;
    // Thousands of records take seconds to draw.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      Render(printer);
    } catch (const RaisedError& e) {
      error = e;
    } catch (const std::exception& e) {
      error = RaisedError(kErrInvalidArgument, LibrarySource(), QString::fromLocal8Bit(e.what()));
    } catch (...) {
      error = RaisedError(kErrInvalidArgument, LibrarySource(), QStringLiteral("Unexpected error"));
    }
    QGuiApplication::restoreOverrideCursor();
    if (!error) return;
    if (previewing) {
      if (!failure) failure = error;
      close();
    } else {
      SystemMessageBox::Show(error->Description, LibrarySource(), SystemMessageBox::Icon::Exclamation);
    }
  });
  // Records added, removed or reordered under the open preview would print other
  // pages than those shown.
  std::vector<QMetaObject::Connection> watch;
  if (QAbstractItemModel* model = DataSource.data()) {
    auto changedRecords = [&] {
      changed = true;
      close();
    };
    watch.push_back(connect(model, &QAbstractItemModel::modelReset, this, changedRecords));
    watch.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, changedRecords));
    watch.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, changedRecords));
    watch.push_back(connect(model, &QAbstractItemModel::columnsInserted, this, changedRecords));
    watch.push_back(connect(model, &QAbstractItemModel::columnsRemoved, this, changedRecords));
    watch.push_back(connect(model, &QAbstractItemModel::layoutChanged, this, changedRecords));
    watch.push_back(connect(model, &QObject::destroyed, this, changedRecords));
  }
  preview.exec();
  for (const auto& c : watch) disconnect(c);
  if (failure) throw *failure;
  if (changed) DataReport_Error(kErrRecordsetChanged, parent);
}

void DRT::DataReport_Error(int number, QWidget* parent) {
  if (number == kErrReportTooWide) {
    if (SystemMessageBox::Show(QStringLiteral("报表太宽，是否将打印纸宽度调宽"), QStringLiteral("系统提示"),
                               SystemMessageBox::Icon::Question,
                               SystemMessageBox::Buttons::OkCancel) == SystemMessageBox::kOk) {
      PageSetupDialog cdg(&printer_, parent);
      cdg.exec();
    }
  } else if (number == kErrRecordsetChanged) {
    SystemMessageBox::Show(QStringLiteral("记录集已发生改变，请重新更新记录集到报表中"), LibrarySource(),
                           SystemMessageBox::Icon::Information);
  }
}

}  // namespace Mirolet
