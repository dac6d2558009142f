#include "ShellDialogs.h"

#include "frmInputBox.h"
#include "frmMsgBox.h"

ShellDialogs::ShellDialogs(QObject* parent)
    : QObject(parent),
      previous_(StationContext::Current().Install<DialogHooks>(this)),
      popups_([this](const QString& m) { ShowMsgbox(m, MsgBoxStyle::kOkOnly, QString()); }, this) {}

ShellDialogs::~ShellDialogs() {
  delete inputBox_;
  StationContext& context = StationContext::Current();
  if (context.Get<DialogHooks>() == this) context.Install<DialogHooks>(previous_.get());
}

int ShellDialogs::ShowMsgbox(const QString& prompt, int buttons, const QString& title) {
  frmMsgBox box(owner_);
  return box.ShowMsgbox(prompt, buttons, title);
}

void ShellDialogs::AddPopupMessage(const QString& message) { popups_.AddPopupMessage(message); }

QString ShellDialogs::GetValue(const QString& prompt, const QString& title, const QString& dftValue) {
  // The box stays loaded between uses; one asked for while it is open (from a timer
  // or a network event under its modal loop) gets a box of its own.
  if (inputBox_ && inputBox_->parentWidget() != owner_ && !inputBox_->isVisible()) delete inputBox_;
  if (!inputBox_) inputBox_ = new frmInputBox(owner_);
  if (inputBox_->isVisible()) {
    frmInputBox second(owner_);
    return second.GetValue(prompt, title, dftValue);
  }
  return inputBox_->GetValue(prompt, title, dftValue);
}
