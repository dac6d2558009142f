#include "modDBFile.h"

#include "DbConnection.h"
#include "FSO.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "cCrtInfo.h"

#include <QFileInfo>

namespace {

QString liveDbName() { return StationFolder::FilePath(gCrtInfo().UserDataBase()); }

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

void CompactDb(const FSO& fso, DbConnection& live) {
  if (!fso.FolderExists(PackDbFolder())) fso.CreateFolder(PackDbFolder());
  if (fso.FileExists(TempDbName())) fso.DeleteFile(TempDbName());
  live.Execute(QStringLiteral("VACUUM INTO ?"), {TempDbName()});
}

void CopyBackDb(const FSO& fso) {
  // The copy replaces the file in one rename: the folder never lacks the database.
  fso.CopyFile(TempDbName(), liveDbName());
}

void ClearPackDbFolder(const FSO& fso) {
  if (fso.FolderExists(PackDbFolder())) fso.DeleteFolder(PackDbFolder());
}

}  // namespace

QString PackDbFolder() { return StationFolder::FilePath(QStringLiteral("PackDB")); }
QString TempDbName() { return StationFolder::FilePath(QStringLiteral("PackDB\\NwindKorean.db")); }

bool PackDatabase() {
  DbConnection& shared = gADO().Connection();
  const bool postgres = shared.IsPostgres();  // the engine it was opened on, open or not
  gADO().ConADO().CloseDB();
  if (postgres) return false;  // the server keeps its own files compact
  const FSO fso;
  if (!fso.FileExists(liveDbName())) return false;
  // A write-ahead log beside the file belongs to the old file and would be replayed
  // into the new one.
  if (QFileInfo(liveDbName() + QStringLiteral("-wal")).size() > 0) return false;
  bool replaced = false;
  try {
    // The lock connection holds the write lock from the copy to the rename, so no row
    // can reach the live file after it was copied; while another connection writes,
    // the lock is refused and nothing is compacted.
    DbConnection lock;
    lock.Open(sqliteSource(liveDbName()));
    lock.Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    lock.Execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
      DbConnection reader;
      reader.Open(sqliteSource(liveDbName()));
      CompactDb(fso, reader);
      if (copyMatches(reader, TempDbName())) {
        reader.Close();
        CopyBackDb(fso);
        replaced = true;
      }
    } catch (const RaisedError&) {
      // The live file is untouched; the work folder is cleared below.
    }
    try {
      lock.Execute(QStringLiteral("ROLLBACK"));
    } catch (const RaisedError&) {
    }
    lock.Close();
  } catch (const RaisedError&) {
  }
  try {
    ClearPackDbFolder(fso);
  } catch (const RaisedError&) {
  }
  return replaced;
}
