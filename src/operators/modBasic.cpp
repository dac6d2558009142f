#include "modBasic.h"

#include "AnsiCodec.h"
#include "RaisedError.h"
#include "SystemMessageBox.h"
#include "modDBOperator.h"
#include "modlanguage.h"

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVariant>

namespace TavrelLib {

VELTRIM_LANG_SECTION("modBasic")

namespace {

const QString kProductName = QStringLiteral("Tavrel");

// The locale's number test: optional sign, digits with an optional point, an
// optional exponent, blanks around.
bool readNumber(const QString& text, double* value) {
  static const QRegularExpression number(
      QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
  if (!number.match(text).hasMatch()) return false;
  bool ok = false;
  *value = text.trimmed().toDouble(&ok);
  return ok;
}

bool isDate(const QString& text) {
  const QString t = text.trimmed();
  static const char* const formats[] = {"yyyy-MM-dd", "yyyy-M-d", "yyyy/M/d", "yyyy-MM-dd HH:mm:ss",
                                        "yyyy-M-d H:m:s", "yyyy/M/d H:m:s", "H:m:s", "H:m"};
  for (const char* f : formats) {
    const QString fmt = QString::fromLatin1(f);
    if (fmt.contains('y') ? QDateTime::fromString(t, fmt).isValid() || QDate::fromString(t, fmt).isValid()
                          : QTime::fromString(t, fmt).isValid())
      return true;
  }
  return false;
}

QString checkText(const QString& text, int kind, int firstBound, int secondBound) {
  switch (kind) {
    case kValidateText:
      if (text.isEmpty()) return LangText(0);
      if (AnsiCodec::AnsiLength(text) > firstBound) return LangText(1);
      return {};
    case kValidateWhole:
    case kValidateNumber:
    case kValidateNumber5: {
      double value = 0;
      if (!readNumber(text, &value)) return LangText(2);
      if (kind == kValidateWhole && text.contains(QLatin1Char('.'))) return LangText(3);
      if (value < firstBound || value > secondBound)
        return LangText(4) + QString::number(firstBound) + QStringLiteral(" .. ") +
               QString::number(secondBound) + LangText(5);
      return {};
    }
    case kValidateDate:
      return isDate(text) ? QString() : LangText(6);
    default:
      return {};
  }
}

void appendErrorLine(int number, const QString& description, const QString& where) {
  QFile f(QStringLiteral("SystemErrorLog.txt"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
  const QString line = (number == 0 ? QString() : QString::number(number)) + QStringLiteral("    ") +
                       description + QStringLiteral("  ") + LangText(8) + QStringLiteral(": ") + where +
                       QStringLiteral("  ") + LangText(9) + QStringLiteral(":") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                       QLatin1Char('\n');
  f.write(line.toUtf8());
}

}  // namespace

bool ValidateTextBox(QLineEdit* box, bool emptyAllowed, int kind, int firstBound, int secondBound,
                     const QString& caption) {
  try {
    const QString text = box->text();
    if (emptyAllowed && text.isEmpty()) return true;
    const QString reason = checkText(text, kind, firstBound, secondBound);
    if (reason.isEmpty()) return true;
    ShowInfoAndFocus(box, caption + reason);
    return false;
  } catch (...) {
    return true;  // errors inside the check are ignored
  }
}

bool RecordExists(const QString& table, const QString& column, const QVariant& value) {
  // Texts compare without regard to letter case, as the original database did, so
  // that no two names differ only in case.
  const bool text = value.metaType().id() == QMetaType::QString;
  const DbRows rows = OpenRecordset(
      (text ? QStringLiteral("SELECT %1 FROM %2 WHERE UPPER(%1) = UPPER(?)") : QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?"))
          .arg(column, table),
      {value});
  return !rows.Rows.isEmpty();
}

void ShowInfo(const QString& message) {
  SystemMessageBox::Show(message, LangText(10), SystemMessageBox::Icon::Information);
}

void ShowInfoAndFocus(QLineEdit* box, const QString& message) {
  ShowInfo(message);
  if (box && box->isVisible()) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
  }
}

int ShowAndLogError(int number, const QString& description, const QString& windowName,
                    const QString& procedureName, bool show, int buttons) {
  if (!show) return 0;
  try {
    const QString where = windowName + QLatin1Char('.') + procedureName;
    QString message;
    switch (number) {
      case 68:
        message = description + QStringLiteral("\n\n") + LangText(7);
        break;
      case 70:
      case 76:
      case 3024:
        message = description;
        break;
      default:
        appendErrorLine(number, description, where);
        message = description + QStringLiteral("\n\n") + LangText(8) + QStringLiteral(": ") + where;
        break;
    }
    using SystemMessageBox::Buttons;
    const Buttons shown = buttons == 1 ? Buttons::OkCancel : buttons == 2 ? Buttons::YesNo : Buttons::Ok;
    const int answer = SystemMessageBox::Show(message, kProductName, SystemMessageBox::Icon::Critical, shown);
    if (buttons == 1) return answer == SystemMessageBox::kOk ? 1 : 0;  // OK stands for Retry
    if (buttons == 2) return answer == SystemMessageBox::kYes ? 2 : 0;
    return 0;
  } catch (...) {
    return 0;  // the handler's own failures are ignored
  }
}

int ShowAndLogCurrentError(const QString& windowName, const QString& procedureName) {
  try {
    throw;
  } catch (const RaisedError& e) {
    return ShowAndLogError(e.Number, e.Description, windowName, procedureName);
  } catch (const std::exception& e) {
    return ShowAndLogError(5, QString::fromLocal8Bit(e.what()), windowName, procedureName);
  } catch (...) {
    return ShowAndLogError(5, QStringLiteral("Unexpected error"), windowName, procedureName);
  }
}

}  // namespace TavrelLib
