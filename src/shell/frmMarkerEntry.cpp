#include "frmMarkerEntry.h"

#include "DialogButtons.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "TranslateForm.h"
#include "modlanguage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VELTRIM_LANG_SECTION("frmMarkerEntry")

frmMarkerEntry::frmMarkerEntry(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMarkerEntry"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);
  lblPrompt = new QLabel(this);
  lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
  lblPrompt->setTextFormat(Qt::PlainText);
  lblPrompt->setWordWrap(true);
  lblPrompt->setMinimumWidth(360);
  top->addWidget(lblPrompt);
  txtMarker = new QLineEdit(this);
  txtMarker->setObjectName(QStringLiteral("txtMarker"));
  txtMarker->setEchoMode(QLineEdit::Password);
  top->addWidget(txtMarker);
  lblConfirm = new QLabel(QStringLiteral("再输入一次："), this);
  lblConfirm->setObjectName(QStringLiteral("lblConfirm"));
  top->addWidget(lblConfirm);
  txtConfirm = new QLineEdit(this);
  txtConfirm->setObjectName(QStringLiteral("txtConfirm"));
  txtConfirm->setEchoMode(QLineEdit::Password);
  lblConfirm->setBuddy(txtConfirm);
  top->addWidget(txtConfirm);
  const DialogButtons closing = DialogButtons::OkCancelRow(this, top);
  cmdOK = closing.cmdOK;
  cmdCancel = closing.cmdCancel;
  connect(cmdOK, &QPushButton::clicked, this, &frmMarkerEntry::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  TranslateForm(this);
}

void frmMarkerEntry::cmdOK_Click() {
  if (confirm_ && txtConfirm->text() != txtMarker->text()) {
    // LangText numbers: 1
    MsgBoxEx(LangText(1), MsgBoxStyle::kExclamation, QString());
    txtConfirm->clear();
    txtConfirm->setFocus();
    return;
  }
  accept();
}

std::optional<QString> frmMarkerEntry::Ask(const QString& Title, const QString& Prompt, bool confirm) {
  setWindowTitle(Title);
  lblPrompt->setText(Prompt);
  txtMarker->clear();
  txtConfirm->clear();
  confirm_ = confirm;
  lblConfirm->setVisible(confirm);
  txtConfirm->setVisible(confirm);
  txtMarker->setFocus();
  adjustSize();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return txtMarker->text();
}
