#include "PrivateFiles.h"

#include "modErr.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {

namespace {

constexpr int kErrPermissionDenied = 70;
const QString kSource = QStringLiteral("PrivateFiles");

QString octal(mode_t mode) { return QStringLiteral("0%1").arg(mode & 07777, 3, 8, QLatin1Char('0')); }

// Why a folder open to others is not ours to close: "" when it is.
QString keptOpenBecause(const QString& path, const struct stat& st) {
  if (st.st_mode & S_ISVTX) return QStringLiteral("it is a shared folder");
  if (st.st_uid != geteuid()) return QStringLiteral("it belongs to another user");
  if (QCoreApplication::instance() &&
      QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
    return QStringLiteral("it holds the program itself");
  return QString();
}

}  // namespace

void UseOwnerOnlyModes() { ::umask(077); }

bool Tighten(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  // A link is not followed: what it points at is not the station's to change.
  if (::lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode)) return true;
  if ((st.st_mode & 077) == 0) return true;
  const QString name = QDir::toNativeSeparators(path);
  if (S_ISDIR(st.st_mode)) {
    const QString because = keptOpenBecause(path, st);
    if (!because.isEmpty()) {
      LogError(kSource, kErrPermissionDenied,
               QStringLiteral("%1 is open to other users (mode %2) and is left so: %3").arg(name, octal(st.st_mode), because));
      return false;
    }
  } else if (!S_ISREG(st.st_mode)) {
    return true;
  }
  const mode_t tight = st.st_mode & 07700;
  if (::chmod(native.constData(), tight) != 0) {
    LogError(kSource, kErrPermissionDenied,
             QStringLiteral("%1 is open to other users (mode %2) and could not be closed").arg(name, octal(st.st_mode)));
    return false;
  }
  LogError(kSource, kErrPermissionDenied,
           QStringLiteral("%1 was open to other users (mode %2); now %3").arg(name, octal(st.st_mode), octal(tight)));
  return true;
}

bool TightenTree(const QString& folder) {
  if (!QFileInfo(folder).isDir()) return true;
  bool closed = Tighten(folder);
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) closed = Tighten(it.next()) && closed;
  return closed;
}

bool MakeOwnerOnly(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
  return ::chmod(QFile::encodeName(path).constData(), info.isDir() ? 0700 : 0600) == 0;
}

}  // namespace PrivateFiles
