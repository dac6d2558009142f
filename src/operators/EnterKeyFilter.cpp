#include "EnterKeyFilter.h"

#include "modBasic.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace TavrelLib {

EnterKeyFilter::EnterKeyFilter(QLineEdit* box, QWidget* next, QPushButton* okButton, bool restoreDefault,
                               const QString& windowName, const QString& handlerName)
    : QObject(box), next_(next), ok_(okButton), restoreDefault_(restoreDefault), window_(windowName),
      handler_(handlerName) {
  box->installEventFilter(this);
}

bool EnterKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  // The default button takes Enter before the box sees it.
  if (ok_ && ok_->isDefault()) return false;
  try {
    if (next_) {
      next_->setFocus(Qt::TabFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(next_.data())) edit->selectAll();
    }
    if (restoreDefault_ && ok_) ok_->setDefault(true);
  } catch (...) {
    ShowAndLogCurrentError(window_, handler_);
  }
  return true;
}

}  // namespace TavrelLib
