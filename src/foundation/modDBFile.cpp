#include "modDBFile.h"

#include "DbConnection.h"
#include "FSO.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "cCrtInfo.h"

#include <QFileInfo>

namespace {

// The file the shared connection was opened on (the database folder of DBSource), or
// the station folder's when it was never opened.
QString liveDbName() {
  const QString opened = gADO().Connection().Source().FilePath;
  return opened.isEmpty() ? StationFolder::FilePath(gCrtInfo().UserDataBase()) : opened;
}

// The work folder lies beside the file, so the copy replaces it by a rename.
QString packFolderOf(const QString& live) { return QFileInfo(live).absolutePath() + QStringLiteral("/PackDB"); }
QString tempDbOf(const QString& live) { return packFolderOf(live) + QStringLiteral("/NwindKorean.db"); }

DbSource sqliteSource(const QString& file) {
  DbSource s;
  s.FilePath = file;
  return s;
}

// Every table of the copy holds as many rows as the live one, and SQLite finds the
// copy sound.
bool copyMatches(DbConnection& live, const QString& copyFile) {
  DbConnection copy;
  copy.Open(sqliteSource(copyFile));
  const DbRows check = copy.Select(QStringLiteral("PRAGMA integrity_check"));
  if (check.Rows.size() != 1 || check.Rows[0][0].toString() != QLatin1String("ok")) return false;
  QStringList liveTables = live.Tables(), copyTables = copy.Tables();
  liveTables.sort();
  copyTables.sort();
  if (liveTables != copyTables) return false;
  for (const QString& t : liveTables) {
    const QString count = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString(t).replace('"', "\"\""));
    if (live.Select(count).Rows[0][0].toLongLong() != copy.Select(count).Rows[0][0].toLongLong()) return false;
  }
  return true;
}

void CompactDb(const FSO& fso, DbConnection& live, const QString& file) {
  if (!fso.FolderExists(packFolderOf(file))) fso.CreateFolder(packFolderOf(file));
  if (fso.FileExists(tempDbOf(file))) fso.DeleteFile(tempDbOf(file));
  live.Execute(QStringLiteral("VACUUM INTO ?"), {tempDbOf(file)});
}

void CopyBackDb(const FSO& fso, const QString& file) {
  // The copy replaces the file in one rename: the folder never lacks the database.
  fso.CopyFile(tempDbOf(file), file);
}

void ClearPackDbFolder(const FSO& fso, const QString& file) {
  if (fso.FolderExists(packFolderOf(file))) fso.DeleteFolder(packFolderOf(file));
}

}  // namespace

QString PackDbFolder() { return StationFolder::FilePath(QStringLiteral("PackDB")); }
QString TempDbName() { return StationFolder::FilePath(QStringLiteral("PackDB\\NwindKorean.db")); }

bool PackDatabase() {
  DbConnection& shared = gADO().Connection();
  const bool postgres = shared.IsPostgres();  // the engine it was opened on, open or not
  const QString live = liveDbName();
  gADO().ConADO().CloseDB();
  if (postgres) return false;  // the server keeps its own files compact
  const FSO fso;
  if (!fso.FileExists(live)) return false;
  bool replaced = false;
  try {
    // One connection does the work and holds the file to itself from the copy to the
    // rename, so no row can reach the live file after it was copied; while another
    // connection has the file open or writes to it, nothing is compacted.
    DbConnection lock;
    lock.Open(sqliteSource(live));
    lock.Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    // Committed rows may still stand only in the write-ahead log, which belongs to the
    // old file and would be replayed into the new one. Going back to the rollback
    // journal folds the log into the file and removes it, and is refused while any
    // other connection has the file open: its later writes would reach the old file
    // after the rename. The next open takes the log up again.
    if (lock.WriteAheadLog()) {
      const DbRows mode = lock.Select(QStringLiteral("PRAGMA journal_mode = DELETE"));
      if (mode.Rows.isEmpty() || mode.Rows[0][0].toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw RaisedError(kErrProvider, QStringLiteral("QtSql"), QStringLiteral("the database is open elsewhere"));
    }
    // The exclusive lock is kept after this empty transaction, until the close.
    lock.Execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    lock.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    lock.Execute(QStringLiteral("COMMIT"));
    try {
      CompactDb(fso, lock, live);
      if (copyMatches(lock, tempDbOf(live))) {
        CopyBackDb(fso, live);
        replaced = true;
      }
    } catch (const RaisedError&) {
      // The live file is untouched; the work folder is cleared below.
    }
    lock.Close();
  } catch (const RaisedError&) {
  }
  try {
    ClearPackDbFolder(fso, live);
  } catch (const RaisedError&) {
  }
  return replaced;
}
