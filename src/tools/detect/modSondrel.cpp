#include "modSondrel.h"

#include "RaisedError.h"
#include "SystemMessageBox.h"
#include "modIPTable.h"

#include <QRegularExpression>
#include <QStringList>
#include <exception>

namespace sondrel {

bool IsValidIp(const QString& IpAddress) {
  static const QRegularExpression part(QStringLiteral("^[0-9]{1,3}$"));
  const QStringList parts = IpAddress.split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  for (const QString& p : parts)
    if (!part.match(p).hasMatch() || p.toInt() > 255) return false;
  return true;
}

bool IsValidMac(const QString& mac) {
  static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{12}$"));
  return hex.match(mac).hasMatch();
}

qint16 MaskToPrefix(const QString& mask) {
  // The shared conversion decides; only its words are the tool's.
  if (!IsValidIp(mask)) throw RaisedError(kUserError, QStringLiteral("自定义错误"), kBadMaskText);
  try {
    return ::MaskToPrefix(mask);
  } catch (const RaisedError&) {
    throw RaisedError(kUserError, QStringLiteral("自定义错误"), kBadMaskText);
  }
}

QString PrefixToMask(qint16 prefix) { return ::PrefixToMask(prefix); }

void ShowErrorDescription() {
  QString description;
  try {
    throw;
  } catch (const RaisedError& e) {
    description = e.Description;
  } catch (const std::exception& e) {
    description = QString::fromLocal8Bit(e.what());
  } catch (...) {
    description = QStringLiteral("Unexpected failure");
  }
  SystemMessageBox::Show(description, QString(), SystemMessageBox::Icon::Warning);
}

}  // namespace sondrel
