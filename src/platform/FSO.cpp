#include "FSO.h"

#include "RaisedError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
[[noreturn]] void raiseFso(int number, const QString& what, const QString& path) {
  throw RaisedError(number, QStringLiteral("FSO"), what + QStringLiteral(": ") + path);
}

// The read-only attribute: no write permission for the owner (also for root, who could
// write anyway).
bool isWritable(const QFileInfo& info) {
  return info.permission(QFileDevice::WriteOwner);
}
}  // namespace

bool FSO::FolderExists(const QString& folderspec) const {
  return !folderspec.isEmpty() && QFileInfo(folderspec).isDir();
}

bool FSO::FileExists(const QString& filespec) const {
  const QFileInfo info(filespec);
  return !filespec.isEmpty() && info.exists() && !info.isDir();
}

void FSO::CreateFolder(const QString& foldername) const {
  if (QFileInfo::exists(foldername))
    raiseFso(kErrFsoFileAlreadyExists, QStringLiteral("File already exists"), foldername);
  if (foldername.isEmpty() || !QDir().mkdir(foldername))
    raiseFso(kErrFsoPathNotFound, QStringLiteral("Path not found"), foldername);
}

void FSO::DeleteFile(const QString& filespec) const {
  if (!FileExists(filespec)) raiseFso(kErrFileNotFound, QStringLiteral("File not found"), filespec);
  if (!isWritable(QFileInfo(filespec)) || !QFile::remove(filespec))
    raiseFso(kErrFsoPermissionDenied, QStringLiteral("Permission denied"), filespec);
}

void FSO::DeleteFolder(const QString& folderspec) const {
  if (!FolderExists(folderspec))
    raiseFso(kErrFsoPathNotFound, QStringLiteral("Path not found"), folderspec);
  // A read-only file anywhere below stops the deletion before anything is removed.
  QDirIterator it(folderspec, QDir::Files | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    if (!isWritable(it.fileInfo()))
      raiseFso(kErrFsoPermissionDenied, QStringLiteral("Permission denied"), it.filePath());
  }
  if (!QDir(folderspec).removeRecursively())
    raiseFso(kErrFsoPermissionDenied, QStringLiteral("Permission denied"), folderspec);
}

void FSO::CopyFile(const QString& source, const QString& destination) const {
  if (!FileExists(source)) raiseFso(kErrFileNotFound, QStringLiteral("File not found"), source);
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    raiseFso(kErrFsoPermissionDenied, QStringLiteral("Permission denied"), source);
  // Written to a temporary file and renamed into place, so a failure never leaves a
  // half-written destination (the destination may be a database file).
  QSaveFile out(destination);
  if (!out.open(QIODevice::WriteOnly))
    raiseFso(kErrFsoPermissionDenied, QStringLiteral("Permission denied"), destination);
  char buffer[65536];
  for (;;) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n < 0) {
      out.cancelWriting();
      raiseFso(kErrFsoPermissionDenied, QStringLiteral("Permission denied"), source);
    }
    if (n == 0) break;
    if (out.write(buffer, n) != n) {
      out.cancelWriting();
      raiseFso(kErrFsoPermissionDenied, QStringLiteral("Permission denied"), destination);
    }
  }
  if (!out.commit()) raiseFso(kErrFsoPermissionDenied, QStringLiteral("Permission denied"), destination);
}
