#include "ModFunction.h"

#include "DialogHooks.h"
#include "MainWindowHooks.h"
#include "RaisedError.h"
#include "modErr.h"
#include "modlanguage.h"

VELTRIM_LANG_SECTION("ModFunction")

namespace {

constexpr qint16 kStatusMessageMs = 3000;

[[noreturn]] void typeMismatch(const QString& source) {
  throw RaisedError(kErrTypeMismatch, source, QStringLiteral("Type mismatch"));
}

int hexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}

}  // namespace

void ShowStatusMessage(const QString& text, bool force) {
  MainWindowHooks* hooks = gMainWindowHooks();
  if (!hooks) return;
  const QString panel = QStringLiteral("Message");
  // The panel is drawn inset exactly while the maintenance mode is on.
  if (!force && !hooks->IsPanelInset(panel)) return;
  hooks->SetMsgTimer(kStatusMessageMs);
  hooks->SetPanelText(panel, text);
}

QString StripKeyPrefix(const QString& key) {
  if (key.isEmpty())
    throw RaisedError(kErrInvalidArgument, QStringLiteral("StripKeyPrefix"),
                      QStringLiteral("Invalid procedure call or argument"));
  return key.mid(1);
}

qint16 GetHexBit(qint16 bit, const QString& hex) {
  if (hex.isEmpty()) typeMismatch(QStringLiteral("GetHexBit"));
  for (QChar c : hex)
    if (hexValue(c) < 0) typeMismatch(QStringLiteral("GetHexBit"));
  // Read digit by digit, so a status of any length neither overflows nor wraps.
  if (bit < 0) return 0;
  const qsizetype digit = bit / 4;
  if (digit >= hex.size()) return 0;
  return static_cast<qint16>((hexValue(hex[hex.size() - 1 - digit]) >> (bit % 4)) & 1);
}

qint16 GetAlarmKind(const QString& status) {
  if (GetHexBit(3, status) == 1) return 2;
  if (GetHexBit(4, status) == 1) return 4;
  return 0;
}

void CheckRange(const QString& value, qint32 minimum, qint32 maximum, const QString& caption) {
  CheckNotEmpty(value, caption);
  CheckInteger(value, caption);
  double n = 0;
  ReadNumber(value.trimmed(), &n);
  if (n >= minimum && n <= maximum) return;
  RaiseUserError(caption + LangText(1) + QString::number(minimum) + LangText(1) + QString::number(maximum));
}

QString InputBoxEx(const QString& prompt, const QString& title, const QString& dftValue) {
  return gDialogHooks().GetValue(prompt, title, dftValue);
}

int MsgBoxEx(const QString& prompt, int buttons, const QString& title) {
  return gDialogHooks().ShowMsgbox(prompt, buttons, title);
}

void PopupMessage(const QString& text, qint16 ignored, const QString& heading) {
  Q_UNUSED(ignored);
  gDialogHooks().AddPopupMessage(heading + QChar(13) + text);
}

QString GetTrsStateText(bool isOnline, qint32 neStatus) {
  if (!isOnline) return LangText(6);
  switch (neStatus) {
    case 0: return LangText(3);
    case 2: return LangText(4);
    case 4: return LangText(5);
    default: return QString();
  }
}

QString EscapeAmpersand(const QString& caption) {
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  if (at < 0) return caption;
  return caption.left(at + 1) + caption.mid(at);
}
