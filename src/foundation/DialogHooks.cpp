#include "DialogHooks.h"

#include "PopupQueue.h"
#include "SystemMessageBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDialog>

namespace {

class DefaultDialogs : public DialogHooks {
 public:
  int ShowMsgbox(const QString& prompt, int buttons, const QString& title) override {
    using SystemMessageBox::Icon;
    Icon icon = Icon::None;
    switch (buttons & 0x70) {
      case MsgBoxStyle::kCritical: icon = Icon::Critical; break;
      case MsgBoxStyle::kQuestion: icon = Icon::Question; break;
      case MsgBoxStyle::kExclamation: icon = Icon::Exclamation; break;
      case MsgBoxStyle::kInformation: icon = Icon::Information; break;
      default: break;
    }
    const bool okCancel = (buttons & 0x0F) == MsgBoxStyle::kOkCancel;
    const int answer = SystemMessageBox::Show(
        prompt, title.isEmpty() ? AppTitle() : title, icon,
        okCancel ? SystemMessageBox::Buttons::OkCancel : SystemMessageBox::Buttons::Ok);
    return answer == SystemMessageBox::kOk ? MsgBoxStyle::kOk : MsgBoxStyle::kCancel;
  }

  void AddPopupMessage(const QString& message) override {
    if (!queue_)
      queue_ = new PopupQueue([](const QString& m) { gDialogHooks().ShowMsgbox(m, MsgBoxStyle::kOkOnly, QString()); },
                              QCoreApplication::instance());
    queue_->AddPopupMessage(message);
  }

  QString GetValue(const QString& prompt, const QString& title, const QString& dftValue) override {
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, title.isEmpty() ? AppTitle() : title, prompt,
                                               QLineEdit::Normal, dftValue, &ok);
    return ok ? text : QString();
  }

 private:
  PopupQueue* queue_ = nullptr;  // owned by the application
};

DialogHooks* gInstalled = nullptr;

DialogHooks& defaults() {
  static DefaultDialogs d;
  return d;
}

}  // namespace

DialogHooks* SetDialogHooks(DialogHooks* hooks) {
  DialogHooks* previous = gInstalled;
  gInstalled = hooks;
  return previous;
}

DialogHooks& gDialogHooks() { return gInstalled ? *gInstalled : defaults(); }

QString AppTitle() {
  const QString display = QGuiApplication::applicationDisplayName();
  return display.isEmpty() ? QCoreApplication::applicationName() : display;
}
