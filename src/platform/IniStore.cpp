#include "IniStore.h"

#include "AnsiCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

// A file as its lines' bytes, so that a rewrite hands back every line it does not
// change byte for byte, whatever its encoding. A file that is not valid UTF-8 was
// written in the ANSI code page (stations' existing files are) and is read and
// written back in it; line ends follow the file's first line.
struct IniText {
  QByteArray Bom;
  QList<QByteArray> Raw;  // each line without its line end
  QStringList Lines;      // the same lines decoded
  bool Ansi = false;
  QByteArray Eol = "\n";

  QString decode(const QByteArray& b) const {
    return Ansi ? AnsiCodec::FromAnsi(b) : QString::fromUtf8(b);
  }
  QByteArray encode(const QString& s) const { return Ansi ? AnsiCodec::ToAnsi(s) : s.toUtf8(); }
};

IniText readText(const QString& file) {
  IniText t;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return t;
  QByteArray all = f.readAll();
  if (all.startsWith("\xEF\xBB\xBF")) {
    t.Bom = all.left(3);
    all.remove(0, 3);
  }
  t.Ansi = !QUtf8StringView(all).isValidUtf8();
  const qsizetype firstLf = all.indexOf('\n');
  if (firstLf > 0 && all[firstLf - 1] == '\r') t.Eol = "\r\n";
  t.Raw = all.split('\n');
  if (!t.Raw.isEmpty() && t.Raw.last().isEmpty()) t.Raw.removeLast();
  for (QByteArray& l : t.Raw)
    if (l.endsWith('\r')) l.chop(1);
  t.Lines.reserve(t.Raw.size());
  for (const QByteArray& l : t.Raw) t.Lines << t.decode(l);
  return t;
}

QStringList readLines(const QString& file) { return readText(file).Lines; }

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
  IniText text = readText(file);
  const QStringList& lines = text.Lines;
  QList<QByteArray>& raw = text.Raw;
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
      raw[i] = text.encode(newLine);
      done = true;
    } else if (!lines[i].trimmed().isEmpty()) {
      insertAt = i + 1;
    }
  }
  if (!done) {
    if (sectionAt < 0) {
      if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) raw << QByteArray();
      raw << text.encode('[' + section.trimmed() + ']') << text.encode(newLine);
    } else {
      raw.insert(insertAt, text.encode(newLine));
    }
  }
  QDir().mkpath(QFileInfo(file).absolutePath());
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(text.Bom);
  for (const QByteArray& l : raw) {
    out.write(l);
    out.write(text.Eol);
  }
  return out.commit();
}

}  // namespace IniStore
