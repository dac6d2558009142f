#include "modDBOperator.h"

#include "RaisedError.h"
#include "modMain.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace TavrelLib {

namespace {

[[noreturn]] void raiseProvider(const QString& what, const QSqlError& error) {
  const QString text = error.text();
  throw RaisedError(kErrProvider, QStringLiteral("QtSql"),
                    text.trimmed().isEmpty() ? what : what + QStringLiteral(": ") + text);
}

QSqlQuery run(const QString& statement, const QVariantList& values) {
  QSqlDatabase db = HostDatabase();
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const QString sql = NullifyEmptyValues(statement);
  const QVariantList params = NullifyEmptyValues(values);
  if (params.isEmpty()) {
    if (!q.exec(sql)) raiseProvider(QStringLiteral("statement failed"), q.lastError());
    return q;
  }
  if (!q.prepare(sql)) raiseProvider(QStringLiteral("statement refused"), q.lastError());
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
  if (!q.exec()) raiseProvider(QStringLiteral("statement failed"), q.lastError());
  return q;
}

// Replaces every `from` by `to`, the next search starting at `restart` characters
// into the replacement.
QString replaceEach(QString text, const QString& from, const QString& to, int restart) {
  qsizetype at = text.indexOf(from);
  while (at >= 0) {
    text.replace(at, from.size(), to);
    at = text.indexOf(from, at + restart);
  }
  return text;
}

}  // namespace

QSqlDatabase HostDatabase() {
  const LoginState& s = gLoginState();
  QSqlDatabase db;
  if (s.HasConnection && !s.ConnectionName.isEmpty() && QSqlDatabase::contains(s.ConnectionName))
    db = QSqlDatabase::database(s.ConnectionName, false);
  if (!db.isValid() || !db.isOpen())
    throw RaisedError(kErrObjectClosed, QStringLiteral("ADODB.Connection"),
                      QStringLiteral("Operation is not allowed when the object is closed."));
  return db;
}

DbRows OpenRecordset(const QString& statement, const QVariantList& values) {
  QSqlQuery q = run(statement, values);
  DbRows out;
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) out.Columns << rec.fieldName(i);
  while (q.next()) {
    QVector<QVariant> row(rec.count());
    for (int i = 0; i < rec.count(); ++i) row[i] = q.value(i);
    out.Rows.push_back(std::move(row));
  }
  if (q.lastError().isValid()) raiseProvider(QStringLiteral("reading rows failed"), q.lastError());
  q.finish();
  return out;
}

int ExecuteSql(const QString& statement, const QVariantList& values) {
  QSqlQuery q = run(statement, values);
  const int n = q.numRowsAffected();
  q.finish();
  return n;
}

QString NullifyEmptyValues(const QString& statement) {
  // The search restarts at the replacement, so "''''" gives two NULLs; after the
  // commas it restarts at the pair's first comma, so ",,," gives two NULLs as well.
  QString text = replaceEach(statement, QStringLiteral("''"), QStringLiteral("NULL"), 0);
  return replaceEach(text, QStringLiteral(",,"), QStringLiteral(",NULL,"), 1);
}

QVariantList NullifyEmptyValues(const QVariantList& values) {
  QVariantList out;
  out.reserve(values.size());
  for (const QVariant& v : values) {
    const bool emptyText = v.metaType().id() == QMetaType::QString && v.toString().isEmpty();
    out << (emptyText ? QVariant() : v);
  }
  return out;
}

QVariant NullToEmpty(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QVariant();
  return value;
}

QVariant FieldValue(const DbRows& rows, int row, const QString& column) {
  const int c = rows.ColumnIndex(column);
  if (c < 0 || row < 0 || row >= rows.Rows.size())
    throw RaisedError(3265, QStringLiteral("ADODB.Fields"),
                      QStringLiteral("Item cannot be found in the collection: ") + column);
  return NullToEmpty(rows.Rows[row][c]);
}

QString FieldText(const DbRows& rows, int row, const QString& column) {
  const QVariant v = FieldValue(rows, row, column);
  return v.isValid() ? v.toString() : QString();
}

HostTransaction::HostTransaction() {
  QSqlDatabase db = HostDatabase();
  if (!db.transaction()) raiseProvider(QStringLiteral("cannot begin a transaction"), db.lastError());
  open_ = true;
}

HostTransaction::~HostTransaction() {
  if (!open_) return;
  try {
    HostDatabase().rollback();
  } catch (...) {
  }
}

void HostTransaction::Commit() {
  QSqlDatabase db = HostDatabase();
  if (!db.commit()) raiseProvider(QStringLiteral("cannot commit"), db.lastError());
  open_ = false;
}

}  // namespace TavrelLib
