#include "WidgetDialogs.h"

#include <QInputDialog>

QString WidgetDialogs::GetValue(const QString& prompt, const QString& title, const QString& dftValue) {
  bool ok = false;
  const QString text = QInputDialog::getText(nullptr, title.isEmpty() ? AppTitle() : title, prompt,
                                             QLineEdit::Normal, dftValue, &ok);
  return ok ? text : QString();
}
