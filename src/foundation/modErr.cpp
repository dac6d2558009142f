#include "modErr.h"

#include "AnsiCodec.h"
#include "DialogHooks.h"
#include "ModFunction.h"
#include "StationFolder.h"
#include "SystemMessageBox.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

VELTRIM_LANG_SECTION("modErr")

namespace {

QString& errFilePath() {
  static QString path;
  return path;
}

// The checks trim spaces only, as the operator's blanks; other white space stays.
QString trimBlanks(const QString& text) {
  qsizetype start = 0, end = text.size();
  while (start < end && text[start] == QLatin1Char(' ')) ++start;
  while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
  return text.mid(start, end - start);
}

QString shortestSingle(float value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return QString::fromLatin1(buf, res.ptr - buf);
}

bool isWhole(double v) { return v == std::trunc(v); }

// A date, a time, or both, in the forms operators type and the program writes.
bool readDateTime(const QString& text, QDateTime* out) {
  static const QStringList dateForms{QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"),
                                     QStringLiteral("yyyy.M.d")};
  static const QStringList timeForms{QStringLiteral("H:m:s"), QStringLiteral("H:m")};
  const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.isEmpty() || parts.size() > 2) return false;
  QDate date;
  QTime time;
  auto readDate = [&](const QString& s) {
    for (const QString& f : dateForms) {
      date = QDate::fromString(s, f);
      if (date.isValid()) return true;
    }
    return false;
  };
  auto readTime = [&](const QString& s) {
    for (const QString& f : timeForms) {
      time = QTime::fromString(s, f);
      if (time.isValid()) return true;
    }
    return false;
  };
  if (parts.size() == 2) {
    if (!readDate(parts[0]) || !readTime(parts[1])) return false;
  } else if (readDate(parts[0])) {
    time = QTime(0, 0);
  } else if (readTime(parts[0])) {
    date = QDate(1899, 12, 30);  // the day a bare time stands for
  } else {
    return false;
  }
  *out = QDateTime(date, time);
  return true;
}

// Writes the moment in a format of the "yyyy-mm-dd HH:nn:ss" kind: "mm" is the month
// unless it follows an hour, "nn" the minutes.
QString formatDateTime(const QDateTime& when, const QString& format) {
  QString out;
  bool afterHour = false;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i].toLower();
    qsizetype run = 1;
    while (i + run < format.size() && format[i + run].toLower() == c) ++run;
    auto pad = [](int v, qsizetype w) { return QStringLiteral("%1").arg(v, int(w), 10, QLatin1Char('0')); };
    if (c == 'y') {
      out += run >= 3 ? pad(when.date().year(), 4) : pad(when.date().year() % 100, 2);
      afterHour = false;
    } else if (c == 'm' && !afterHour) {
      out += pad(when.date().month(), run >= 2 ? 2 : 1);
    } else if (c == 'd') {
      out += pad(when.date().day(), run >= 2 ? 2 : 1);
      afterHour = false;
    } else if (c == 'h') {
      out += pad(when.time().hour(), run >= 2 ? 2 : 1);
      afterHour = true;
    } else if (c == 'n' || c == 'm') {
      out += pad(when.time().minute(), run >= 2 ? 2 : 1);
      afterHour = false;
    } else if (c == 's') {
      out += pad(when.time().second(), run >= 2 ? 2 : 1);
      afterHour = false;
    } else {
      out += format.mid(i, run);
    }
    i += run;
  }
  return out;
}

}  // namespace

bool ReadNumber(const QString& text, double* value) {
  // A plain count of ASCII digits, the usual port or number, needs no pattern.
  if (!text.isEmpty() && text.size() <= 9) {
    int n = 0;
    bool digits = true;
    for (const QChar ch : text) {
      if (ch.unicode() < '0' || ch.unicode() > '9') {
        digits = false;
        break;
      }
      n = n * 10 + (ch.unicode() - '0');
    }
    if (digits) {
      if (value) *value = n;
      return true;
    }
  }
  static const QRegularExpression pattern(
      QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
  if (!pattern.match(text).hasMatch()) return false;
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  if (value) *value = v;
  return true;
}

void RaiseUserError(const QString& description) {
  throw RaisedError(kUserError, LangText(16), description);
}

QString CheckNotEmpty(const QString& value, const QString& caption) {
  const QString v = trimBlanks(value);
  if (v.isEmpty()) RaiseUserError(caption + LangText(12));
  return v;
}

QString CheckNumeric(const QString& value, const QString& caption) {
  const QString v = trimBlanks(value);
  if (v.isEmpty()) return QString();
  if (!ReadNumber(v, nullptr)) RaiseUserError(caption + LangText(3));
  return v;
}

QString CheckInteger(const QString& value, const QString& caption) {
  const QString v = CheckNumeric(value, caption);
  if (v.isEmpty()) return v;
  double n = 0;
  ReadNumber(v, &n);
  if (!isWhole(n)) RaiseUserError(caption + LangText(8));
  return v;
}

QString CheckPositiveInteger(const QString& value, const QString& caption) {
  const QString v = CheckNumeric(value, caption);
  if (v.isEmpty()) return v;
  double n = 0;
  ReadNumber(v, &n);
  if (!isWhole(n) || n <= 0) RaiseUserError(caption + LangText(7));
  return v;
}

QString CheckSingleRange(const QString& value, const QString& caption, float minimum,
                         float maximum) {
  const QString v = CheckNumeric(value, caption);
  double n = 0;
  // A blank text is no number in a range.
  if (v.isEmpty() || !ReadNumber(v, &n)) RaiseUserError(caption + LangText(3));
  // A number beyond single precision lies outside any single-precision range (and has
  // no single-precision value to convert to).
  const bool representable = std::fabs(n) <= static_cast<double>(std::numeric_limits<float>::max());
  const float single = representable ? static_cast<float>(n) : 0.0f;
  if (!representable || !(minimum <= single && single <= maximum))
    RaiseUserError(caption + LangText(1) + shortestSingle(minimum) + LangText(1) +
                   shortestSingle(maximum));
  return v;
}

QString CheckDate(const QString& value, const QString& caption) {
  const QString v = trimBlanks(value);
  if (v.isEmpty()) return QString();
  QDateTime when;
  if (!readDateTime(v, &when)) RaiseUserError(caption + LangText(10));
  return v;
}

QString CheckTextLength(const QString& value, const QString& caption, int maxChars) {
  const QString v = trimBlanks(value);
  // The database counts characters, not UTF-16 units.
  if (v.toUcs4().size() > maxChars) RaiseUserError(TextLengthRefusal(caption, maxChars));
  return v;
}

QString TextLengthRefusal(const QString& caption, int maxChars) {
  return caption + LangText(23) + QString::number(maxChars) + LangText(24);
}

QString CheckNumberRange(const QString& value, const QString& caption, double minimum, double maximum) {
  const QString v = CheckNumeric(value, caption);
  double n = 0;
  if (v.isEmpty() || !ReadNumber(v, &n)) RaiseUserError(caption + LangText(3));
  if (!(minimum <= n && n <= maximum))
    RaiseUserError(caption + LangText(25) + QString::number(minimum, 'g', 15) + LangText(26) +
                   QString::number(maximum, 'g', 15) + LangText(27));
  return v;
}

QString CheckIpAddress(const QString& address, const QString& caption) {
  try {
    // A fifth part is refused too: such a text is no address to send to.
    if (address.split(QLatin1Char('.')).size() != 4) RaiseUserError(QString());
    IpToLong(address);
  } catch (...) {
    RaiseUserError(caption + LangText(19));
  }
  return address;
}

QString TextToDateVar(const QString& value, const QString& caption, const QString& format) {
  if (trimBlanks(value).isEmpty()) return QString();
  const QString v = CheckDate(value, caption);
  QDateTime when;
  readDateTime(v, &when);
  return formatDateTime(when, format);
}

namespace {

// The usual address, four groups of one to three ASCII digits and nothing else, read
// without splitting it; false for any other text, which the general reading takes.
bool plainIpToLong(const QString& address, quint32* sum) {
  quint32 value = 0;
  int groups = 0, digits = 0, byte = 0;
  for (const QChar ch : address) {
    const char16_t u = ch.unicode();
    if (u >= '0' && u <= '9') {
      if (++digits > 3) return false;
      byte = byte * 10 + (u - '0');
    } else if (u == '.' && digits > 0 && groups < 3) {
      if (byte > 255) return false;
      value = (value << 8) | static_cast<quint32>(byte);
      ++groups, digits = 0, byte = 0;
    } else {
      return false;
    }
  }
  if (groups != 3 || digits == 0 || byte > 255) return false;
  *sum = (value << 8) | static_cast<quint32>(byte);
  return true;
}

}  // namespace

qint32 IpToLong(const QString& address) {
  if (quint32 sum = 0; plainIpToLong(address, &sum)) return static_cast<qint32>(sum);
  const QStringList parts = address.split(QLatin1Char('.'));
  if (parts.size() < 4)
    throw RaisedError(kErrSubscriptRange, QStringLiteral("IpToLong"),
                      QStringLiteral("Subscript out of range"));
  static const QRegularExpression byteText(QStringLiteral("^\\s*\\d{1,3}\\s*$"));
  quint32 sum = 0;
  for (int i = 0; i < 4; ++i) {
    if (!byteText.match(parts[i]).hasMatch())
      throw RaisedError(kErrTypeMismatch, QStringLiteral("IpToLong"), QStringLiteral("Type mismatch"));
    const int b = parts[i].trimmed().toInt();
    if (b > 255)
      throw RaisedError(kErrTypeMismatch, QStringLiteral("IpToLong"), QStringLiteral("Type mismatch"));
    sum = (sum << 8) | static_cast<quint32>(b);
  }
  return static_cast<qint32>(sum);
}

QString SqlQuote(const QString& text) {
  QString v = trimBlanks(text);
  v.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString SqlEscape(const QString& text) {
  QString v = CleanString(text);
  v.replace(QLatin1Char('\''), QLatin1String("''"));
  return v;
}

namespace {
// The number and description of the exception being handled; false outside a catch.
bool caughtError(int* number, QString* description) {
  const std::exception_ptr caught = std::current_exception();
  if (!caught) return false;
  try {
    std::rethrow_exception(caught);
  } catch (const RaisedError& e) {
    *number = e.Number;
    *description = e.Description;
  } catch (const std::exception& e) {
    *number = kErrInvalidArgument;
    *description = QString::fromLocal8Bit(e.what());
  } catch (...) {
    *number = kErrInvalidArgument;
    *description = QStringLiteral("Unknown error");
  }
  return true;
}
}  // namespace

void HandleError(const QString& source) {
  int number = 0;
  QString description;
  if (caughtError(&number, &description)) HandleError(source, number, description);
}

void ShowErrDescription() {
  int number = 0;
  QString description;
  if (caughtError(&number, &description))
    MsgBoxEx(description, MsgBoxStyle::kOkOnly | MsgBoxStyle::kExclamation, QString());
}

namespace {
// Appends the error's line to ErrFile.txt; false when it could not be written.
bool appendErrFileLine(const QString& source, int number, const QString& description) {
  if (errFilePath().isEmpty()) errFilePath() = StationFolder::FilePath(QStringLiteral("ErrFile.txt"));
  QFile file(errFilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  const QString line = LangText(22) +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                       QStringLiteral("，ErrNumber：") + QString::number(number) +
                       QStringLiteral("，Source：") + source + QStringLiteral("，") + description;
  const QByteArray bytes = AnsiCodec::ToAnsi(line) + QByteArrayLiteral("\r\n");
  const bool written = file.write(bytes) == bytes.size();
  file.close();
  return written && file.error() == QFileDevice::NoError;
}
}  // namespace

void HandleError(const QString& source, int number, const QString& description) {
  try {
    if (number == 0) return;
    const QString title = LangText(16);
    if (number > 512) {
      SystemMessageBox::Show(description, title, SystemMessageBox::Icon::Warning);
      return;
    }
    SystemMessageBox::Show(LangText(17) + QString::number(number) + QStringLiteral("，") + description,
                           title, SystemMessageBox::Icon::Warning);
    if (!appendErrFileLine(source, number, description)) return;
    SystemMessageBox::Show(LangText(18), title, SystemMessageBox::Icon::Information);
  } catch (...) {
    // A failure while reporting ends the report silently.
  }
}

void LogError(const QString& source, int number, const QString& description) {
  try {
    appendErrFileLine(source, number, description);
  } catch (...) {
    // A failure while logging is not reported.
  }
}

QString ErrFilePath() { return errFilePath(); }
