// The database facade on SQLite and PostgreSQL: statements, the shared record set's
// cursor, its closed-record-set notice, and the DBSource settings.
#include "QVADO2.h"
#include "IniStore.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "TestSupport.h"
#include "cIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr auto kNotice = "记录集已关闭！";

class Facade : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const DbSource s = testsupport::NewSource(GetParam(), dir_);
    ConADO& con = ado_.ConADO();
    if (s.IsPostgres()) {
      con.Engine = "QPSQL";
      con.Host = s.Host;
      con.Port = s.Port;
      con.Database = s.Database;
      con.LoginName = s.User;
      con.LoginPassword = s.Password;
    } else {
      QFile f(s.FilePath);  // the file must exist before OpenDB
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.close();
      con.DBPath = dir_.path();
      con.DBName = QFileInfo(s.FilePath).fileName();
    }
    con.OpenDB();
    ado_.DBWrite().Execute("CREATE TABLE T (Id INTEGER, Name VARCHAR(40))");
    for (int i = 1; i <= 3; ++i)
      ado_.DBWrite().Execute("INSERT INTO T (Id, Name) VALUES (?, ?)",
                             {i, i == 2 ? QStringLiteral("O'Brien") : QStringLiteral("n%1").arg(i)});
  }
  QTemporaryDir dir_;
  QVADO2 ado_;
};

TEST_P(Facade, CursorWalksTheWholeResult) {
  QVRecordSet& rs = ado_.QVRecordSet();
  testsupport::MessageBoxRecorder boxes;
  rs.OpenRecordSet("SELECT Id, Name FROM T ORDER BY Id");
  EXPECT_EQ(rs.State(), 1);
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_FALSE(rs.Bof());
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Fields("Name").toString(), "n1");
  EXPECT_EQ(rs.Fields("ID").toInt(), 1);  // names without case
  QStringList seen;
  for (; !rs.Eof(); rs.MoveNext()) seen << rs.Fields("Name").toString();
  EXPECT_EQ(seen, QStringList({"n1", "O'Brien", "n3"}));
  rs.MoveNext();  // past the end: nothing, no error
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW(rs.Fields("Name"), RaisedError);
  rs.MoveLast();  // does nothing while EOF
  EXPECT_TRUE(rs.Eof());
  rs.MoveProvious();
  EXPECT_EQ(rs.Fields("Id").toInt(), 3);
  rs.MoveFirst();
  EXPECT_EQ(rs.Fields("Id").toInt(), 1);
  rs.MoveProvious();
  EXPECT_TRUE(rs.Bof());
  rs.MoveFirst();  // does nothing while BOF
  EXPECT_TRUE(rs.Bof());
  rs.MoveNext();
  rs.MoveLast();
  EXPECT_EQ(rs.Fields("Id").toInt(), 3);
  try {
    rs.Fields("NoSuchColumn");
    ADD_FAILURE() << "an unknown column was read";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, 3265);
  }
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_EQ(rs.SqlText, "SELECT Id, Name FROM T ORDER BY Id");
}

TEST_P(Facade, BoundParametersAndASecondQueryReplacesTheFirst) {
  QVRecordSet& rs = ado_.QVRecordSet();
  rs.OpenRecordSet("SELECT Id FROM T WHERE Name = ?", {QStringLiteral("O'Brien")});
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.Fields("Id").toInt(), 2);
  rs.OpenRecordSet("SELECT Id FROM T ORDER BY Id");
  rs.MoveNext();  // a reader in the middle of its walk...
  rs.OpenRecordSet("SELECT Id, Name FROM T WHERE Id >= ? ORDER BY Id DESC", {2});
  // ...continues on the first row of the new result.
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.Fields("Id").toInt(), 3);
  rs.MoveNext();
  EXPECT_EQ(rs.Fields("Name").toString(), "O'Brien");
}

TEST_P(Facade, EmptyResultIsAtBothEnds) {
  QVRecordSet& rs = ado_.QVRecordSet();
  rs.OpenRecordSet("SELECT Id FROM T WHERE Id > 99");
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(rs.RecordCount(), 0);
  rs.MoveNext();
  rs.MoveProvious();
  rs.MoveFirst();
  rs.MoveLast();
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.Bof());
}

TEST_P(Facade, FailedStatementsLeaveTheFacadeUsable) {
  QVRecordSet& rs = ado_.QVRecordSet();
  rs.OpenRecordSet("SELECT Id FROM T ORDER BY Id");
  try {
    ado_.DBWrite().Execute("INSERT INTO NoSuchTable VALUES (1)");
    ADD_FAILURE() << "the statement succeeded";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrProvider);
  }
  EXPECT_EQ(ado_.DBWrite().Execute("UPDATE T SET Name = ? WHERE Id = ?", {QStringLiteral("x"), 1}), 1);

  EXPECT_THROW(rs.OpenRecordSet("SELECT Nope FROM T"), RaisedError);
  EXPECT_EQ(rs.State(), 0);  // the old result is gone too
  EXPECT_EQ(rs.SqlText, "SELECT Id FROM T ORDER BY Id");
  rs.OpenRecordSet("SELECT Name FROM T WHERE Id = 1");
  EXPECT_EQ(rs.Fields("Name").toString(), "x");
}

TEST_P(Facade, TransactionsPassThrough) {
  ado_.DBWrite().BeginTrans();
  ado_.DBWrite().Execute("DELETE FROM T");
  ado_.DBWrite().RollbackTrans();
  QVRecordSet& rs = ado_.QVRecordSet();
  rs.OpenRecordSet("SELECT COUNT(*) AS N FROM T");
  EXPECT_EQ(rs.Fields("N").toInt(), 3);
}

VELTRIM_INSTANTIATE_ENGINES(Facade);

TEST(RecordSetClosed, NoticeAndNeutralAnswersEndEveryLoop) {
  QVADO2 ado;
  QVRecordSet& rs = ado.QVRecordSet();
  testsupport::MessageBoxRecorder boxes;
  EXPECT_EQ(rs.State(), 0);
  EXPECT_FALSE(rs.Fields("Any").isValid());  // silently empty
  EXPECT_TRUE(boxes.Boxes.empty());
  int turns = 0;
  while (!rs.Eof() && turns < 3) {  // must not loop
    rs.MoveNext();
    ++turns;
  }
  EXPECT_EQ(turns, 0);
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(rs.RecordCount(), 0);
  rs.MoveNext();
  rs.MoveProvious();
  rs.MoveFirst();
  rs.MoveLast();
  ASSERT_EQ(boxes.Boxes.size(), 7u);
  for (const auto& b : boxes.Boxes) {
    EXPECT_EQ(b.Text, QString::fromUtf8(kNotice));
    EXPECT_EQ(b.Title, "系统提示");
    EXPECT_EQ(b.Icon, SystemMessageBox::Icon::Exclamation);
    EXPECT_EQ(b.Buttons, SystemMessageBox::Buttons::Ok);
  }
}

TEST(RecordSetClosed, CloseRSClosesAnOpenResult) {
  QTemporaryDir dir;
  QVADO2 ado;
  ado.Connection().Open(testsupport::NewSqliteSource(dir), true);
  QVRecordSet& rs = ado.QVRecordSet();
  rs.OpenRecordSet("SELECT 1 AS One");
  EXPECT_EQ(rs.State(), 1);
  rs.CloseRS();
  EXPECT_EQ(rs.State(), 0);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(boxes.Boxes.size(), 1u);
}

TEST(ConADOOpen, MissingFileRaisesAndLeavesTheConnectionClosed) {
  QTemporaryDir dir;
  QFile(dir.filePath("SysInfo.db")).open(QIODevice::WriteOnly);
  QVADO2 ado;
  ado.ConADO().DBPath = dir.path();
  ado.ConADO().DBName = "SysInfo.db";
  ado.ConADO().OpenDB();
  EXPECT_TRUE(ado.Connection().IsOpen());
  ado.ConADO().DBName = "Veltrim.db";  // not there
  EXPECT_THROW(ado.ConADO().OpenDB(), RaisedError);
  EXPECT_FALSE(ado.Connection().IsOpen());
  EXPECT_FALSE(QFile::exists(dir.filePath("Veltrim.db")));  // never created by the open
  ado.ConADO().DBName = "SysInfo.db";
  ado.ConADO().OpenDB();
  ado.ConADO().CloseDB();
  EXPECT_FALSE(ado.Connection().IsOpen());
}

TEST(FacadeGlobals, RecordSetIsTheFacadesOwn) {
  EXPECT_EQ(&gRecordSet(), &gADO().QVRecordSet());
  EXPECT_EQ(&gADO().Connection(), &gADO().ConADO().Connection());
}

TEST(DbSourceSettings, DefaultsAreWrittenBackButNeverAPassword) {
  QTemporaryDir dir;
  StationFolder::SetAppPath(dir.path());
  cIniFile ini;
  ini.FileName = dir.filePath("AppSet.INI");
  QVADO2 ado;
  ApplyDbSourceSettings(ini, ado.ConADO());
  ConADO& con = ado.ConADO();
  EXPECT_EQ(con.DBPath, StationFolder::AppPath());
  EXPECT_EQ(con.Engine, "QSQLITE");
  EXPECT_EQ(con.LoginName, "qvdsk");
  EXPECT_TRUE(con.LoginPassword.isEmpty());
  EXPECT_EQ(con.SslMode, "prefer");
  EXPECT_TRUE(con.SslRootCert.isEmpty());
  for (const char* key : {"Path", "Engine", "Host", "Port", "Database", "User", "SslMode"})
    EXPECT_FALSE(IniStore::GetProfileString(ini.FileName, "DBSource", key, 1440).isEmpty()) << key;
  QFile f(ini.FileName);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().toLower().contains("password"));
  f.close();

  ini.SetString("DBSource", "Engine", "PostgreSQL");
  ini.SetString("DBSource", "Path", "/srv/db");
  ini.SetString("DBSource", "Port", "6543");
  ini.SetString("DBSource", "User", "station1");
  ini.SetString("DBSource", "Password", "s3cret");
  ApplyDbSourceSettings(ini, con);
  EXPECT_EQ(con.Engine, "QPSQL");
  EXPECT_EQ(con.DBPath, "/srv/db");
  EXPECT_EQ(con.Port, 6543);
  EXPECT_EQ(con.LoginName, "station1");
  EXPECT_EQ(con.LoginPassword, "s3cret");
  ini.SetString("DBSource", "Port", "not a port");
  ApplyDbSourceSettings(ini, con);
  EXPECT_EQ(con.Port, 5432);

  ini.SetString("DBSource", "SslMode", "verify-full");
  ini.SetString("DBSource", "SslRootCert", "/etc/veltrim/db-ca.crt");
  ApplyDbSourceSettings(ini, con);
  EXPECT_EQ(con.SslMode, "verify-full");
  EXPECT_EQ(con.SslRootCert, "/etc/veltrim/db-ca.crt");
  ini.SetString("DBSource", "SslRootCert", "db-ca.crt");
  ApplyDbSourceSettings(ini, con);
  EXPECT_EQ(con.SslRootCert, dir.filePath("db-ca.crt"));
}

// The TLS settings reach the connection, which refuses a bad one before connecting.
TEST(DbSourceSettings, TlsSettingsReachTheConnection) {
  QTemporaryDir dir;
  StationFolder::SetAppPath(dir.path());
  struct Case {
    const char *Mode, *RootCert, *Expected;
  } cases[] = {
      {"verify-fulll", "", "DBSource/SslMode \"verify-fulll\" is not one of: disable, prefer, require, verify-ca, verify-full"},
      {"verify-full", "ca;sslmode=disable", "DBSource/SslRootCert may not contain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode);
    cIniFile ini;
    ini.FileName = dir.filePath("AppSet.INI");
    ini.SetString("DBSource", "Engine", "PostgreSQL");
    ini.SetString("DBSource", "Host", "192.0.2.1");  // never reached
    ini.SetString("DBSource", "SslMode", c.Mode);
    ini.SetString("DBSource", "SslRootCert", c.RootCert);
    QVADO2 ado;
    ApplyDbSourceSettings(ini, ado.ConADO());
    try {
      ado.ConADO().OpenDB();
      ADD_FAILURE() << "opened";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kUserError);
      EXPECT_TRUE(e.Description.contains(c.Expected)) << e.Description.toStdString();
    }
    EXPECT_FALSE(ado.Connection().IsOpen());
  }
}

}  // namespace
