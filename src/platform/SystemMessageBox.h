#pragma once
// The system's own message box (the platform's, not the program's frmMsgBox).
// Tests and headless runs replace the handler, so no modal box ever blocks them.
#include <QString>
#include <functional>

namespace SystemMessageBox {

enum class Icon { None, Information, Warning, Exclamation, Question, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
// Answers, numbered as the callers compare them.
constexpr int kOk = 1, kCancel = 2, kYes = 6, kNo = 7;

int Show(const QString& text, const QString& title, Icon icon = Icon::None,
         Buttons buttons = Buttons::Ok);

using Handler = std::function<int(const QString& text, const QString& title, Icon, Buttons)>;
// Installs a handler and returns the previous one; an empty handler restores the
// default (a QMessageBox under a widget application, else a line on stderr).
Handler SetHandler(Handler handler);

}  // namespace SystemMessageBox
