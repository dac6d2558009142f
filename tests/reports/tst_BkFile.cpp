// The backup: a database is copied with every committed row, also those still standing
// only in its write-ahead log, and other files as they are; the plans, the number of
// dated folders kept, the backup path, a missing source, and a server database dumped
// by pg_dump with its password in the environment. In temporary folders, with the day
// given.
#include "BkFile.h"
#include "CommandRunner.h"
#include "ModelFixture.h"

#include "DbConnection.h"
#include "IniStore.h"
#include "RealCommands.h"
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
  QString copied(const QString& name, const QDate& d = QDate::currentDate()) const {
    return QDir(BkFile::BackupFolder(d)).filePath(name);
  }

  void write(const QString& name, const QByteArray& content) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void setOption(const QString& key, const QString& value) { gIniFile().SetString("BackUpFile", key, value); }
  QString root() const { return dir.filePath("BackupDB"); }
  // The folders of the backup root, by name.
  QStringList folders() const { return QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
  static QString name(const QDate& d) { return d.toString("yyyyMMdd"); }

  QTemporaryDir dir;
  BkFile backup;
  QString saved_;
};

// Two plain files stand for the station's database and settings.
class Plans : public Backup {
 protected:
  void SetUp() override {
    Backup::SetUp();
    write("Veltrim.db", "rows");
    backup.SetSourceFiles({dir.filePath("Veltrim.db"), dir.filePath("AppSet.INI")});
  }
  QString copy(const QDate& d) const { return QDir(root()).filePath(name(d) + "/Veltrim.db"); }
  const QDate day{2026, 4, 1};
};

TEST_F(Plans, EachPlanBacksUpAtTheEndOfARunAsItSays) {
  struct Case {
    const char* plan;
    bool first, second;  // a copy after the first end; the second end's content in it
  };
  const Case cases[] = {{"0", true, false}, {"1", true, true}, {"2", false, false}, {"7", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    QDir(root()).removeRecursively();
    write("Veltrim.db", "first");
    setOption("optBackUp", c.plan);
    EXPECT_EQ(backup.QueryBackFile(day).Copied, c.first);
    EXPECT_EQ(read(copy(day)), c.first ? QByteArray("first") : QByteArray());
    write("Veltrim.db", "second");
    const BackupResult again = backup.QueryBackFile(day);
    EXPECT_FALSE(again.Failed());
    EXPECT_EQ(read(copy(day)), c.second ? QByteArray("second") : c.first ? QByteArray("first") : QByteArray());
    // The button backs up whatever the plan.
    write("Veltrim.db", "button");
    EXPECT_TRUE(backup.BackupNow(day).Copied);
    EXPECT_EQ(read(copy(day)), "button");
    EXPECT_EQ(read(QDir(root()).filePath(name(day) + "/AppSet.INI")), read(dir.filePath("AppSet.INI")));
  }
}

TEST_F(Plans, FiveFoldersKeptLeaveFourAfterEachDaysBackup) {
  setOption("BackupFolderQnt", "5");
  QStringList expected;
  for (int i = 0; i < 8; ++i) {
    const QDate d = day.addDays(i);
    ASSERT_FALSE(backup.BackupNow(d).Failed());
    expected << name(d);
    if (expected.size() > 4) expected.removeFirst();
    EXPECT_EQ(folders(), expected) << "day " << i + 1;
  }
}

TEST_F(Plans, AFolderCountOutOfRangeIsWrittenBackCorrected) {
  const std::pair<const char*, const char*> cases[] = {{"2", "3"}, {"word", "5"}, {"250", "100"}, {"7", "7"}};
  for (const auto& [stored, corrected] : cases) {
    SCOPED_TRACE(stored);
    setOption("BackupFolderQnt", stored);
    // The count is read once a dated folder is there.
    ASSERT_FALSE(backup.BackupNow(day).Failed());
    EXPECT_EQ(gIniFile().GetString("BackUpFile", "BackupFolderQnt", ""), corrected);
  }
}

TEST_F(Plans, OnlyFoldersNamedByEightDigitsCountAndGo) {
  setOption("BackupFolderQnt", "3");
  const QStringList others = {"2026-03-01", "notes", "1234567", "123456789"};
  ASSERT_TRUE(QDir().mkpath(root()));
  for (const QString& o : others) ASSERT_TRUE(QDir(root()).mkdir(o));
  QFile file(QDir(root()).filePath("20000101"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(backup.BackupNow(day.addDays(i)).Failed());
  QStringList expected = others;
  expected << name(day.addDays(3)) << name(day.addDays(4));
  expected.sort();
  EXPECT_EQ(folders(), expected);
  EXPECT_TRUE(QFile::exists(QDir(root()).filePath("20000101")));
}

TEST_F(Plans, TodaysFolderSurvivesAClockSetBack) {
  setOption("BackupFolderQnt", "3");
  for (int i = 10; i < 13; ++i) ASSERT_FALSE(backup.BackupNow(day.addDays(i)).Failed());
  ASSERT_FALSE(backup.BackupNow(day).Failed());
  EXPECT_EQ(folders(), (QStringList{name(day), name(day.addDays(12))}));
  EXPECT_EQ(read(copy(day)), "rows");
}

TEST_F(Plans, AMissingBackupPathGivesTheStationFolderWrittenBack) {
  setOption("BackupPath", dir.filePath("gone"));
  ASSERT_TRUE(backup.BackupNow(day).Copied);
  EXPECT_EQ(read(copy(day)), "rows");
  EXPECT_EQ(gIniFile().GetString("BackUpFile", "BackupPath", ""), dir.path());
  // Another existing folder is used as it is.
  QTemporaryDir elsewhere;
  setOption("BackupPath", elsewhere.path());
  ASSERT_TRUE(backup.BackupNow(day).Copied);
  EXPECT_TRUE(QFile::exists(QDir(elsewhere.path()).filePath("BackupDB/" + name(day) + "/Veltrim.db")));
}

TEST_F(Plans, AMissingDatabaseGivesNoBackupAtAllAndSaysWhy) {
  QFile::remove(dir.filePath("Veltrim.db"));
  const BackupResult r = backup.BackupNow(day);
  EXPECT_FALSE(r.Copied);
  EXPECT_TRUE(r.Error.contains("Veltrim.db")) << r.Error.toStdString();
  EXPECT_FALSE(QFile::exists(root()));
}

TEST_F(Plans, AFolderThatCannotBeMadeIsReportedWithFolderAndFile) {
  // A file where the dated folder would go.
  ASSERT_TRUE(QDir().mkpath(root()));
  QFile blocker(QDir(root()).filePath(name(day)));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const BackupResult r = backup.BackupNow(day);
  EXPECT_FALSE(r.Copied);
  EXPECT_TRUE(r.Error.contains(name(day)) && r.Error.contains("Veltrim.db")) << r.Error.toStdString();
}

// A station on PostgreSQL: the settings file copied, the network database dumped.
class ServerBackup : public Backup {
 protected:
  void SetUp() override {
    Backup::SetUp();
    backup.SetSourceFiles({dir.filePath("AppSet.INI")});
  }
  const QDate day{2026, 4, 1};
};

TEST_F(ServerBackup, ThePasswordTravelsInTheEnvironmentOnly) {
  DbSource s;
  s.Engine = "QPSQL";
  s.Host = "127.0.0.1";
  s.Port = 5433;
  s.Database = "veltrim";
  s.User = "station";
  s.Password = "s3cret-word";
  backup.SetServerDatabase([s] { return std::optional<DbSource>(s); });
  modeltest::RecordingRunner runner;
  backup.BackupNow(day);
  ASSERT_EQ(runner.Lines.size(), 1);
  EXPECT_TRUE(runner.Lines[0].startsWith("pg_dump --format=custom")) << runner.Lines[0].toStdString();
  EXPECT_FALSE(runner.Lines[0].contains("s3cret")) << runner.Lines[0].toStdString();
  for (const char* a : {"--host=127.0.0.1", "--port=5433", "--username=station", "--dbname=veltrim"})
    EXPECT_TRUE(runner.Lines[0].contains(a)) << a;
  ASSERT_EQ(runner.Environments.size(), 1);
  EXPECT_TRUE(runner.Environments[0].contains("PGPASSWORD=s3cret-word"));
}

TEST_F(ServerBackup, AMissingDumpProgramStillCopiesTheSettingsAndSaysSo) {
  DbSource s;
  s.Engine = "QPSQL";
  s.Database = "veltrim";
  backup.SetServerDatabase([s] { return std::optional<DbSource>(s); });
  backup.PgDumpProgram = dir.filePath("no-such-pg_dump");
  testsupport::RealCommands real;
  const BackupResult r = backup.BackupNow(day);
  EXPECT_TRUE(r.Failed());
  EXPECT_TRUE(r.Error.contains("Veltrim.dump")) << r.Error.toStdString();
  EXPECT_EQ(read(copied("AppSet.INI", day)), read(dir.filePath("AppSet.INI")));
  EXPECT_FALSE(QFile::exists(copied("Veltrim.dump", day)));
  EXPECT_FALSE(QFile::exists(copied("Veltrim.dump.part", day)));
}

TEST_F(ServerBackup, TheDumpRestoresIntoAnEmptyDatabaseWithItsRows) {
  if (!testsupport::PostgresWanted()) GTEST_SKIP() << "no PostgreSQL server";
  const DbSource s = testsupport::NewPostgresDatabase();
  {
    DbConnection db;
    db.Open(s);
    db.Execute("CREATE TABLE T (Id INTEGER, Name TEXT)");
    for (int i = 0; i < 5; ++i) db.Execute("INSERT INTO T VALUES (?, ?)", {i, QString("row %1").arg(i)});
  }
  backup.SetServerDatabase([s] { return std::optional<DbSource>(s); });
  testsupport::RealCommands real;
  const BackupResult r = backup.BackupNow(day);
  ASSERT_FALSE(r.Failed()) << r.Error.toStdString();
  ASSERT_TRUE(QFile::exists(copied("Veltrim.dump", day)));
  EXPECT_EQ(testsupport::FileMode(copied("Veltrim.dump", day)), 0600);

  const DbSource empty = testsupport::NewPostgresDatabase();
  CommandOptions options;
  options.TimeoutMs = 60000;
  if (!empty.Password.isEmpty()) options.Environment << "PGPASSWORD=" + empty.Password;
  const CommandResult restored = CommandRunner::Current().RunWith(
      "pg_restore", {"--no-owner", "--host=" + empty.Host, "--port=" + QString::number(empty.Port),
                     "--username=" + empty.User, "--dbname=" + empty.Database, copied("Veltrim.dump", day)},
      options);
  ASSERT_TRUE(restored.Started && restored.ExitCode == 0) << restored.Output.toStdString();
  DbConnection db;
  db.Open(empty);
  const DbRows rows = db.Select("SELECT Name FROM T ORDER BY Id");
  ASSERT_EQ(rows.Rows.size(), 5);
  EXPECT_EQ(rows.Rows[4][0].toString(), "row 4");
}

TEST_F(Backup, ARowCommittedJustBeforeIsInTheCopy) {
  // The station's connection stays open, so its last commits are not yet in the file.
  DbConnection live;
  live.Open(testsupport::NewSqliteSource(dir, "Veltrim.db"), true);
  live.Execute("CREATE TABLE T (Id INTEGER)");
  for (int i = 0; i < 5; ++i) live.Execute("INSERT INTO T VALUES (?)", {i});

  // A copy of the file alone misses them.
  ASSERT_TRUE(QFile::copy(dir.filePath("Veltrim.db"), dir.filePath("Plain.db")));
  ASSERT_LT(Rows(dir.filePath("Plain.db")), 5);

  ASSERT_TRUE(backup.QueryBackFile().Copied);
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
  ASSERT_TRUE(backup.QueryBackFile().Copied);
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
  const bool made = backup.QueryBackFile().Copied;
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
