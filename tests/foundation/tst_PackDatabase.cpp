// Compaction of the network database at exit and the file-system object it uses.
#include "modDBFile.h"

#include "DbConnection.h"
#include "FSO.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "TestSupport.h"
#include "modDbUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace {

int fsoError(const std::function<void()>& f) {
  try {
    f();
  } catch (const RaisedError& e) {
    return e.Number;
  }
  return 0;
}

TEST(FileSystemObject, ChecksCreatesCopiesAndDeletes) {
  QTemporaryDir dir;
  const FSO fso;
  const QString folder = dir.filePath("work");
  const QString file = dir.filePath("a.txt");
  EXPECT_FALSE(fso.FolderExists(folder));
  EXPECT_FALSE(fso.FileExists(file));
  fso.CreateFolder(folder);
  EXPECT_TRUE(fso.FolderExists(folder));
  EXPECT_FALSE(fso.FileExists(folder));
  EXPECT_EQ(fsoError([&] { fso.CreateFolder(folder); }), kErrFsoFileAlreadyExists);
  EXPECT_EQ(fsoError([&] { fso.CreateFolder(dir.filePath("no/such/parent")); }), kErrFsoPathNotFound);

  EXPECT_EQ(fsoError([&] { fso.CopyFile(file, folder + "/b.txt"); }), kErrFileNotFound);
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("new");
  }
  {
    QFile f(folder + "/b.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old and longer");
  }
  fso.CopyFile(file, folder + "/b.txt");  // replaces
  QFile b(folder + "/b.txt");
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  EXPECT_EQ(b.readAll(), "new");
  b.close();

  EXPECT_EQ(fsoError([&] { fso.DeleteFile(dir.filePath("missing")); }), kErrFileNotFound);
  // Read-only files are not forced, and a folder holding one is left whole.
  QFile::setPermissions(folder + "/b.txt", QFileDevice::ReadOwner);
  EXPECT_EQ(fsoError([&] { fso.DeleteFile(folder + "/b.txt"); }), kErrFsoPermissionDenied);
  EXPECT_EQ(fsoError([&] { fso.DeleteFolder(folder); }), kErrFsoPermissionDenied);
  EXPECT_TRUE(fso.FileExists(folder + "/b.txt"));
  QFile::setPermissions(folder + "/b.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  fso.DeleteFolder(folder);
  EXPECT_FALSE(fso.FolderExists(folder));
  EXPECT_EQ(fsoError([&] { fso.DeleteFolder(folder); }), kErrFsoPathNotFound);
  fso.DeleteFile(file);
  EXPECT_FALSE(fso.FileExists(file));
}

// A station folder with a network database grown by mass deletes.
class Compaction : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Qt's database registry must outlive the shared connection: create it before gADO.
    QSqlDatabase::contains(QString());
    savedHome_ = StationFolder::AppPath();
    StationFolder::SetAppPath(dir_.path());
    DbSource s;
    s.FilePath = dbPath();
    DbConnection& c = gADO().Connection();
    c.Open(s, true);
    UpgradeDatabase(c, AdminSeed{});
    c.BeginTrans();
    const QString filler(400, QLatin1Char('x'));
    for (int i = 0; i < 3000; ++i)
      c.Execute("INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES (?, ?, '0', ?, ?)",
                {QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250), filler, i, filler});
    c.CommitTrans();
    c.Execute("DELETE FROM LogVariable WHERE EValue >= 10");
    c.Execute("INSERT INTO CommInfo (CommName, CommValue) VALUES ('kept', 'yes')");
  }
  void TearDown() override {
    gADO().Connection().Close();
    StationFolder::SetAppPath(savedHome_);
  }
  QString dbPath() const { return dir_.filePath("Veltrim.db"); }
  // The database as it stands, read by a connection of its own.
  std::pair<int, QString> content() {
    DbConnection c;
    DbSource s;
    s.FilePath = dbPath();
    c.Open(s);
    return {c.Select("SELECT COUNT(*) FROM LogVariable").Rows[0][0].toInt(),
            c.Select("SELECT CommValue FROM CommInfo WHERE CommName = 'kept'").Rows[0][0].toString()};
  }

  QTemporaryDir dir_;
  QString savedHome_;
};

TEST_F(Compaction, ShrinksTheFileAndKeepsEveryRow) {
  // A leftover work folder of an interrupted run is reused and removed.
  QDir(dir_.path()).mkdir("PackDB");
  QFile old(TempDbName());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("stale copy");
  old.close();

  const qint64 before = QFileInfo(dbPath()).size();
  EXPECT_TRUE(PackDatabase());
  EXPECT_FALSE(gADO().Connection().IsOpen());
  EXPECT_LT(QFileInfo(dbPath()).size(), before / 4);
  EXPECT_EQ(content(), std::make_pair(10, QString("yes")));
  EXPECT_FALSE(QFileInfo::exists(PackDbFolder()));
}

TEST_F(Compaction, ForcedFailureLeavesTheDatabaseIntact) {
  // The work folder cannot be made: a file has its name.
  QFile block(PackDbFolder());
  ASSERT_TRUE(block.open(QIODevice::WriteOnly));
  block.close();
  const qint64 before = QFileInfo(dbPath()).size();
  EXPECT_FALSE(PackDatabase());
  EXPECT_EQ(QFileInfo(dbPath()).size(), before);
  EXPECT_EQ(content(), std::make_pair(10, QString("yes")));
}

TEST_F(Compaction, NothingIsDoneWhileAnotherConnectionWrites) {
  DbConnection other;
  DbSource s;
  s.FilePath = dbPath();
  other.Open(s);
  other.BeginTrans();
  other.Execute("INSERT INTO CommInfo (CommName, CommValue) VALUES ('late', 'row')");
  const qint64 before = QFileInfo(dbPath()).size();
  EXPECT_FALSE(PackDatabase());
  other.CommitTrans();
  // The other connection's row reached the live file, not a replaced copy.
  EXPECT_EQ(other.Select("SELECT CommValue FROM CommInfo WHERE CommName = 'late'").Rows.size(), 1);
  other.Close();
  EXPECT_GE(QFileInfo(dbPath()).size(), before);
  EXPECT_EQ(content().first, 10);
  EXPECT_FALSE(QFileInfo::exists(PackDbFolder()));
}

TEST_F(Compaction, ARowCommittedJustBeforeIsInTheCompactedFile) {
  DbConnection& c = gADO().Connection();
  ASSERT_TRUE(c.OpenGroup());
  c.Execute("INSERT INTO CommInfo (CommName, CommValue) VALUES ('last', 'answer')");
  c.CommitGroup();
  ASSERT_GT(QFileInfo(dbPath() + "-wal").size(), 0);  // the row stands in the log
  EXPECT_TRUE(PackDatabase());
  EXPECT_FALSE(QFileInfo::exists(dbPath() + "-wal"));
  EXPECT_EQ(content(), std::make_pair(10, QString("yes")));
  DbConnection check;
  DbSource s;
  s.FilePath = dbPath();
  check.Open(s);
  EXPECT_EQ(check.Select("SELECT CommValue FROM CommInfo WHERE CommName = 'last'").Rows.value(0).value(0), "answer");
}

TEST_F(Compaction, NothingIsDoneWhileAnotherConnectionHasTheFileOpen) {
  // Its later writes would go to the replaced file and be lost.
  DbConnection other;
  DbSource s;
  s.FilePath = dbPath();
  other.Open(s);
  other.Execute("INSERT INTO CommInfo (CommName, CommValue) VALUES ('late', 'row')");
  const qint64 before = QFileInfo(dbPath()).size();
  EXPECT_FALSE(PackDatabase());
  other.Execute("INSERT INTO CommInfo (CommName, CommValue) VALUES ('later', 'row')");
  other.Close();
  EXPECT_GE(QFileInfo(dbPath()).size(), before);
  EXPECT_EQ(content().first, 10);
  DbConnection check;
  check.Open(s);
  EXPECT_EQ(check.Select("SELECT COUNT(*) FROM CommInfo WHERE CommName IN ('late', 'later')").Rows[0][0].toInt(), 2);
  EXPECT_FALSE(QFileInfo::exists(PackDbFolder()));
}

TEST_F(Compaction, AMissingDatabaseFileChangesNothing) {
  gADO().Connection().Close();
  ASSERT_TRUE(QFile::rename(dbPath(), dir_.filePath("elsewhere.db")));
  EXPECT_FALSE(PackDatabase());
  EXPECT_FALSE(QFileInfo::exists(dbPath()));
  EXPECT_TRUE(QFileInfo::exists(dir_.filePath("elsewhere.db")));
}

// On PostgreSQL the server keeps its own files: the connection is closed, no file of the
// station folder is touched.
class CompactionEngines : public ::testing::TestWithParam<std::string> {};

TEST_P(CompactionEngines, PostgresHasNothingToCompact) {
  if (GetParam() != "pg") GTEST_SKIP() << "SQLite compaction is tested above";
  QTemporaryDir dir;
  QSqlDatabase::contains(QString());  // the registry outlives gADO
  const QString saved = StationFolder::AppPath();
  StationFolder::SetAppPath(dir.path());
  DbConnection& c = gADO().Connection();
  c.Open(testsupport::NewSource(GetParam(), dir));
  UpgradeDatabase(c, AdminSeed{});
  EXPECT_FALSE(PackDatabase());
  EXPECT_FALSE(c.IsOpen());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  StationFolder::SetAppPath(saved);
}

VELTRIM_INSTANTIATE_ENGINES(CompactionEngines);

}  // namespace
