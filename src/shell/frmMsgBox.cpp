#include "frmMsgBox.h"

#include "DialogHooks.h"
#include "TranslateForm.h"
#include "UiUnits.h"
#include "modlanguage.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

QRect pixels(const QRect& twips) {
  using UiUnits::TwipsToPixels;
  return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
          TwipsToPixels(twips.height())};
}

}  // namespace

frmMsgBox::frmMsgBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMsgBox"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  lblPrompt = new QLabel(this);
  lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
  lblPrompt->setTextFormat(Qt::PlainText);
  lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblTest = new QLabel(this);
  lblTest->setObjectName(QStringLiteral("lblTest"));
  lblTest->setTextFormat(Qt::PlainText);
  lblTest->hide();
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/MsgBox_32.png")));
  Image1->setGeometry(pixels(QRect(240, 240, 480, 480)));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    result_ = 1;
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    result_ = 2;
    reject();
  });
  TranslateForm(this);
}

QStringList frmMsgBox::PromptLines(const QString& Prompt) {
  if (Prompt.isEmpty()) return {};
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return Prompt.split(breaks);
}

MsgBoxLayout frmMsgBox::LayoutMessage(const QString& Prompt, int Buttons,
                                      const std::function<int(const QString&)>& lineWidth) {
  const QStringList lines = PromptLines(Prompt);
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, lineWidth(line));
  MsgBoxLayout l;
  const int promptHeight = (static_cast<int>(lines.size()) + 1) * 180;
  l.Prompt = QRect(840, promptHeight == 180 ? 300 : 200, widest, promptHeight);
  l.Height = std::max(promptHeight + 1275, 1695);
  l.Width = std::max(widest + 1140, 2880);
  const int top = l.Height - 885;
  if (Buttons % 16 == 0) {
    l.OK = QRect(l.Width / 2 - 580, top, kButtonWidth, kButtonHeight);
    l.Cancel = QRect(-2000, top, kButtonWidth, kButtonHeight);
    l.CancelShown = false;
  } else {
    l.OK = QRect(l.Width / 2 - 1260, top, kButtonWidth, kButtonHeight);
    l.Cancel = QRect(l.Width / 2, top, kButtonWidth, kButtonHeight);
    l.CancelShown = true;
  }
  return l;
}

void frmMsgBox::Apply(const MsgBoxLayout& layout) {
  lblPrompt->setGeometry(pixels(layout.Prompt));
  // Lines are measured in the label's font; the label grows by a line's height where
  // the font is taller than the layout's line, so no line is cut off.
  const int lineHeight = QFontMetrics(lblPrompt->font()).height();
  const int lines = std::max<int>(1, static_cast<int>(PromptLines(lblPrompt->text()).size()));
  if (lblPrompt->height() < lines * lineHeight) lblPrompt->resize(lblPrompt->width(), lines * lineHeight);
  const int extra = std::max(0, lblPrompt->geometry().bottom() - pixels(layout.Prompt).bottom());
  setFixedSize(UiUnits::TwipsToPixels(layout.Width), UiUnits::TwipsToPixels(layout.Height) + extra);
  cmdOK->setGeometry(pixels(layout.OK).translated(0, extra));
  cmdCancel->setGeometry(pixels(layout.Cancel).translated(0, extra));
  cmdCancel->setVisible(true);  // off to the left for OK alone: Esc still answers it
}

int frmMsgBox::ShowMsgbox(const QString& Prompt, int Buttons, const QString& Title) {
  result_ = 2;
  try {
    const QFontMetrics metrics(lblTest->font());
    // The label breaks lines at line feeds only.
    lblPrompt->setText(PromptLines(Prompt).join(QLatin1Char('\n')));
    const MsgBoxLayout layout = LayoutMessage(Prompt, Buttons, [&](const QString& line) {
      lblTest->setText(line);
      return UiUnits::PixelsToTwips(metrics.horizontalAdvance(line));
    });
    Apply(layout);
    setWindowTitle(Title.isEmpty() ? AppTitle() : Title);
    cmdOK->setFocus();
  } catch (...) {
    // A failing step never stops the caller: the box still asks.
  }
  exec();
  return result_;
}
