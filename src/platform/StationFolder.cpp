#include "StationFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& current() {
  static QString path;
  return path;
}
QString clean(const QString& p) { return QDir::cleanPath(QFileInfo(p).absoluteFilePath()); }
}  // namespace

namespace StationFolder {

QString Resolve(const QStringList& arguments) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("--home") && i + 1 < arguments.size()) return clean(arguments[i + 1]);
    if (a.startsWith(QLatin1String("--home="))) return clean(a.mid(7));
  }
  const QString env = qEnvironmentVariable("VELTRIM_HOME");
  if (!env.isEmpty()) return clean(env);
  if (QCoreApplication::instance()) return clean(QCoreApplication::applicationDirPath());
  return clean(QDir::currentPath());
}

void Init(const QStringList& arguments) { current() = Resolve(arguments); }

QString AppPath() {
  if (current().isEmpty()) current() = Resolve({});
  return current();
}

void SetAppPath(const QString& path) { current() = clean(path); }

QString FilePath(const QString& relative) {
  QString r = relative;
  r.replace('\\', '/');
  while (r.startsWith('/')) r.remove(0, 1);
  return AppPath() + '/' + r;
}

}  // namespace StationFolder
