// The backup at the end of a run: a database is copied with every committed row, also
// those still standing only in its write-ahead log, and other files as they are.
#include "BkFile.h"

#include "DbConnection.h"
#include "IniStore.h"
#include "StationFolder.h"
#include "TestSupport.h"
#include "cIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The rows of table T in a database file; 0 when the file lacks the table.
int Rows(const QString& file) {
  DbConnection db;
  DbSource s;
  s.FilePath = file;
  db.Open(s);
  const DbRows r = db.Select("SELECT name FROM sqlite_master WHERE name = 'T'");
  return r.Rows.isEmpty() ? 0 : db.Select("SELECT COUNT(*) FROM T").Rows[0][0].toInt();
}

class Backup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    saved_ = StationFolder::AppPath();
    StationFolder::SetAppPath(dir.path());
    gIniFile().FileName = dir.filePath("AppSet.INI");
    IniStore::WriteProfileString(dir.filePath("AppSet.INI"), "BackUpFile", "optBackUp", "1");
    backup.SetSourceFiles({dir.filePath("Veltrim.db"), dir.filePath("AppSet.INI")});
  }
  void TearDown() override { StationFolder::SetAppPath(saved_); }
  QString copied(const QString& name) const { return QDir(BkFile::BackupFolder(QDate::currentDate())).filePath(name); }

  QTemporaryDir dir;
  BkFile backup;
  QString saved_;
};

TEST_F(Backup, ARowCommittedJustBeforeIsInTheCopy) {
  // The station's connection stays open, so its last commits are not yet in the file.
  DbConnection live;
  live.Open(testsupport::NewSqliteSource(dir, "Veltrim.db"), true);
  live.Execute("CREATE TABLE T (Id INTEGER)");
  for (int i = 0; i < 5; ++i) live.Execute("INSERT INTO T VALUES (?)", {i});

  // A copy of the file alone misses them.
  ASSERT_TRUE(QFile::copy(dir.filePath("Veltrim.db"), dir.filePath("Plain.db")));
  ASSERT_LT(Rows(dir.filePath("Plain.db")), 5);

  ASSERT_TRUE(backup.QueryBackFile());
  EXPECT_EQ(Rows(copied("Veltrim.db")), 5);
  EXPECT_FALSE(QFile::exists(copied("Veltrim.db.part")));
  QFile ini(dir.filePath("AppSet.INI")), iniCopy(copied("AppSet.INI"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  ASSERT_TRUE(iniCopy.open(QIODevice::ReadOnly));
  EXPECT_EQ(iniCopy.readAll(), ini.readAll());
}

TEST_F(Backup, AFileThatIsNoDatabaseIsCopiedAsItIs) {
  QFile db(dir.filePath("Veltrim.db"));
  ASSERT_TRUE(db.open(QIODevice::WriteOnly));
  db.write("not a database");
  db.close();
  ASSERT_TRUE(backup.QueryBackFile());
  QFile copy(copied("Veltrim.db"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), "not a database");
}

// The copies hold the operators' password hashes and the communities: they are their
// owner's alone even when the process's mask would let others read what it creates.
TEST_F(Backup, TheCopiesAndTheirFoldersAreTheOwnersAloneWhateverTheMask) {
  DbConnection live;
  live.Open(testsupport::NewSqliteSource(dir, "Veltrim.db"), true);
  live.Execute("CREATE TABLE T (Id INTEGER)");
  const mode_t before = ::umask(022);
  const bool made = backup.QueryBackFile();
  ::umask(before);
  ASSERT_TRUE(made);
  const QString day = BkFile::BackupFolder(QDate::currentDate());
  const std::pair<QString, int> cases[] = {
      {QFileInfo(day).absolutePath(), 0700},
      {day, 0700},
      {copied("Veltrim.db"), 0600},
      {copied("AppSet.INI"), 0600},
  };
  for (const auto& [path, mode] : cases) EXPECT_EQ(testsupport::FileMode(path), mode) << path.toStdString();
}

}  // namespace
