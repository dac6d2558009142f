#include "SnmpLog.h"

#include "StationFolder.h"

#include <QFile>
#include <QFileInfo>

namespace SnmpLog {

QString ManagerStamp(const QDateTime& when) {
  const double seconds = when.time().msecsSinceStartOfDay() / 1000.0;
  QString s = QString::number(seconds, 'f', 2);
  // The two-decimal format has no leading zero: half a second after midnight is ".50".
  if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
  return QLatin1Char('[') + when.toString(QStringLiteral("yyMMdd")) + QLatin1Char(' ') + s +
         QStringLiteral("] ");
}

QString AgentStamp(const QDateTime& when) {
  return QLatin1Char('[') + when.toString(QStringLiteral("yyMMdd HH:mm:ss")) +
         QStringLiteral("] ");
}

QString ErrStamp(const QDateTime& when) {
  return QLatin1Char('[') + when.toString(QStringLiteral("yyyyMMdd HH:mm:ss")) +
         QStringLiteral("],");
}

QString FilePath(const QString& fileName) { return StationFolder::FilePath(fileName); }

bool AppendLine(const QString& fileName, const QString& line) {
  // Opened and closed for every line, so every control of the process can share the file
  // and nothing is lost when the program ends abruptly.
  QFile file(FilePath(fileName));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
  const bool ok = file.write(bytes) == bytes.size();
  file.close();
  return ok && file.error() == QFileDevice::NoError;
}

bool WriteManagerLine(const QString& text) {
  return AppendLine(QStringLiteral("SnmpLog.Log"),
                    ManagerStamp(QDateTime::currentDateTime()) + text);
}

bool WriteAgentLine(const QString& text) {
  return AppendLine(QStringLiteral("SnmpLog.Log"),
                    AgentStamp(QDateTime::currentDateTime()) + text);
}

bool WriteErrLine(const QString& text) {
  return AppendLine(QStringLiteral("SnmpErr.Log"), ErrStamp(QDateTime::currentDateTime()) + text);
}

void Rotate(const QString& baseName, const QDate& today) {
  const QString path = FilePath(baseName + QStringLiteral(".Log"));
  const QFileInfo info(path);
  if (!info.exists() || info.size() <= kRotateAbove) return;
  const QString dated =
      FilePath(baseName + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".Log"));
  // QFile::rename refuses an existing target, which keeps an earlier rotation of the day.
  QFile::rename(path, dated);
}

}  // namespace SnmpLog
