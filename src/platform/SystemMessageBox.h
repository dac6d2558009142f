#pragma once
// The system's own message box (the platform's, not the program's frmMsgBox). The box
// itself is a station service (MessageBoxService): the widget library installs the
// real one, tests and headless runs install their own, so no modal box blocks them.
// With none installed the text goes to stderr and the box answers OK (or Yes).
#include "StationContext.h"

#include <QString>

namespace SystemMessageBox {

enum class Icon { None, Information, Warning, Exclamation, Question, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
// Answers, numbered as the callers compare them.
constexpr int kOk = 1, kCancel = 2, kYes = 6, kNo = 7;

int Show(const QString& text, const QString& title, Icon icon = Icon::None,
         Buttons buttons = Buttons::Ok);
// The box without a window: the text on stderr, answered OK (or Yes).
int ShowOnStderr(const QString& text, const QString& title, Buttons buttons);

}  // namespace SystemMessageBox

class MessageBoxService : public StationService {
 public:
  virtual int Show(const QString& text, const QString& title, SystemMessageBox::Icon icon,
                   SystemMessageBox::Buttons buttons) = 0;
};
