#include "BkFile.h"

#include "StationFolder.h"
#include "cIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
  bool copied = false;
  for (const QString& source : sources_) {
    if (!QFileInfo::exists(source)) continue;
    // Through a temporary name, so a backup folder never holds half a file.
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part)) continue;
    QFile::remove(target);
    copied = QFile::rename(part, target) || copied;
  }
  return copied;
}
