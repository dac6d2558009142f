#pragma once
// The shell's message box, input box and pop-up queue, installed in place of the
// default dialogs: every message box is a new frmMsgBox, the input box is one
// frmInputBox kept between uses, and pop-ups wait in one queue and are shown one at a
// time, oldest first, each until the operator closes it.
#include "DialogHooks.h"
#include "PopupQueue.h"

#include <QObject>
#include <QPointer>

class QWidget;
class frmInputBox;

class ShellDialogs : public QObject, public DialogHooks {
  Q_OBJECT
 public:
  // Installs itself; the dialogs it replaces come back when it goes.
  explicit ShellDialogs(QObject* parent = nullptr);
  ~ShellDialogs() override;

  int ShowMsgbox(const QString& prompt, int buttons, const QString& title) override;
  void AddPopupMessage(const QString& message) override;
  QString GetValue(const QString& prompt, const QString& title, const QString& dftValue) override;

  // The window the boxes are centred on (the main window once it exists).
  void SetOwner(QWidget* owner) { owner_ = owner; }
  PopupQueue& Popups() { return popups_; }

 private:
  ServiceRef<DialogHooks> previous_;
  PopupQueue popups_;
  QWidget* owner_ = nullptr;
  QPointer<frmInputBox> inputBox_;  // a child of owner_, or ours without one
};
