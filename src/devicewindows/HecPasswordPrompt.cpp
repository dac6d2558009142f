#include "HecPasswordPrompt.h"

#include "PasswordHash.h"
#include "cIniFile.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

QString HecPasswordPrompt::Ask() {
  bool ok = false;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Warning"),
                                             QStringLiteral("Input Hec Password"), QLineEdit::Password, QString(),
                                             &ok);
  return ok ? text : QString();
}

HecPasswordPrompt& gHecPasswordPrompt() {
  if (HecPasswordPrompt* p = StationContext::Current().Get<HecPasswordPrompt>()) return *p;
  static HecPasswordPrompt standard;
  return standard;
}

bool HecPasswordAccepted(const QString& text) {
  if (text.isEmpty()) return false;
  const QString stored = gIniFile().GetString(QStringLiteral("SysOption"), QStringLiteral("HecPasswordHash"), QString());
  return PasswordHash::Verify(text, stored);
}
