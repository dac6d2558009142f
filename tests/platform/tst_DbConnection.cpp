#include "DbConnection.h"
#include "RaisedError.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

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
  const bool grouped = db.OpenGroup();
  // A server database commits every statement by itself.
  EXPECT_EQ(grouped, !src.IsPostgres());
  db.Execute("INSERT INTO T VALUES (1)");
  db.Execute("INSERT INTO T VALUES (2)");
  EXPECT_EQ(db.Select("SELECT COUNT(*) FROM T").Rows[0][0].toInt(), 2);
  EXPECT_EQ(StoredCount(src, "T"), grouped ? 0 : 2);
  db.CommitGroup();
  EXPECT_FALSE(db.GroupOpen());
  EXPECT_EQ(StoredCount(src, "T"), 2);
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

TEST(DbConnection, GroupKeptOpenWhileAReaderHoldsTheFile) {
  QTemporaryDir dir;
  DbSource s = testsupport::NewSqliteSource(dir, "Veltrim.db");
  DbConnection db;
  db.Open(s, true);
  db.Execute("PRAGMA busy_timeout = 0");
  db.Execute("CREATE TABLE T (Id INTEGER)");
  db.Execute("INSERT INTO T VALUES (0)");
  ASSERT_TRUE(db.OpenGroup());
  db.Execute("INSERT INTO T VALUES (1)");

  // A reader in the middle of its own transaction keeps the writer from committing.
  DbConnection reader;
  reader.Open(s);
  reader.BeginTrans();
  reader.Select("SELECT COUNT(*) FROM T");
  EXPECT_THROW(db.CommitGroup(), RaisedError);
  EXPECT_TRUE(db.GroupOpen());  // nothing lost: the commit is tried again later
  reader.CommitTrans();
  db.CommitGroup();
  EXPECT_FALSE(db.GroupOpen());
  EXPECT_EQ(StoredCount(s, "T"), 2);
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

}  // namespace
