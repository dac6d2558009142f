#include "DbConnection.h"
#include "DbCheckpointer.h"
#include "RaisedError.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

class DbConnectionTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    src = testsupport::NewSource(GetParam(), dir);
    db.Open(src, true);
  }
  QTemporaryDir dir;
  DbSource src;
  DbConnection db;
};

TEST_P(DbConnectionTest, BoundParametersCarryQuotesAndChineseUnchanged) {
  db.Execute("CREATE TABLE T (Id INTEGER, Name VARCHAR(50))");
  const QString tricky = QString::fromUtf8("O'Brien'); DROP TABLE T; -- 光");
  EXPECT_EQ(db.Execute("INSERT INTO T (Id, Name) VALUES (?, ?)", {1, tricky}), 1);
  DbRows r = db.Select("SELECT Id, Name FROM T WHERE Name = ?", {tricky});
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_EQ(r.Rows[0][r.ColumnIndex("name")].toString(), tricky);
}

TEST_P(DbConnectionTest, FailedStatementRaisesAndLeavesTheConnectionUsable) {
  try {
    db.Execute("INSERT INTO Missing VALUES (1)");
    FAIL() << "no error raised";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrProvider);
  }
  db.Execute("CREATE TABLE T (Id INTEGER)");
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM T").Rows[0][0].toInt(), 0);
}

TEST_P(DbConnectionTest, TransactionsRollBack) {
  db.Execute("CREATE TABLE T (Id INTEGER)");
  db.BeginTrans();
  db.Execute("INSERT INTO T VALUES (1)");
  db.RollbackTrans();
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM T").Rows[0][0].toInt(), 0);
}

TEST_P(DbConnectionTest, NowHasTheStoredTimeForm) {
  QString now = db.Select("SELECT " + db.NowExpr()).Rows[0][0].toString();
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(now).hasMatch())
      << now.toStdString();
}

TEST_P(DbConnectionTest, TablesAndColumnsAreListed) {
  db.Execute("CREATE TABLE TrsInfo (TrsIndex VARCHAR(50), NeStatus INTEGER)");
  EXPECT_TRUE(db.Tables().contains("trsinfo", Qt::CaseInsensitive));
  QStringList cols = db.Columns("TrsInfo");
  ASSERT_EQ(cols.size(), 2);
  EXPECT_EQ(cols[0].toLower(), "trsindex");
}

// A second connection to the same database: what it sees is what is stored.
int StoredCount(const DbSource& src, const QString& table) {
  DbConnection other;
  other.Open(src);
  return other.Select("SELECT COUNT(*) FROM " + table).Rows[0][0].toInt();
}

TEST_P(DbConnectionTest, GroupedWritesAreSeenAtOnceAndStoredAtTheCommit) {
  db.Execute("CREATE TABLE T (Id INTEGER)");
  ASSERT_TRUE(db.OpenGroup());
  db.Execute("INSERT INTO T VALUES (?)", {1});
  db.Execute("INSERT INTO T VALUES (?)", {2});
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM T").Rows[0][0].toInt(), 2);
  EXPECT_EQ(StoredCount(src, "T"), 0);
  db.CommitGroup();
  EXPECT_FALSE(db.GroupOpen());
  EXPECT_EQ(StoredCount(src, "T"), 2);
}

// A statement that fails inside a group, in a unit or outside one, leaves the other
// units' rows to the group's commit (a server would otherwise refuse everything after
// it until the end of the transaction).
TEST_P(DbConnectionTest, AFailedStatementInAGroupCostsOnlyItsOwnUnit) {
  db.Execute("CREATE TABLE T (Id INTEGER)");
  ASSERT_TRUE(db.OpenGroup());
  const auto unit = [&](int id, bool failing) {
    db.BeginUnit();
    db.Execute("INSERT INTO T VALUES (?)", {id});
    if (failing) {
      EXPECT_THROW(db.Execute("INSERT INTO Missing VALUES (?)", {id}), RaisedError);
    }
    db.EndUnit();
  };
  unit(1, false);
  unit(2, true);
  EXPECT_THROW(db.Execute("INSERT INTO Missing VALUES (?)", {3}), RaisedError);
  unit(4, false);
  db.CommitGroup();
  const DbRows r = [&] {
    DbConnection other;
    other.Open(src);
    return other.Select("SELECT Id FROM T WHERE Id <> ? ORDER BY Id", {2});
  }();
  ASSERT_EQ(r.Rows.size(), 2);
  EXPECT_EQ(r.Rows[0][0].toInt(), 1);
  EXPECT_EQ(r.Rows[1][0].toInt(), 4);
}

// Statements are prepared once per text; one prepared before the table changed reads
// the table as it is now.
TEST_P(DbConnectionTest, APreparedStatementFollowsAChangedTable) {
  db.Execute("CREATE TABLE T (Id INTEGER)");
  db.Execute("INSERT INTO T VALUES (?)", {1});
  EXPECT_EQ(db.Select("SELECT * FROM T WHERE Id = ?", {1}).Columns.size(), 1);
  db.Execute("ALTER TABLE T ADD COLUMN Name VARCHAR(10)");
  db.Execute("UPDATE T SET Name = ? WHERE Id = ?", {"one", 1});
  const DbRows r = db.Select("SELECT * FROM T WHERE Id = ?", {1});
  ASSERT_EQ(r.Columns.size(), 2);
  EXPECT_EQ(r.Rows.value(0).value(r.ColumnIndex("Name")).toString(), "one");
}

// A kept statement serves the same text again after a rolled-back transaction, and a
// reopened connection prepares its texts against the database it opened.
TEST_P(DbConnectionTest, KeptStatementsOutliveARollbackAndBelongToTheDatabaseOpened) {
  db.Execute("CREATE TABLE T (Id INTEGER)");
  const QString count = "SELECT COUNT(*) FROM T WHERE Id > ?";
  const QString insert = "INSERT INTO T (Id) VALUES (?)";
  db.Execute(insert, {1});
  db.BeginTrans();
  db.Execute(insert, {2});
  EXPECT_EQ(db.Select(count, {0}).Rows[0][0].toInt(), 2);
  db.RollbackTrans();
  EXPECT_EQ(db.Select(count, {0}).Rows[0][0].toInt(), 1);
  db.Execute(insert, {3});
  EXPECT_EQ(db.Select(count, {0}).Rows[0][0].toInt(), 2);
  db.Close();
  db.Open(src);
  EXPECT_EQ(db.Select(count, {0}).Rows[0][0].toInt(), 2);
  db.Execute("DROP TABLE T");
  db.Execute("CREATE TABLE T (Id INTEGER, Name VARCHAR(10))");
  db.Execute(insert, {7});
  EXPECT_EQ(db.Select(count, {0}).Rows[0][0].toInt(), 1);
}

TEST_P(DbConnectionTest, OwnTransactionCommitsTheGroupFirstAndRollsBackOnlyItself) {
  db.Execute("CREATE TABLE T (Id INTEGER)");
  db.OpenGroup();
  db.Execute("INSERT INTO T VALUES (1)");
  db.BeginTrans();
  EXPECT_FALSE(db.GroupOpen());
  db.Execute("INSERT INTO T VALUES (2)");
  db.RollbackTrans();
  EXPECT_EQ(StoredCount(src, "T"), 1);
}

TEST_P(DbConnectionTest, CloseStoresAnOpenGroup) {
  db.Execute("CREATE TABLE T (Id INTEGER)");
  db.OpenGroup();
  db.Execute("INSERT INTO T VALUES (1)");
  db.Close();
  EXPECT_FALSE(db.GroupOpen());
  EXPECT_EQ(StoredCount(src, "T"), 1);
}

VELTRIM_INSTANTIATE_ENGINES(DbConnectionTest);

// A station's own SQLite file, its writer that never waits for a lock, and a second
// connection that reads it.
class SqliteFile : public ::testing::Test {
 protected:
  void SetUp() override {
    s = testsupport::NewSqliteSource(dir, "Veltrim.db");
    db.Open(s, true);
    db.Execute("PRAGMA busy_timeout = 0");
  }
  // The reader in the middle of its own transaction, having read T.
  int readerInItsTransaction() {
    reader.Open(s);
    reader.BeginTrans();
    return reader.Select("SELECT COUNT(*) FROM T").Rows[0][0].toInt();
  }
  QTemporaryDir dir;
  DbSource s;
  DbConnection db;
  DbConnection reader;
};

// A kept statement whose rows are read holds no read of the file: another connection
// copies the whole log into it and starts the log over.
TEST_F(SqliteFile, AKeptStatementHoldsNoReadOnceItsRowsAreRead) {
  db.Execute("CREATE TABLE T (Id INTEGER)");
  for (int i = 1; i <= 3; ++i) db.Execute("INSERT INTO T (Id) VALUES (?)", {i});
  EXPECT_EQ(db.Select("SELECT Id FROM T WHERE Id > ? ORDER BY Id", {0}).Rows.size(), 3);
  reader.Open(s);
  reader.Execute("PRAGMA busy_timeout = 0");
  reader.Execute("INSERT INTO T (Id) VALUES (?)", {4});
  const DbRows r = reader.Select("PRAGMA wal_checkpoint(TRUNCATE)");
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_EQ(r.Rows[0][0].toInt(), 0);  // not kept busy by a reader
  EXPECT_EQ(db.Select("SELECT Id FROM T WHERE Id > ? ORDER BY Id", {0}).Rows.size(), 4);
}

TEST_F(SqliteFile, AReaderInItsTransactionDoesNotHoldTheGroupBack) {
  db.Execute("CREATE TABLE T (Id INTEGER)");
  ASSERT_TRUE(db.OpenGroup());
  db.Execute("INSERT INTO T VALUES (1)");
  EXPECT_EQ(readerInItsTransaction(), 0);
  db.CommitGroup();
  EXPECT_FALSE(db.GroupOpen());
  // The reader keeps the moment it began at, and sees the row after it.
  EXPECT_EQ(reader.Select("SELECT COUNT(*) FROM T").Rows[0][0].toInt(), 0);
  reader.CommitTrans();
  EXPECT_EQ(reader.Select("SELECT COUNT(*) FROM T").Rows[0][0].toInt(), 1);
}

TEST_F(SqliteFile, GroupKeptOpenWhileAReaderHoldsAFileOnTheRollbackJournal) {
  // As a file that cannot take the write-ahead log keeps it.
  db.Execute("PRAGMA journal_mode = DELETE");
  ASSERT_FALSE(db.WriteAheadLog());
  db.Execute("CREATE TABLE T (Id INTEGER)");
  db.Execute("INSERT INTO T VALUES (0)");
  ASSERT_TRUE(db.OpenGroup());
  db.Execute("INSERT INTO T VALUES (1)");

  // A reader in the middle of its own transaction keeps the writer from committing.
  EXPECT_EQ(readerInItsTransaction(), 1);
  EXPECT_THROW(db.CommitGroup(), RaisedError);
  EXPECT_TRUE(db.GroupOpen());  // nothing lost: the commit is tried again later
  reader.CommitTrans();
  db.CommitGroup();
  EXPECT_FALSE(db.GroupOpen());
  EXPECT_EQ(StoredCount(s, "T"), 2);
}

// How long a commit at this point waits for the disk: 2 until it is there, 1 not.
int Synchronous(DbConnection& db) { return db.Select("PRAGMA synchronous").Rows[0][0].toInt(); }

TEST(DbConnection, OnlyGroupsCommitWithoutWaitingForTheDisk) {
  QTemporaryDir dir;
  DbConnection db;
  db.Open(testsupport::NewSqliteSource(dir, "Veltrim.db"), true);
  EXPECT_TRUE(db.WriteAheadLog());
  EXPECT_EQ(db.Select("PRAGMA journal_mode").Rows[0][0].toString(), "wal");
  db.Execute("CREATE TABLE T (Id INTEGER)");
  struct Step {
    const char* what;
    std::function<void()> act;
    int synchronous;
  };
  const Step steps[] = {
      {"opened", [] {}, 2},
      {"in a group", [&] { db.OpenGroup(); }, 1},
      {"the group committed", [&] { db.CommitGroup(); }, 2},
      {"in a group again", [&] { db.OpenGroup(); }, 1},
      // An alarm recorder's transaction commits the group and waits for the disk.
      {"in an own transaction", [&] { db.BeginTrans(); }, 2},
      {"after it", [&] { db.CommitTrans(); }, 2},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(Synchronous(db), s.synchronous) << s.what;
  }
}

TEST(DbConnection, ACommittedGroupReachesTheFileItselfWithoutAnotherWrite) {
  QTemporaryDir dir;
  const DbSource s = testsupport::NewSqliteSource(dir, "Veltrim.db");
  DbConnection db;
  db.Open(s, true);
  db.Execute("CREATE TABLE T (Id INTEGER)");
  ASSERT_TRUE(db.OpenGroup());
  db.Execute("INSERT INTO T VALUES (7)");
  db.CommitGroup();
  ASSERT_NE(db.Checkpointer(), nullptr);
  ASSERT_TRUE(db.Checkpointer()->Running());
  QElapsedTimer waited;
  waited.start();
  while (db.Checkpointer()->Checkpoints() == 0 && waited.elapsed() < 20000) QThread::msleep(10);
  // The file alone, without its log, holds the row: the checkpointer copied it there.
  const QString fileOnly = dir.filePath("FileOnly.db");
  ASSERT_TRUE(QFile::copy(s.FilePath, fileOnly));
  DbSource copy;
  copy.FilePath = fileOnly;
  EXPECT_EQ(StoredCount(copy, "T"), 1);
}

TEST(DbConnection, MissingSqliteFileIsRefusedUnlessCreated) {
  QTemporaryDir dir;
  DbConnection db;
  DbSource s = testsupport::NewSqliteSource(dir, "Veltrim.db");
  EXPECT_THROW(db.Open(s), RaisedError);
  EXPECT_FALSE(db.IsOpen());
  db.Open(s, true);
  EXPECT_TRUE(db.IsOpen());
}

TEST(DbConnection, UnknownSslModeOrARootPathTheDriverWouldSplitIsRefusedBeforeConnecting) {
  struct Case {
    QString Mode, RootCert, Expected;
  } cases[] = {
      {"verify", "", "DBSource/SslMode \"verify\" is not one of: disable, prefer, require, verify-ca, verify-full"},
      {"allow", "", "DBSource/SslMode \"allow\""},
      {"", "", "DBSource/SslMode \"\""},
      {"verify-full", "/etc/ca;sslmode=disable", "DBSource/SslRootCert may not contain \";\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode.toStdString() + " " + c.RootCert.toStdString());
    DbSource s;
    s.Engine = "QPSQL";
    s.Host = "192.0.2.1";  // never reached
    s.SslMode = c.Mode;
    s.SslRootCert = c.RootCert;
    DbConnection db;
    try {
      db.Open(s);
      ADD_FAILURE() << "opened";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kUserError);
      EXPECT_TRUE(e.Description.contains(c.Expected)) << e.Description.toStdString();
    }
    EXPECT_FALSE(db.IsOpen());
  }
}

// A private server that takes TLS connections only, with a certificate for 127.0.0.1
// signed by an authority made for it.
class TlsServer {
 public:
  TlsServer() {
    QProcess p;
    p.start("bash", {QStringLiteral(VELTRIM_SOURCE_DIR "/scripts/pg-test-server.sh"), "start-tls", dir_.path()});
    if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
      Port = p.readAllStandardOutput().trimmed().toInt();
    if (Port == 0) Failure = QString::fromLocal8Bit(p.readAllStandardError());
  }
  ~TlsServer() {
    QProcess::execute("bash", {QStringLiteral(VELTRIM_SOURCE_DIR "/scripts/pg-test-server.sh"), "stop", dir_.path()});
  }
  QString File(const QString& name) const { return dir_.filePath("tls/" + name); }
  int Port = 0;
  QString Failure;

 private:
  QTemporaryDir dir_;
};

TEST(DbConnection, TlsModesAgainstAServerThatTakesTlsOnly) {
  if (!testsupport::PostgresWanted()) GTEST_SKIP() << "no PostgreSQL";
  TlsServer server;
  ASSERT_GT(server.Port, 0) << server.Failure.toStdString();
  // A root path that needs the connection string's quoting.
  const QString quotedPath = server.File("it's a \\ root.crt");
  ASSERT_TRUE(QFile::copy(server.File("root.crt"), quotedPath));
  const QString missing = server.File("missing.crt");
  struct Case {
    QString Host, Mode, RootCert, Refusal;  // Refusal empty: connects
  } cases[] = {
      {"127.0.0.1", "prefer", "", ""},
      {"127.0.0.1", "require", "", ""},
      {"127.0.0.1", "Verify-CA", server.File("root.crt"), ""},
      {"127.0.0.1", "verify-full", server.File("root.crt"), ""},
      {"localhost", "verify-full", server.File("root.crt"), ""},
      {"127.0.0.1", "verify-full", quotedPath, ""},
      {"127.0.0.1", "verify-full", server.File("other-root.crt"), "certificate verify failed"},
      {"127.0.0.1", "verify-ca", server.File("other-root.crt"), "certificate verify failed"},
      {"127.0.0.1", "verify-full", missing, missing},
      {"127.0.0.1", "disable", "", "no encryption"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.Host + " " + c.Mode + " " + c.RootCert).toStdString());
    DbSource s;
    s.Engine = "QPSQL";
    s.Host = c.Host;
    s.Port = server.Port;
    s.Database = "postgres";
    s.User = "postgres";
    s.SslMode = c.Mode;
    s.SslRootCert = c.RootCert;
    DbConnection db;
    if (c.Refusal.isEmpty()) {
      ASSERT_NO_THROW(db.Open(s));
      const DbRows r = db.Select("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()");
      ASSERT_EQ(r.Rows.size(), 1);
      EXPECT_TRUE(r.Rows[0][0].toBool());
      continue;
    }
    try {
      db.Open(s);
      ADD_FAILURE() << "opened";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kErrProvider);
      EXPECT_TRUE(e.Description.contains("cannot open the database")) << e.Description.toStdString();
      EXPECT_TRUE(e.Description.contains(c.Refusal)) << e.Description.toStdString();
    }
    EXPECT_FALSE(db.IsOpen());
  }
}

}  // namespace
