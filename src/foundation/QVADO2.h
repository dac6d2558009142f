#pragma once
// The database facade: one connection, one statement writer and one shared record
// set for the whole program.
#include "DbConnection.h"

#include <QString>
#include <QVariant>
#include <memory>

class cIniFile;

// Connection settings and the open and close of the shared connection.
class ConADO {
 public:
  explicit ConADO(DbConnection& connection) : conn_(connection) {}
  QString DBPassword;     // kept, not used to open
  QString LoginPassword;  // the account's password; never logged
  QString LoginName;      // the account (PostgreSQL user)
  QString DBPath;         // SQLite: the database folder
  QString DBName;         // SQLite: the file name ("SysInfo.db", "Veltrim.db")
  // "QSQLITE" (default) or "QPSQL"; for PostgreSQL also host, port and database.
  QString Engine = QStringLiteral("QSQLITE");
  QString Host;
  int Port = 5432;
  QString Database;
  QString SslMode = QStringLiteral("prefer");  // libpq's sslmode (DbSource::SslModes())
  QString SslRootCert;                         // the authorities' file for verify-ca/-full

  void OpenDB();   // closes first; raises the driver's error
  void CloseDB();
  DbConnection& Connection() { return conn_; }

 private:
  DbConnection& conn_;
};

// Statements without result, with bound parameters.
class DBWrite {
 public:
  explicit DBWrite(DbConnection& connection) : conn_(connection) {}
  QString CommandText;  // stored, not used by Execute
  int Execute(const QString& sql, const QVariantList& params = {});
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();

 private:
  DbConnection& conn_;
};

// The shared record set: a fully read result walked by a cursor, so RecordCount is
// exact as soon as it opens.
class QVRecordSet {
 public:
  explicit QVRecordSet(DbConnection& connection) : conn_(connection) {}
  QString SqlText;
  int State() const;  // 1 open, 0 closed
  // Eof/Bof: EOF and BOF of the record set (EOF is a C macro).
  bool Eof() const;
  bool Bof() const;
  int RecordCount() const;
  void OpenRecordSet(const QString& sql, const QVariantList& params = {});
  QVariant Fields(const QString& fieldsName) const;
  void MoveProvious();
  void MoveNext();
  void MoveLast();
  void MoveFirst();
  void CloseRS();

 private:
  void ShowClosedMessage() const;
  DbConnection& conn_;
  bool open_ = false;
  DbRows rows_;
  int pos_ = 0;
};

class QVADO2 {
 public:
  QVADO2();
  ~QVADO2();
  class ConADO& ConADO() { return *con_; }
  class DBWrite& DBWrite() { return *write_; }
  class QVRecordSet& QVRecordSet() { return *rs_; }
  DbConnection& Connection() { return *conn_; }

 private:
  std::unique_ptr<DbConnection> conn_;
  std::unique_ptr<class ConADO> con_;
  std::unique_ptr<class DBWrite> write_;
  std::unique_ptr<class QVRecordSet> rs_;
};

QVADO2& gADO();
QVRecordSet& gRecordSet();  // gADO's record set

// The network database's settings from AppSet.INI section DBSource: Path ("AppPath"
// or empty: the station folder), Engine ("SQLite" or "PostgreSQL"), Host, Port,
// Database, User, SslMode, SslRootCert (a relative path is in the station folder); the
// password comes from key Password when set, else from the PostgreSQL client's own
// sources (~/.pgpass, PGPASSWORD). Applied to `con`.
void ApplyDbSourceSettings(cIniFile& ini, ConADO& con);
