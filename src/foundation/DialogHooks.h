#pragma once
// The program's own message box, input box and pop-up queue (frmMsgBox, frmInputBox).
// The shell installs its windows here; until then a default shows the system message
// box and a plain input dialog, and queues pop-ups in a PopupQueue.
#include <QString>

namespace MsgBoxStyle {
// Button layouts and icons, added together as the callers pass them.
constexpr int kOkOnly = 0, kOkCancel = 1;
constexpr int kCritical = 16, kQuestion = 32, kExclamation = 48, kInformation = 64;
// Answers.
constexpr int kOk = 1, kCancel = 2;
}  // namespace MsgBoxStyle

class DialogHooks {
 public:
  virtual ~DialogHooks() = default;
  // frmMsgBox.ShowMsgbox: modal; an empty title shows the application title. 1 after
  // OK, 2 after Cancel.
  virtual int ShowMsgbox(const QString& prompt, int buttons, const QString& title) = 0;
  // frmMsgBox.AddPopupMessage: queued, shown one at a time.
  virtual void AddPopupMessage(const QString& message) = 0;
  // frmInputBox.GetValue: the entered text, "" after Cancel.
  virtual QString GetValue(const QString& prompt, const QString& title, const QString& dftValue) = 0;
};

// Installs the dialogs (nullptr restores the default); returns the previous ones.
DialogHooks* SetDialogHooks(DialogHooks* hooks);
DialogHooks& gDialogHooks();

// The application title that an empty title stands for.
QString AppTitle();
