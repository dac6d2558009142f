#include "DbConnection.h"

#include "DbCheckpointer.h"
#include "RaisedError.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {
QAtomicInt gCounter;

// A value in libpq's connection-string quoting.
QString connectValue(QString value) {
  value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  value.replace(QLatin1Char('\''), QLatin1String("\\'"));
  return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// The driver's connect options for the source's TLS settings. Refused before any
// connection is tried: a mistyped mode must not fall back to libpq's default.
QString tlsOptions(const DbSource& source) {
  const QString mode = source.SslMode.trimmed().toLower();
  if (!DbSource::SslModes().contains(mode))
    throw RaisedError(kUserError, QStringLiteral("DBSource"),
                      QStringLiteral("DBSource/SslMode \"%1\" is not one of: %2")
                          .arg(source.SslMode, DbSource::SslModes().join(QStringLiteral(", "))));
  QString options = QStringLiteral("sslmode=") + mode;
  if (!source.SslRootCert.isEmpty()) {
    // The driver turns every ';' of its options into a space, inside quotes too.
    if (source.SslRootCert.contains(QLatin1Char(';')))
      throw RaisedError(kUserError, QStringLiteral("DBSource"),
                        QStringLiteral("DBSource/SslRootCert may not contain \";\": ") + source.SslRootCert);
    options += QStringLiteral(";sslrootcert=") + connectValue(source.SslRootCert);
  }
  return options;
}
}  // namespace

QStringList DbSource::SslModes() {
  return {QStringLiteral("disable"), QStringLiteral("prefer"), QStringLiteral("require"),
          QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
}

int DbRows::ColumnIndex(const QString& name) const {
  for (int i = 0; i < Columns.size(); ++i)
    if (Columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

DbConnection::DbConnection()
    // QtSql's connection names are process-wide, but a library that links its own copy
    // of this class (Tavrel) counts on its own: the counter's address tells the copies apart.
    : name_(QStringLiteral("veltrim_db_%1_%2")
                .arg(reinterpret_cast<quintptr>(&gCounter), 0, 16)
                .arg(gCounter.fetchAndAddRelaxed(1))) {
  // Touch Qt's connection registry now, so that it is made before this object and
  // outlives it: a global connection is destroyed at exit, after main() returns.
  QSqlDatabase::contains(name_);
}

DbConnection::~DbConnection() {
  Close();
  if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

void DbConnection::raise(const QString& what, const QString& text) const {
  throw RaisedError(kErrProvider, QStringLiteral("QtSql"),
                    text.isEmpty() ? what : what + QStringLiteral(": ") + text);
}

void DbConnection::Open(const DbSource& source, bool createFile) {
  Close();
  if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
  source_ = source;
  const QString tls = source.IsPostgres() ? tlsOptions(source) : QString();
  QSqlDatabase db = QSqlDatabase::addDatabase(source.Engine, name_);
  if (!db.isValid()) raise(QStringLiteral("no database driver ") + source.Engine, QString());
  if (source.IsPostgres()) {
    db.setConnectOptions(tls);
    db.setHostName(source.Host);
    db.setPort(source.Port);
    db.setDatabaseName(source.Database);
    db.setUserName(source.User);
    db.setPassword(source.Password);
  } else {
    if (!createFile && !QFileInfo::exists(source.FilePath))
      raise(QStringLiteral("database file not found: ") + source.FilePath, QString());
    db.setDatabaseName(source.FilePath);
  }
  if (!db.open()) {
    QString err = db.lastError().text();
    db.close();
    raise(QStringLiteral("cannot open the database"), err);
  }
  if (!source.IsPostgres()) {
    QSqlQuery q(db);
    // Other stations' programs may hold the file briefly; wait instead of failing.
    q.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    q.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // With the write-ahead log a commit waits for one write to reach the disk instead
    // of the journal's several, and readers never block the writer. The mode stays with
    // the file; a file that cannot take it (read-only) keeps its journal.
    q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    q.finish();
    // Every commit is on the disk when it returns; only groups are made otherwise.
    q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
  }
}

void DbConnection::Close() {
  if (group_) {
    try {
      CommitGroup();
    } catch (const RaisedError& e) {
      qWarning("writes of the last moment not stored: %s", qPrintable(e.Description));
    }
    group_ = false;
  }
  trans_ = false;
  units_.clear();
  savepoints_ = 0;
  // Prepared statements belong to the connection: they go before it closes.
  prepared_.clear();
  direct_.reset();
  // Its last checkpoint ends before the file closes, so that closing the last
  // connection folds the log into the file.
  checkpointer_.reset();
  if (QSqlDatabase::contains(name_)) {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isOpen()) db.close();
  }
}

bool DbConnection::IsOpen() const {
  return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QSqlDatabase DbConnection::Database() const { return QSqlDatabase::database(name_, false); }

namespace {

// Statements that change the schema: what was prepared before them may read the old one.
bool changesSchema(const QString& sql) {
  const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0);
  for (const char* v : {"CREATE", "ALTER", "DROP"})
    if (verb.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Prepared statements kept at most; the engine's own are a few dozen texts.
constexpr qsizetype kPreparedLimit = 256;

QString unitSavepoint(int n) { return QStringLiteral("veltrim_unit_%1").arg(n); }

}  // namespace

QSqlQuery& DbConnection::prepared(const QString& sql) {
  if (const auto it = prepared_.find(sql); it != prepared_.end()) return it.value();
  // Texts built with their values in them would fill it: it starts over instead.
  if (prepared_.size() >= kPreparedLimit) prepared_.clear();
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) raise(QStringLiteral("statement refused"), q.lastError().text());
  return prepared_.insert(sql, q).value();
}

QSqlQuery& DbConnection::exec(const QString& sql, const QVariantList& params) {
  if (params.isEmpty()) {
    // PostgreSQL cannot prepare DDL; a statement without parameters runs directly.
    direct_ = std::make_unique<QSqlQuery>(Database());
    direct_->setForwardOnly(true);
    if (!direct_->exec(sql)) raise(QStringLiteral("statement failed"), direct_->lastError().text());
    if (changesSchema(sql)) prepared_.clear();
    return *direct_;
  }
  QSqlQuery& q = prepared(sql);
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
  if (!q.exec()) {
    const QString text = q.lastError().text();
    prepared_.remove(sql);
    raise(QStringLiteral("statement failed"), text);
  }
  return q;
}

void DbConnection::statement(const QString& sql, const QVariantList& params,
                             const std::function<void(QSqlQuery&)>& read) {
  if (!IsOpen()) raise(QStringLiteral("the database is not open"), QString());
  // A group's statement outside every unit is a unit of its own on PostgreSQL.
  const bool own = IsPostgres() && group_ && savepoints_ == 0;
  if (own) pragma(QStringLiteral("SAVEPOINT veltrim_statement"));
  try {
    QSqlQuery& q = exec(sql, params);
    read(q);
    q.finish();
  } catch (const RaisedError&) {
    if (own) {
      pragma(QStringLiteral("ROLLBACK TO SAVEPOINT veltrim_statement"));
      pragma(QStringLiteral("RELEASE SAVEPOINT veltrim_statement"));
    } else if (IsPostgres() && savepoints_ > 0) {
      // The transaction goes on; the unit's writes before this statement are undone.
      pragma(QStringLiteral("ROLLBACK TO SAVEPOINT ") + unitSavepoint(savepoints_ - 1));
    }
    throw;
  }
  if (own) pragma(QStringLiteral("RELEASE SAVEPOINT veltrim_statement"));
}

int DbConnection::Execute(const QString& sql, const QVariantList& params) {
  int n = 0;
  statement(sql, params, [&](QSqlQuery& q) { n = q.numRowsAffected(); });
  return n;
}

DbRows DbConnection::Select(const QString& sql, const QVariantList& params) {
  DbRows out;
  statement(sql, params, [&](QSqlQuery& q) {
    const QSqlRecord rec = q.record();
    const int columns = rec.count();
    for (int i = 0; i < columns; ++i) out.Columns << rec.fieldName(i);
    while (q.next()) {
      QVector<QVariant> row(columns);
      for (int i = 0; i < columns; ++i) row[i] = q.value(i);
      out.Rows.push_back(std::move(row));
    }
    if (q.lastError().isValid()) raise(QStringLiteral("reading rows failed"), q.lastError().text());
  });
  return out;
}

void DbConnection::endTransaction() {
  savepoints_ = 0;
  std::fill(units_.begin(), units_.end(), false);
}

void DbConnection::BeginTrans() {
  if (group_) CommitGroup();
  if (!Database().transaction()) raise(QStringLiteral("cannot begin a transaction"), Database().lastError().text());
  trans_ = true;
}
void DbConnection::CommitTrans() {
  if (!Database().commit()) {
    const QString text = Database().lastError().text();
    // A server ends a transaction whose commit failed; SQLite may keep it (a busy
    // file) for the caller to roll back.
    if (IsPostgres()) {
      trans_ = false;
      endTransaction();
    }
    raise(QStringLiteral("cannot commit"), text);
  }
  trans_ = false;
  endTransaction();
}
void DbConnection::RollbackTrans() {
  const bool done = Database().rollback();
  trans_ = false;
  endTransaction();
  if (!done) raise(QStringLiteral("cannot roll back"), Database().lastError().text());
}

void DbConnection::BeginUnit() {
  bool held = false;
  if (IsPostgres() && inTransaction() && IsOpen()) {
    QSqlQuery q(Database());
    held = q.exec(QStringLiteral("SAVEPOINT ") + unitSavepoint(savepoints_));
    if (held) ++savepoints_;
  }
  units_.push_back(held);
}

void DbConnection::EndUnit() {
  if (units_.empty()) return;
  const bool held = units_.back();
  units_.pop_back();
  // A unit whose transaction ended inside it (an own transaction of the caller's
  // commits the group first) holds nothing any more.
  if (!held || savepoints_ == 0) return;
  --savepoints_;
  pragma(QStringLiteral("RELEASE SAVEPOINT ") + unitSavepoint(savepoints_));
}

void DbConnection::pragma(const QString& sql) {
  QSqlQuery q(Database());
  q.exec(sql);
}

bool DbConnection::OpenGroup() {
  if (group_) return true;
  if (!IsOpen() || trans_) return false;
  if (IsPostgres()) {
    if (!Database().transaction()) return false;
    group_ = true;
    return true;
  }
  StartCheckpointer();
  if (checkpointer_ && checkpointer_->Running()) pragma(QStringLiteral("PRAGMA synchronous = NORMAL"));
  if (!Database().transaction()) {
    pragma(QStringLiteral("PRAGMA synchronous = FULL"));
    return false;
  }
  group_ = true;
  return true;
}

void DbConnection::CommitGroup() {
  if (!group_) return;
  QSqlDatabase db = Database();
  if (db.commit()) {
    group_ = false;
    endTransaction();
    if (IsPostgres()) return;
    pragma(QStringLiteral("PRAGMA synchronous = FULL"));
    if (checkpointer_) checkpointer_->Request();
    return;
  }
  const QString err = db.lastError().text();
  // A server ends the transaction whose commit failed.
  if (IsPostgres()) {
    group_ = false;
    endTransaction();
    raise(QStringLiteral("writes lost, the database rolled them back"), err);
  }
  // SQLite keeps the transaction after a failed commit it can retry (a busy file) and
  // ends it after one it cannot (a full disk, an I/O error): a new BEGIN tells which.
  QSqlQuery probe(db);
  if (probe.exec(QStringLiteral("BEGIN"))) {
    probe.exec(QStringLiteral("ROLLBACK"));
    group_ = false;
    endTransaction();
    pragma(QStringLiteral("PRAGMA synchronous = FULL"));
    raise(QStringLiteral("writes lost, the database rolled them back"), err);
  }
  raise(QStringLiteral("cannot commit yet"), err);
}

bool DbConnection::StartCheckpointer(int restartPages) {
  if (!checkpointer_ && !IsPostgres() && IsOpen() && WriteAheadLog()) {
    checkpointer_ = std::make_unique<DbCheckpointer>(
        source_.FilePath, restartPages < 0 ? DbCheckpointer::kRestartPages : restartPages);
    // Checkpoints are the checkpointer's alone, so that no commit here waits for one.
    if (checkpointer_->Running()) pragma(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
  }
  return checkpointer_ && checkpointer_->Running();
}

bool DbConnection::LogRestartWanted() const {
  return !group_ && checkpointer_ && checkpointer_->RestartWanted();
}

void DbConnection::LetLogRestart() {
  if (!group_ && checkpointer_) checkpointer_->Restart();
}

bool DbConnection::LogRestarting() const { return checkpointer_ && checkpointer_->Restarting(); }

bool DbConnection::WriteAheadLog() {
  if (IsPostgres() || !IsOpen()) return false;
  QSqlQuery q(Database());
  return q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() &&
         q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

QString DbConnection::NowExpr() const {
  return IsPostgres() ? QStringLiteral("to_char(LOCALTIMESTAMP(0), 'YYYY-MM-DD HH24:MI:SS')")
                      : QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
}

QStringList DbConnection::Tables() {
  if (IsPostgres()) {
    DbRows r = Select(QStringLiteral(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"));
    QStringList out;
    for (auto& row : r.Rows) out << row[0].toString();
    return out;
  }
  return Database().tables(QSql::Tables);
}

QStringList DbConnection::Columns(const QString& table) {
  QStringList out;
  if (IsPostgres()) {
    DbRows r = Select(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                     "WHERE table_schema = current_schema() AND lower(table_name) = lower(?) "
                                     "ORDER BY ordinal_position"),
                      {table});
    for (auto& row : r.Rows) out << row[0].toString();
    return out;
  }
  QSqlRecord rec = Database().record(table);
  for (int i = 0; i < rec.count(); ++i) out << rec.fieldName(i);
  return out;
}
