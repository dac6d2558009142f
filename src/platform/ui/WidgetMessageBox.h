#pragma once
// The system message box as a QMessageBox; outside a widget application it writes the
// text to stderr as the core's default does.
#include "SystemMessageBox.h"

class WidgetMessageBox : public MessageBoxService {
 public:
  int Show(const QString& text, const QString& title, SystemMessageBox::Icon icon,
           SystemMessageBox::Buttons buttons) override;
};
