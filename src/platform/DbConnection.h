#pragma once
// One database connection over QtSql: SQLite files by default, PostgreSQL for a
// network database shared by several stations. Statements take bound parameters;
// failures are raised as RaisedError with kErrProvider and the driver's text.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class DbCheckpointer;

struct DbSource {
  QString Engine = QStringLiteral("QSQLITE");  // "QSQLITE" or "QPSQL"
  QString FilePath;                            // SQLite: the database file
  QString Host;                                // PostgreSQL
  int Port = 5432;
  QString Database;
  QString User;
  QString Password;  // never logged
  bool IsPostgres() const { return Engine == QLatin1String("QPSQL"); }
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
  // then closed). A SQLite file must exist unless createFile is set.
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

  // Groups the writes of many small units (the engine's answers) into one transaction
  // on SQLite, where every commit waits for the disk. Statements still run at once, so
  // every read on this connection sees them. Nothing on PostgreSQL, where a server
  // commits cheaply and one failed statement would void the rest of the group. Close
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
  QSqlQuery run(const QString& sql, const QVariantList& params);
  [[noreturn]] void raise(const QString& what, const QString& text) const;
  void pragma(const QString& sql);

  QString name_;
  DbSource source_;
  bool group_ = false;
  std::unique_ptr<DbCheckpointer> checkpointer_;
};
