#include "SystemMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

SystemMessageBox::Handler& handler() {
  static SystemMessageBox::Handler h;
  return h;
}

int defaultShow(const QString& text, const QString& title, SystemMessageBox::Icon icon,
                SystemMessageBox::Buttons buttons) {
  using namespace SystemMessageBox;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? kYes : kOk;
  }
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

}  // namespace

namespace SystemMessageBox {

int Show(const QString& text, const QString& title, Icon icon, Buttons buttons) {
  if (handler()) return handler()(text, title, icon, buttons);
  return defaultShow(text, title, icon, buttons);
}

Handler SetHandler(Handler h) {
  Handler old = std::move(handler());
  handler() = std::move(h);
  return old;
}

}  // namespace SystemMessageBox
