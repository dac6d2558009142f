#include "frmInputBox.h"

#include "DialogButtons.h"
#include "DialogHooks.h"
#include "TranslateForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmInputBox::frmInputBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInputBox"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);
  lblPrompt = new QLabel(this);
  lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
  lblPrompt->setTextFormat(Qt::PlainText);
  lblPrompt->setWordWrap(true);
  lblPrompt->setMinimumWidth(320);
  top->addWidget(lblPrompt);
  txtValue = new QLineEdit(this);
  txtValue->setObjectName(QStringLiteral("txtValue"));
  txtValue->setMaxLength(kMaxLength);
  top->addWidget(txtValue);
  const DialogButtons closing = DialogButtons::OkCancelRow(this, top);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    txtValue->setFocus();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Esc and the close box end the dialog as Cancel does.
  connect(this, &QDialog::rejected, this, [this] { txtValue->clear(); });
  TranslateForm(this);
}

void frmInputBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The box takes the focus as the window opens, which would select the default:
  // the caret goes after its end instead, so typing adds to it.
  QTimer::singleShot(0, txtValue, [box = txtValue] {
    box->deselect();
    box->setCursorPosition(static_cast<int>(box->text().size()));
  });
}

void frmInputBox::cmdCancel_Click() {
  txtValue->clear();
  txtValue->setFocus();
  reject();
}

QString frmInputBox::GetValue(const QString& Prompt, const QString& Title, const QString& DftValue) {
  lblPrompt->setText(Prompt);
  setWindowTitle(Title.isEmpty() ? AppTitle() : Title);
  txtValue->setText(DftValue);
  txtValue->setCursorPosition(static_cast<int>(txtValue->text().size()));
  txtValue->deselect();
  txtValue->setFocus();
  adjustSize();
  exec();
  return txtValue->text();
}
