#include "BkFile.h"

#include "DbConnection.h"
#include "PrivateFiles.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "cIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isSqliteDatabase(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// A database is copied by SQLite itself, as one consistent moment: its latest commits
// may stand only in the write-ahead log beside the file, and a plain copy could catch
// the file in the middle of a checkpoint.
bool copyDatabase(const QString& source, const QString& target) {
  try {
    DbConnection db;
    DbSource s;
    s.FilePath = source;
    db.Open(s);
    db.Execute(QStringLiteral("VACUUM INTO ?"), {target});
    return true;
  } catch (const RaisedError& e) {
    qWarning("backup of %s failed: %s", qPrintable(source), qPrintable(e.Description));
    return false;
  }
}

}  // namespace

QString BkFile::BackupFolder(const QDate& day) {
  return StationFolder::FilePath(QStringLiteral("BackupDB/") + day.toString(QStringLiteral("yyyyMMdd")));
}

bool BkFile::QueryBackFile(const QDate& today) {
  const QString mode = gIniFile().GetString(QStringLiteral("BackUpFile"), QStringLiteral("optBackUp"),
                                            QStringLiteral("0")).trimmed();
  const QString folder = BackupFolder(today);
  if (mode == QLatin1String("2")) return false;
  if (mode != QLatin1String("1") && QFileInfo::exists(folder)) return false;
  if (!QDir().mkpath(folder)) return false;
  // The copies hold what the originals hold: their owner's alone, whatever the mask.
  PrivateFiles::MakeOwnerOnly(QFileInfo(folder).absolutePath());
  PrivateFiles::MakeOwnerOnly(folder);
  bool copied = false;
  for (const QString& source : sources_) {
    if (!QFileInfo::exists(source)) continue;
    // Through a temporary name, so a backup folder never holds half a file.
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!(isSqliteDatabase(source) ? copyDatabase(source, part) : QFile::copy(source, part))) {
      QFile::remove(part);
      continue;
    }
    PrivateFiles::MakeOwnerOnly(part);
    QFile::remove(target);
    copied = QFile::rename(part, target) || copied;
  }
  return copied;
}
