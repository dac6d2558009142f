#pragma once
// The program's own message box, input box and pop-up queue (frmMsgBox, frmInputBox),
// a station service. The shell installs its windows; until then SystemDialogs shows
// the system message box and queues pop-ups in a PopupQueue (the widget library's
// WidgetDialogs adds a plain input dialog).
#include "StationContext.h"

#include <QString>

namespace MsgBoxStyle {
// Button layouts and icons, added together as the callers pass them.
constexpr int kOkOnly = 0, kOkCancel = 1;
constexpr int kCritical = 16, kQuestion = 32, kExclamation = 48, kInformation = 64;
// Answers.
constexpr int kOk = 1, kCancel = 2;
}  // namespace MsgBoxStyle

class PopupQueue;

class DialogHooks : public StationService {
 public:
  // frmMsgBox.ShowMsgbox: modal; an empty title shows the application title. 1 after
  // OK, 2 after Cancel.
  virtual int ShowMsgbox(const QString& prompt, int buttons, const QString& title) = 0;
  // frmMsgBox.AddPopupMessage: queued, shown one at a time.
  virtual void AddPopupMessage(const QString& message) = 0;
  // frmInputBox.GetValue: the entered text, "" after Cancel.
  virtual QString GetValue(const QString& prompt, const QString& title, const QString& dftValue) = 0;
};

// The dialogs without windows of their own: the system message box, pop-ups queued and
// shown through it, and an input box that answers "" (as after Cancel).
class SystemDialogs : public DialogHooks {
 public:
  int ShowMsgbox(const QString& prompt, int buttons, const QString& title) override;
  void AddPopupMessage(const QString& message) override;
  QString GetValue(const QString& prompt, const QString& title, const QString& dftValue) override;

 private:
  PopupQueue* queue_ = nullptr;  // owned by the application
};

// The installed dialogs, else SystemDialogs.
DialogHooks& gDialogHooks();

// The application title that an empty title stands for.
QString AppTitle();
