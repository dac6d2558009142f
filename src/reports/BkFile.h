#pragma once
// The backup of the station's data files: the listed files copied into a dated folder
// "yyyyMMdd" under "BackupDB" in the folder AppSet.INI BackUpFile/BackupPath names (the
// station folder by default). At the end of a run optBackUp says when: "0" once a day
// (only while today's folder does not exist), "1" at every end, anything else never;
// BackupNow backs up at once. A SQLite database is copied with the rows it holds at one
// moment, its write-ahead log included; a station on PostgreSQL adds a pg_dump of its
// network database ("Veltrim.dump", restored with pg_restore). Every copy goes through
// a ".part" name, so a backup folder never holds half a file.
//
// The dated folders are kept to BackupFolderQnt (3 to 100, default 5): before each
// copy, when that many exist, the one with the smallest name goes, never today's.
#include "DbConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What a backup did: whether it copied, and why it stopped (folder, file and reason).
struct BackupResult {
  bool Copied = false;
  QString Error;
  bool Failed() const { return !Error.isEmpty(); }
};

class BkFile {
 public:
  void SetSourceFiles(const QStringList& files) { sources_ = files; }
  const QStringList& SourceFiles() const { return sources_; }
  // The server database to dump beside the files, asked at each backup (the network
  // database is opened after the list is set); none for a SQLite station.
  void SetServerDatabase(std::function<std::optional<DbSource>()> source) { server_ = std::move(source); }
  // The dump program; a bare name is looked up in PATH.
  QString PgDumpProgram = QStringLiteral("pg_dump");

  // The backup due at the end of a run, by optBackUp.
  BackupResult QueryBackFile(const QDate& today = QDate::currentDate());
  // Backs up at once. A source file that is missing stops it before anything is copied.
  BackupResult BackupNow(const QDate& today = QDate::currentDate());

  // BackupPath as stored (the station folder when unset, written back).
  static QString BackupPath();
  static void SetBackupPath(const QString& path);
  static QString BackupFolder(const QDate& day);
  // BackupFolderQnt kept between 3 and 100; a text that is no number gives 5. A
  // corrected value is written back.
  static int GetBackupFolderQnt();
  // The dated folder to delete before a copy into today's: the smallest name once at
  // least BackupFolderQnt exist, today's excepted; empty when none is due.
  static QString FindOldestBackupFolder(const QString& root, const QDate& today);

 private:
  QString backupOneFile(const QString& root, const QString& file, const QDate& today);
  QString dumpServer(const QString& folder, const DbSource& s);

  QStringList sources_;
  std::function<std::optional<DbSource>()> server_;
};
