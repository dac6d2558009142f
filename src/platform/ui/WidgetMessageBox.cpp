#include "WidgetMessageBox.h"

#include <QApplication>
#include <QMessageBox>

int WidgetMessageBox::Show(const QString& text, const QString& title, SystemMessageBox::Icon icon,
                           SystemMessageBox::Buttons buttons) {
  using namespace SystemMessageBox;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return ShowOnStderr(text, title, buttons);
  QMessageBox box;
  box.setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
  box.setText(text);
  switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning:
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::None: break;
  }
  switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Cancel: return kCancel;
    case QMessageBox::Yes: return kYes;
    case QMessageBox::No: return kNo;
    default: return kOk;
  }
}
