#include "IniStore.h"

#include "AnsiCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

QStringList readLines(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
  for (QString& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool isSectionLine(const QString& line, QString* name) {
  QString t = line.trimmed();
  if (!t.startsWith('[')) return false;
  qsizetype close = t.indexOf(']');
  if (close < 0) return false;
  *name = t.mid(1, close - 1).trimmed();
  return true;
}

// The key name of a "key=value" line, or a null string for other lines.
QString keyOf(const QString& line, QString* value) {
  QString t = line.trimmed();
  if (t.isEmpty() || t.startsWith(';')) return QString();
  qsizetype eq = line.indexOf('=');
  if (eq < 0) return QString();
  if (value) *value = line.mid(eq + 1);
  return line.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

namespace IniStore {

QString GetProfileString(const QString& file, const QString& section, const QString& key,
                         int bufferSize) {
  const QStringList lines = readLines(file);
  bool inSection = false;
  for (const QString& line : lines) {
    QString name;
    if (isSectionLine(line, &name)) {
      inSection = sameName(name, section.trimmed());
      continue;
    }
    if (!inSection) continue;
    QString value;
    QString k = keyOf(line, &value);
    if (k.isNull() || !sameName(k, key.trimmed())) continue;
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.mid(1, value.size() - 2);
    return AnsiCodec::LeftAnsiBytes(value, bufferSize - 1);
  }
  return QString();
}

bool WriteProfileString(const QString& file, const QString& rawSection, const QString& rawKey,
                        const QString& rawValue) {
  // A line break written as it stands would end the line and start other keys or
  // sections of the writer's choosing.
  auto oneLine = [](QString text) {
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  };
  const QString section = oneLine(rawSection), key = oneLine(rawKey), value = oneLine(rawValue);
  QStringList lines = readLines(file);
  const QString newLine = key.trimmed() + '=' + value;
  qsizetype sectionAt = -1, insertAt = -1;
  bool done = false;
  for (qsizetype i = 0; i < lines.size() && !done; ++i) {
    QString name;
    if (isSectionLine(lines[i], &name)) {
      if (sectionAt >= 0) break;  // end of our section
      if (sameName(name, section.trimmed())) { sectionAt = i; insertAt = i + 1; }
      continue;
    }
    if (sectionAt < 0) continue;
    QString k = keyOf(lines[i], nullptr);
    if (!k.isNull() && sameName(k, key.trimmed())) {
      lines[i] = newLine;
      done = true;
    } else if (!lines[i].trimmed().isEmpty()) {
      insertAt = i + 1;
    }
  }
  if (!done) {
    if (sectionAt < 0) {
      if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
      lines << '[' + section.trimmed() + ']' << newLine;
    } else {
      lines.insert(insertAt, newLine);
    }
  }
  QDir().mkpath(QFileInfo(file).absolutePath());
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(lines.join('\n').toUtf8());
  out.write("\n");
  return out.commit();
}

}  // namespace IniStore
