#include "frmLvrptConfig.h"

#include "RichTextDocument.h"
#include "SystemMessageBox.h"
#include "TranslateForm.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

VELTRIM_LANG_SECTION("frmLvrptConfig")

namespace {

template <class W>
W* Named(W* w, const char* name, int index = -1) {
  w->setObjectName(QLatin1String(name));
  if (index >= 0) w->setProperty("Index", index);
  return w;
}

// A sheet of paper with a letter on it, upright or on its side.
QPixmap OrientationPicture(bool landscape) {
  QPixmap pm(48, 48);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF sheet = landscape ? QRectF(3.5, 11.5, 41, 29) : QRectF(10.5, 3.5, 27, 41);
  p.setPen(QPen(QColor(64, 64, 64), 1));
  p.setBrush(Qt::white);
  p.drawRect(sheet);
  p.setPen(QPen(QColor(150, 150, 150), 1));
  for (double y = sheet.top() + 6; y < sheet.bottom() - 3; y += 4) p.drawLine(QPointF(sheet.left() + 4, y), QPointF(sheet.right() - 4, y));
  QFont f = p.font();
  f.setPixelSize(20);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0, 0, 160));
  p.drawText(sheet, Qt::AlignCenter, QStringLiteral("A"));
  return pm;
}

// The part's box: a rich-text box of a few lines.
QTextEdit* PartBox(QWidget* parent, const char* name, int index) {
  auto* box = Named(new QTextEdit(parent), name, index);
  box->setAcceptRichText(false);
  box->setTabChangesFocus(true);
  box->setMinimumSize(150, 70);
  return box;
}

}  // namespace

frmLvrptConfig::frmLvrptConfig(const ReportSettings& settings, qint32 totalPage, std::function<bool(frmLvrptConfig&)> apply,
                               QWidget* parent)
    : QDialog(parent), settings_(settings), totalPage_(totalPage), range_{1, totalPage}, apply_(std::move(apply)) {
  setObjectName(QStringLiteral("frmLvrptConfig"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("报表设定"));
  auto* top = new QVBoxLayout(this);
  SSTab1 = Named(new QTabWidget(this), "SSTab1");
  top->addWidget(SSTab1, 1);

  // Paper, orientation and the pages to print.
  auto* print = new QWidget;
  auto* printGrid = new QGridLayout(print);
  auto* frame1 = Named(new QGroupBox(QStringLiteral("纸张"), print), "Frame1");
  auto* paper = new QHBoxLayout(frame1);
  auto* label1 = Named(new QLabel(QStringLiteral("纸张大小"), frame1), "Label1");
  cboPaperSize = Named(new QComboBox(frame1), "cboPaperSize");
  cboPaperSize->addItems({QStringLiteral("A5"), QStringLiteral("A4"), QStringLiteral("A3")});
  label1->setBuddy(cboPaperSize);
  paper->addWidget(label1);
  paper->addWidget(cboPaperSize, 1);
  printGrid->addWidget(frame1, 0, 0, 1, 2);
  auto* frame2 = Named(new QGroupBox(QStringLiteral("打印方向"), print), "Frame2");
  auto* orientation = new QGridLayout(frame2);
  for (int i = 0; i < 2; ++i) {
    optOrientation[i] = Named(new QRadioButton(i == 0 ? QStringLiteral("  纵向") : QStringLiteral("  横向"), frame2),
                              "optOrientation", i);
    orientation->addWidget(optOrientation[i], i, 0);
    Image1[i] = Named(new QLabel(frame2), "Image1", i);
    Image1[i]->setPixmap(OrientationPicture(i == 1));
    Image1[i]->setFixedSize(48, 48);
    orientation->addWidget(Image1[i], 0, 1, 2, 1, Qt::AlignCenter);
  }
  printGrid->addWidget(frame2, 1, 0);
  auto* frame3 = Named(new QGroupBox(QStringLiteral("打印范围"), print), "Frame3");
  auto* area = new QGridLayout(frame3);
  optArea[0] = Named(new QRadioButton(QStringLiteral("所有页"), frame3), "optArea", 0);
  optArea[1] = Named(new QRadioButton(QStringLiteral("输入页码："), frame3), "optArea", 1);
  txtArea = Named(new QLineEdit(frame3), "txtArea", 0);
  auto* label3 = Named(new QLabel(QStringLiteral("请输入要打印页码号或范围（例如：3或2-5）"), frame3), "Label3");
  label3->setWordWrap(true);
  area->addWidget(optArea[0], 0, 0, 1, 2);
  area->addWidget(optArea[1], 1, 0);
  area->addWidget(txtArea, 1, 1);
  area->addWidget(label3, 2, 0, 1, 2);
  printGrid->addWidget(frame3, 1, 1);
  printGrid->setRowStretch(2, 1);
  SSTab1->addTab(print, QStringLiteral("打印设置"));

  // Margins and the table's look.
  auto* page = new QWidget;
  auto* pageGrid = new QGridLayout(page);
  auto* frame5 = Named(new QGroupBox(QStringLiteral("页边距（单位：TWIP）"), page), "Frame5");
  auto* margins = new QGridLayout(frame5);
  const char* marginCaptions[] = {"上边距：", "下边距：", "左边距：", "右边距："};
  for (int i = 0; i < 4; ++i) {
    auto* label = Named(new QLabel(QString::fromUtf8(marginCaptions[i]), frame5), "lblPageSpace", i);
    txtPageSpace[i] = Named(new QLineEdit(frame5), "txtPageSpace", i);
    txtPageSpace[i]->installEventFilter(this);
    label->setBuddy(txtPageSpace[i]);
    margins->addWidget(label, i / 2, (i % 2) * 2);
    margins->addWidget(txtPageSpace[i], i / 2, (i % 2) * 2 + 1);
  }
  pageGrid->addWidget(frame5, 0, 0);
  auto* frame4 = Named(new QGroupBox(QStringLiteral("外观"), page), "Frame4");
  auto* face = new QGridLayout(frame4);
  const char* faceCaptions[] = {"显示网格线", "居中", "打印图标", "定制标题"};
  for (int i = 0; i < 4; ++i) {
    chkFace[i] = Named(new QCheckBox(QString::fromUtf8(faceCaptions[i]), frame4), "chkFace", i);
    face->addWidget(chkFace[i], i / 2, i % 2);
  }
  pageGrid->addWidget(frame4, 1, 0);
  pageGrid->setRowStretch(2, 1);
  SSTab1->addTab(page, QStringLiteral("页面设置"));

  // The header and footer parts and their codes.
  auto* parts = new QWidget;
  auto* partsTop = new QVBoxLayout(parts);
  const char* sides[] = {"左", "中", "右"};
  for (int f = 0; f < 2; ++f) {
    auto* frame6 = Named(new QGroupBox(f == 0 ? QStringLiteral("页眉") : QStringLiteral("页脚"), parts), "Frame6", f);
    auto* grid = new QGridLayout(frame6);
    for (int i = 0; i < 3; ++i) {
      grid->addWidget(Named(new QLabel(QString::fromUtf8(sides[i]), frame6), "Label4", f * 3 + i), 0, i, Qt::AlignHCenter);
      QTextEdit*& box = f == 0 ? txtHead[i] : txtFoot[i];
      box = PartBox(frame6, f == 0 ? "txtHead" : "txtFoot", i);
      box->installEventFilter(this);
      grid->addWidget(box, 1, i);
    }
    partsTop->addWidget(frame6, 1);
  }
  auto* codes = new QHBoxLayout;
  cmdDate = Named(new QPushButton(QStringLiteral("日期"), parts), "cmdDate");
  cmdTime = Named(new QPushButton(QStringLiteral("时间"), parts), "cmdTime");
  cmdCrtPage = Named(new QPushButton(QStringLiteral("页码"), parts), "cmdCrtPage");
  cmdTotalPage = Named(new QPushButton(QStringLiteral("总页数"), parts), "cmdTotalPage");
  Command1 = Named(new QPushButton(QStringLiteral("标题"), parts), "Command1");
  cmdFont = Named(new QPushButton(QStringLiteral("字体..."), parts), "cmdFont");
  for (QPushButton* b : {cmdDate, cmdTime, cmdCrtPage, cmdTotalPage, Command1, cmdFont}) {
    b->setAutoDefault(false);
    // The box keeps its selection and focus while a code goes in.
    b->setFocusPolicy(Qt::NoFocus);
    codes->addWidget(b);
  }
  codes->addStretch(1);
  partsTop->addLayout(codes);
  SSTab1->addTab(parts, QStringLiteral("页眉页脚"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdOK = Named(new QPushButton(QStringLiteral("确定"), this), "cmdOK");
  cmdCancel = Named(new QPushButton(QStringLiteral("取消"), this), "cmdCancel");
  cmdApply = Named(new QPushButton(QStringLiteral("应用"), this), "cmdApply");
  cmdOK->setDefault(true);
  cmdCancel->setAutoDefault(false);
  cmdApply->setAutoDefault(false);
  for (QPushButton* b : {cmdOK, cmdCancel, cmdApply}) buttons->addWidget(b);
  top->addLayout(buttons);

  connect(cmdApply, &QPushButton::clicked, this, &frmLvrptConfig::cmdApply_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmLvrptConfig::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  for (int i = 0; i < 2; ++i) connect(optOrientation[i], &QRadioButton::toggled, this, &frmLvrptConfig::showOrientation);
  for (const auto& [button, code] : {std::pair{cmdDate, "%d"}, std::pair{cmdTime, "%t"}, std::pair{cmdCrtPage, "%p"},
                                     std::pair{cmdTotalPage, "%P"}, std::pair{Command1, "%c"}})
    connect(button, &QPushButton::clicked, this, [this, c = QString::fromLatin1(code)] { InsertCode(c); });
  connect(cmdFont, &QPushButton::clicked, this, &frmLvrptConfig::cmdFont_Click);
  txtArea->installEventFilter(this);
  connect(txtArea, &QLineEdit::textEdited, this, [this](const QString& text) {
    int caret = -1;
    const QString held = PageRangeRules::LimitText(text, totalPage_, &caret);
    if (held == text) return;
    txtArea->setText(held);
    if (caret >= 0) txtArea->setCursorPosition(caret);
  });
  for (int i = 0; i < 4; ++i)
    connect(txtPageSpace[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
      // No margin beyond the paper, so a long digit string stays a number.
      if (PageRangeRules::LeadingNumber(text) > marginLimit(i)) txtPageSpace[i]->setText(QString::number(marginLimit(i)));
    });

  TranslateForm(this);

  // The fields as the preview handed them in.
  for (int i = 0; i < 3; ++i) {
    RichTextDocument::Load(*txtHead[i], settings_.HeaderPart[i]);
    RichTextDocument::Load(*txtFoot[i], settings_.FooterPart[i]);
  }
  cboPaperSize->setCurrentIndex(std::clamp(settings_.PaperSize, 0, 2));
  optOrientation[settings_.Orientation != 0 ? 1 : 0]->setChecked(true);
  showOrientation();
  optArea[0]->setChecked(true);
  chkFace[0]->setChecked(settings_.GridLines);
  chkFace[1]->setChecked(settings_.IsCenter);
  chkFace[2]->setChecked(settings_.PrintIcon);
  chkFace[3]->setChecked(settings_.CustomTitle);
  txtPageSpace[0]->setText(QString::number(settings_.TopMargin));
  txtPageSpace[1]->setText(QString::number(settings_.BottomMargin));
  txtPageSpace[2]->setText(QString::number(settings_.LeftMargin));
  txtPageSpace[3]->setText(QString::number(settings_.RightMargin));
}

void frmLvrptConfig::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  SSTab1->setCurrentIndex(0);
}

void frmLvrptConfig::showOrientation() {
  const bool landscape = optOrientation[1]->isChecked();
  Image1[0]->setVisible(!landscape);
  Image1[1]->setVisible(landscape);
}

qint32 frmLvrptConfig::marginLimit(int box) const {
  const PaperTwips paper = MeasurePaper(cboPaperSize->currentIndex(), optOrientation[1]->isChecked() ? 1 : 0);
  return static_cast<qint32>(std::floor(box < 2 ? paper.Height : paper.Width));
}

bool frmLvrptConfig::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool typed = !key->text().isEmpty() && (key->text()[0].isPrint() || key->key() == Qt::Key_Backspace);
    if (watched == txtArea && typed && !PageRangeRules::RangeKey(key->key(), key->text())) return true;
    for (QLineEdit* margin : txtPageSpace)
      if (watched == margin && typed && !PageRangeRules::MarginKey(key->key(), key->text())) return true;
  } else if (event->type() == QEvent::FocusIn) {
    for (int i = 0; i < 3; ++i)
      if (watched == txtHead[i] || watched == txtFoot[i]) current_ = static_cast<QTextEdit*>(watched);
  }
  return QDialog::eventFilter(watched, event);
}

// LangText numbers: 1, 2
bool frmLvrptConfig::takeControls() {
  const PageRange range = PageRangeRules::Parse(txtArea->text(), optArea[0]->isChecked(), totalPage_);
  if (range.Refused != PageRange::kNone) {
    SystemMessageBox::Show(LangText(range.Refused == PageRange::kStartBelowOne ? 1 : 2), QString(),
                           SystemMessageBox::Icon::Exclamation);
    txtArea->setFocus();
    return false;
  }
  ReportSettings s = settings_;
  s.PaperSize = cboPaperSize->currentIndex();
  s.Orientation = optOrientation[0]->isChecked() ? 0 : 1;
  s.GridLines = chkFace[0]->checkState() != Qt::Unchecked;
  s.IsCenter = chkFace[1]->checkState() != Qt::Unchecked;
  s.PrintIcon = chkFace[2]->checkState() != Qt::Unchecked;
  s.CustomTitle = chkFace[3]->checkState() != Qt::Unchecked;
  const auto margin = [this](int i) {
    const double v = PageRangeRules::LeadingNumber(txtPageSpace[i]->text());
    return static_cast<qint32>(std::nearbyint(std::clamp(v, 0.0, double(marginLimit(i)))));
  };
  s.LeftMargin = margin(2);
  s.RightMargin = margin(3);
  s.TopMargin = margin(0);
  s.BottomMargin = margin(1);
  for (int i = 0; i < 3; ++i) {
    s.HeaderPart[i] = RichTextDocument::Save(*txtHead[i]);
    s.FooterPart[i] = RichTextDocument::Save(*txtFoot[i]);
  }
  settings_ = s;
  range_ = range;
  return true;
}

void frmLvrptConfig::PageCountChanged(qint32 totalPage, PageRange& range) {
  totalPage_ = totalPage;
  if (!PageRangeRules::ClampTo(range, totalPage)) return;
  range_ = range;
  const QString shown = range.Count == 1 ? QString::number(range.Start)
                                         : QStringLiteral("%1-%2").arg(range.Start).arg(range.Start + range.Count - 1);
  if (optArea[1]->isChecked()) txtArea->setText(shown);
  SystemMessageBox::Show(LangText(3) + shown, QString(), SystemMessageBox::Icon::Information);
}

bool frmLvrptConfig::cmdApply_Click() { return takeControls() && (!apply_ || apply_(*this)); }

void frmLvrptConfig::cmdOK_Click() {
  if (cmdApply_Click()) accept();
}

void frmLvrptConfig::InsertCode(const QString& code) {
  if (!current_) return;
  current_->textCursor().insertText(code);
  current_->setFocus();
}

void frmLvrptConfig::cmdFont_Click() {
  if (!current_) return;
  QTextEdit* box = current_;
  QTextCursor cursor = box->textCursor();
  const QTextCharFormat now = cursor.charFormat();
  QFont initial = now.font();
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, this, QString(), QFontDialog::DontUseNativeDialog);
  if (!ok) return;
  const QColor color = QColorDialog::getColor(now.foreground().color(), this, QString(), QColorDialog::DontUseNativeDialog);
  if (!color.isValid()) return;
  QTextCharFormat f;
  f.setFontFamilies({font.family()});
  f.setFontPointSize(font.pointSizeF());
  f.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
  f.setFontItalic(font.italic());
  f.setFontUnderline(font.underline());
  f.setForeground(color);
  cursor.mergeCharFormat(f);
  box->mergeCurrentCharFormat(f);
  box->setFocus();
}
