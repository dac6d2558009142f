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
  const QString section = QStringLiteral("SysOption"), key = QStringLiteral("HecPasswordHash");
  const QString stored = gIniFile().GetString(section, key, QString());
  if (stored.isEmpty()) return false;
  if (PasswordHash::IsHashed(stored)) {
    if (!PasswordHash::Verify(text, stored)) return false;
    // A hash of an earlier version is replaced by the current form once it has matched.
    if (PasswordHash::NeedsRehash(stored)) {
      const QString renewed = PasswordHash::Hash(text);
      if (!renewed.isEmpty()) gIniFile().SetString(section, key, renewed);
    }
    return true;
  }
  // A password an administrator wrote in clear text counts once as typed, and from
  // then on only its hash is kept.
  if (text != stored) return false;
  gIniFile().SetString(section, key, PasswordHash::Hash(text));
  return true;
}
