#include "frmLocalSet.h"

#include "DialogButtons.h"
#include "TranslateForm.h"
#include "UiUnits.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

namespace {

using UiUnits::TwipsToPixels;

// Twips of the window's frame and caption bar, which its height counts.
constexpr int kOuterHeight = 405;
constexpr int kFrameLeft = 120, kFrameTop = 60, kFrameWidth = 4200;
constexpr int kBoxLeft = 120, kBoxTop = 360;
constexpr int kButtonLeft = kFrameLeft + kFrameWidth + 120, kButtonWidth = 1275, kButtonHeight = 330;

QRect pixels(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

}  // namespace

frmLocalSet::frmLocalSet(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmLocalSet"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("本地设置"));
  fraPrp = new QGroupBox(this);
  fraPrp->setObjectName(QStringLiteral("fraPrp"));
  txtPrp0 = new QLineEdit(fraPrp);
  txtPrp0->setObjectName(QStringLiteral("txtPrp"));
  txtPrp0->setProperty("Index", 0);
  txtPrp1 = new QPlainTextEdit(fraPrp);
  txtPrp1->setObjectName(QStringLiteral("txtPrp"));
  txtPrp1->setProperty("Index", 1);
  txtPrp1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const DialogButtons closing = DialogButtons::OkCancel(this, nullptr);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  cmdOK->setGeometry(pixels(kButtonLeft, 150, kButtonWidth, kButtonHeight));
  cmdCancel->setGeometry(pixels(kButtonLeft, 570, kButtonWidth, kButtonHeight));
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    Canceled = false;
    mValue = txtPrp0->isVisibleTo(this) ? txtPrp0->text() : txtPrp1->toPlainText();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  TranslateForm(this);
  ShowLocalInfo(QString(), false, QString());
}

// Cancel, Esc and the close box.
void frmLocalSet::reject() {
  Canceled = true;
  QDialog::reject();
}

void frmLocalSet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The box takes the focus as the window opens, which would select the default: the
  // caret goes after its end instead.
  QTimer::singleShot(0, this, [this] {
    if (txtPrp0->isVisible()) {
      txtPrp0->deselect();
      txtPrp0->setCursorPosition(static_cast<int>(txtPrp0->text().size()));
    } else {
      txtPrp1->moveCursor(QTextCursor::End);
    }
  });
}

void frmLocalSet::ShowLocalInfo(const QString& ParameterName, bool IsMultiLine, const QString& DefaultValue) {
  fraPrp->setTitle(ParameterName);
  txtPrp0->setVisible(!IsMultiLine);
  txtPrp1->setVisible(IsMultiLine);
  const int boxHeight = IsMultiLine ? kMultiLineHeight : kLineHeight;
  const int frameHeight = FrameHeight(boxHeight);
  fraPrp->setGeometry(pixels(kFrameLeft, kFrameTop, kFrameWidth, frameHeight));
  const QRect box = pixels(kBoxLeft, kBoxTop, kFrameWidth - 2 * kBoxLeft, boxHeight);
  if (IsMultiLine) {
    txtPrp1->setGeometry(box);
    txtPrp1->setPlainText(DefaultValue);
    txtPrp1->moveCursor(QTextCursor::End);
    txtPrp1->setFocus();
  } else {
    txtPrp0->setGeometry(box);
    txtPrp0->setText(DefaultValue);
    txtPrp0->setCursorPosition(static_cast<int>(txtPrp0->text().size()));
    txtPrp0->setFocus();
  }
  const int clientHeight = std::max(WindowHeight(frameHeight) - kOuterHeight, 570 + kButtonHeight + 120);
  setFixedSize(TwipsToPixels(kButtonLeft + kButtonWidth + 120), TwipsToPixels(clientHeight));
}
