#include "ShellDialogs.h"

#include "frmMsgBox.h"

ShellDialogs::ShellDialogs(QObject* parent)
    : QObject(parent),
      previous_(StationContext::Current().Install<DialogHooks>(this)),
      popups_([this](const QString& m) { ShowMsgbox(m, MsgBoxStyle::kOkOnly, QString()); }, this) {}

ShellDialogs::~ShellDialogs() {
  StationContext& context = StationContext::Current();
  if (context.Get<DialogHooks>() == this) context.Install<DialogHooks>(previous_.get());
}

int ShellDialogs::ShowMsgbox(const QString& prompt, int buttons, const QString& title) {
  frmMsgBox box(owner_);
  return box.ShowMsgbox(prompt, buttons, title);
}

void ShellDialogs::AddPopupMessage(const QString& message) { popups_.AddPopupMessage(message); }

QString ShellDialogs::GetValue(const QString& prompt, const QString& title, const QString& dftValue) {
  // The input box is not the shell's yet: the dialogs replaced here answer it.
  StationContext& context = StationContext::Current();
  context.Install<DialogHooks>(previous_.get());
  const QString value = gDialogHooks().GetValue(prompt, title, dftValue);
  context.Install<DialogHooks>(this);
  return value;
}
