#include "DialogHooks.h"

#include "PopupQueue.h"
#include "SystemMessageBox.h"

#include <QCoreApplication>
#include <QVariant>

int SystemDialogs::ShowMsgbox(const QString& prompt, int buttons, const QString& title) {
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

void SystemDialogs::AddPopupMessage(const QString& message) {
  if (!queue_)
    queue_ = new PopupQueue([](const QString& m) { gDialogHooks().ShowMsgbox(m, MsgBoxStyle::kOkOnly, QString()); },
                            QCoreApplication::instance());
  queue_->AddPopupMessage(message);
}

QString SystemDialogs::GetValue(const QString&, const QString&, const QString&) { return QString(); }

DialogHooks& gDialogHooks() {
  if (DialogHooks* installed = StationContext::Current().Get<DialogHooks>()) return *installed;
  static SystemDialogs defaults;
  return defaults;
}

QString AppTitle() {
  // The display name a widget application carries, read without linking the GUI.
  const QObject* app = QCoreApplication::instance();
  const QString display = app ? app->property("applicationDisplayName").toString() : QString();
  return display.isEmpty() ? QCoreApplication::applicationName() : display;
}
