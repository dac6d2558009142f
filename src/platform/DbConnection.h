#pragma once
// One database connection over QtSql: SQLite files by default, PostgreSQL for a
// network database shared by several stations. Statements take bound parameters;
// failures are raised as RaisedError with kErrProvider and the driver's text.
//
// A statement with parameters is prepared once per text and kept: the engine runs the
// same few statements for every answer and trap, and preparing them anew each time
// cost more than running them.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class DbCheckpointer;

struct DbSource {
  QString Engine = QStringLiteral("QSQLITE");  // "QSQLITE" or "QPSQL"
  QString FilePath;                            // SQLite: the database file
  QString Host;                                // PostgreSQL
  int Port = 5432;
  QString Database;
  QString User;
  QString Password;  // never logged
  // PostgreSQL: libpq's sslmode, one of SslModes(); "prefer" takes TLS where the server
  // offers it and trusts any certificate. SslRootCert names the file of the authorities
  // that "verify-ca" and "verify-full" trust (empty: libpq's ~/.postgresql/root.crt).
  QString SslMode = QStringLiteral("prefer");
  QString SslRootCert;
  bool IsPostgres() const { return Engine == QLatin1String("QPSQL"); }
  static QStringList SslModes();
};

// A fully read result: columns by name, rows in the order the engine gave them.
struct DbRows {
  QStringList Columns;
  QVector<QVector<QVariant>> Rows;
  int ColumnIndex(const QString& name) const;  // -1 when absent; case-insensitive
};

class DbConnection {
 public:
  DbConnection();
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  // Closes any open database first; raises when the open fails (the connection is
  // then closed). A SQLite file must exist unless createFile is set. A PostgreSQL
  // source whose SslMode is not one of DbSource::SslModes() is refused as a user error.
  void Open(const DbSource& source, bool createFile = false);
  void Close();
  bool IsOpen() const;
  const DbSource& Source() const { return source_; }
  bool IsPostgres() const { return source_.IsPostgres(); }

  // Runs one statement and drops any result; returns the rows it touched.
  int Execute(const QString& sql, const QVariantList& params = {});
  // Runs a query and reads its whole result.
  DbRows Select(const QString& sql, const QVariantList& params = {});

  // A transaction of the caller's own. A write group still open is committed first,
  // so that this commit is a real one.
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();

  // Groups the writes of many small units (the engine's answers) into one transaction,
  // so that a unit's rows are stored together and one commit serves many units.
  // Statements still run at once, so every read on this connection sees them. Close
  // commits an open group.
  //
  // A SQLite file is kept with a write-ahead log, and every other commit returns only
  // once the log is on the disk. A group's commit does not wait for the disk: it
  // appends to the log, and a checkpointer on a thread of its own (StartCheckpointer,
  // or the first group) brings the log to the disk at once and copies it into the file. A
  // crash of the program loses no committed group; a power cut can lose the groups
  // committed during the last disk wait.
  // True when a group is open (opened now or before).
  bool OpenGroup();
  bool GroupOpen() const { return group_; }
  // Raises when the commit fails. The group then stays open to be committed again
  // when the database still holds it (a busy file), and is gone when the database
  // rolled it back (GroupOpen tells which).
  void CommitGroup();

  // One unit's writes (an answer, a trap) inside a group or a transaction of the
  // caller's. On PostgreSQL one failed statement voids the whole transaction, so there
  // each unit runs behind a savepoint: a statement that fails undoes what its unit
  // wrote before it and leaves the other units' rows and the transaction whole. A
  // statement of a group outside any unit gets a savepoint of its own. SQLite keeps
  // the transaction over a failed statement by itself: nothing is done there.
  void BeginUnit();
  void EndUnit();

  // SQL expression for the engine's local time as "yyyy-mm-dd HH:nn:ss".
  QString NowExpr() const;
  // Existing tables and a table's columns (names as stored).
  QStringList Tables();
  QStringList Columns(const QString& table);

  QSqlDatabase Database() const;
  QString ConnectionName() const { return name_; }
  // True when the SQLite file is kept with a write-ahead log (asked of the file).
  bool WriteAheadLog();
  // Starts the checkpointer of a SQLite file kept with a write-ahead log, if not yet
  // running (the first group does it otherwise); true when it runs. The log starts
  // over at restartPages pages (-1: the checkpointer's own length).
  bool StartCheckpointer(int restartPages = -1);
  // The checkpointer starts the log over itself, so that no commit here waits for
  // the disk to do it: when LogRestartWanted, a caller with no group open that can
  // hold its writes back calls LetLogRestart and writes nothing while LogRestarting.
  bool LogRestartWanted() const;
  void LetLogRestart();
  bool LogRestarting() const;
  // The group's checkpointer; null before the first group.
  const DbCheckpointer* Checkpointer() const { return checkpointer_.get(); }

 private:
  // Runs one statement and hands it to `read` before anything else runs.
  void statement(const QString& sql, const QVariantList& params, const std::function<void(QSqlQuery&)>& read);
  // The statement run; valid until the next one.
  QSqlQuery& exec(const QString& sql, const QVariantList& params);
  QSqlQuery& prepared(const QString& sql);
  [[noreturn]] void raise(const QString& what, const QString& text) const;
  void pragma(const QString& sql);
  bool inTransaction() const { return group_ || trans_; }
  void endTransaction();

  QString name_;
  DbSource source_;
  bool group_ = false;
  bool trans_ = false;  // a transaction of the caller's (BeginTrans) is open
  // The units begun and not yet ended: whether each holds a savepoint.
  std::vector<bool> units_;
  int savepoints_ = 0;  // savepoints of units now held
  // Prepared statements by their text, and the last statement without parameters.
  QHash<QString, QSqlQuery> prepared_;
  std::unique_ptr<QSqlQuery> direct_;
  std::unique_ptr<DbCheckpointer> checkpointer_;
};
