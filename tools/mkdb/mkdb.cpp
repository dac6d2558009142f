// Builds a SQLite database from a schema and tab-separated text sources.
//
//   veltrim_mkdb OUT.db SCHEMA.sql --table NAME FILE.tsv [FILE.tsv ...] [--table NAME ...]
//
// A source's first line names the columns; '#' starts a comment line; "\t", "\n" and
// "\\" escape a tab, a line break and a backslash; a field of "\N" is NULL, and is refused
// in a NOT NULL column. The schema's keys refuse duplicate rows, so a repeated key fails
// the build with the file and line.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

int fail(const QString& msg) {
  std::fprintf(stderr, "veltrim_mkdb: %s\n", qPrintable(msg));
  return 1;
}

QVariant unescape(const QString& field) {
  if (field == QLatin1String("\\N")) return QVariant();
  QString out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    QChar c = field[i];
    if (c == '\\' && i + 1 < field.size()) {
      QChar n = field[++i];
      if (n == 't') out += '\t';
      else if (n == 'n') out += '\n';
      else if (n == '\\') out += '\\';
      else { out += '\\'; out += n; }
    } else {
      out += c;
    }
  }
  return out;
}

bool execScript(QSqlDatabase& db, const QString& path, QString* err) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) { *err = "cannot read " + path; return false; }
  QString text = QString::fromUtf8(f.readAll());
  QStringList lines;
  for (const QString& l : text.split('\n'))
    if (!l.trimmed().startsWith("--")) lines << l;
  for (const QString& stmt : lines.join('\n').split(';')) {
    if (stmt.trimmed().isEmpty()) continue;
    QSqlQuery q(db);
    if (!q.exec(stmt)) { *err = path + ": " + q.lastError().text() + "\n" + stmt; return false; }
  }
  return true;
}

// The columns of the table declared NOT NULL.
QStringList notNullColumns(QSqlDatabase& db, const QString& table) {
  QStringList out;
  QSqlQuery q(db);
  q.prepare("SELECT name FROM pragma_table_info(?) WHERE \"notnull\" = 1");
  q.addBindValue(table);
  if (q.exec())
    while (q.next()) out << q.value(0).toString();
  return out;
}

bool loadTsv(QSqlDatabase& db, const QString& table, const QString& path, QString* err) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) { *err = "cannot read " + path; return false; }
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  QStringList cols, notNull;
  QSqlQuery q(db);
  int lineNo = 0;
  while (!in.atEnd()) {
    QString line = in.readLine();
    ++lineNo;
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith('#')) continue;
    QStringList fields = line.split('\t');
    if (cols.isEmpty()) {
      cols = fields;
      notNull = notNullColumns(db, table);
      QStringList marks, quoted;
      for (const QString& c : cols) { marks << "?"; quoted << '"' + c + '"'; }
      if (!q.prepare(QString("INSERT INTO \"%1\" (%2) VALUES (%3)")
                         .arg(table, quoted.join(','), marks.join(',')))) {
        *err = path + ": " + q.lastError().text();
        return false;
      }
      continue;
    }
    if (fields.size() != cols.size()) {
      *err = QString("%1:%2: %3 fields, header has %4").arg(path).arg(lineNo)
                 .arg(fields.size()).arg(cols.size());
      return false;
    }
    for (int i = 0; i < fields.size(); ++i) {
      const QVariant v = unescape(fields[i]);
      if (v.isNull() && notNull.contains(cols[i], Qt::CaseInsensitive)) {
        *err = QString("%1:%2: \\N in the NOT NULL column %3").arg(path).arg(lineNo).arg(cols[i]);
        return false;
      }
      q.bindValue(i, v);
    }
    if (!q.exec()) {
      *err = QString("%1:%2: %3").arg(path).arg(lineNo).arg(q.lastError().text());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.size() < 2) return fail("usage: veltrim_mkdb OUT.db SCHEMA.sql --table NAME FILE...");
  const QString out = args.takeFirst();
  const QString schema = args.takeFirst();
  const QString tmp = out + ".tmp";
  QFile::remove(tmp);
  int rc = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "mkdb");
    db.setDatabaseName(tmp);
    if (!db.open()) return fail(db.lastError().text());
    QString err;
    db.transaction();
    if (!execScript(db, schema, &err)) rc = fail(err);
    QString table;
    while (rc == 0 && !args.isEmpty()) {
      QString a = args.takeFirst();
      if (a == "--table") {
        if (args.isEmpty()) { rc = fail("--table needs a name"); break; }
        table = args.takeFirst();
      } else if (table.isEmpty()) {
        rc = fail("a source file before any --table: " + a);
      } else if (!loadTsv(db, table, a, &err)) {
        rc = fail(err);
      }
    }
    if (rc == 0 && !db.commit()) rc = fail(db.lastError().text());
    db.close();
  }
  QSqlDatabase::removeDatabase("mkdb");
  if (rc != 0) { QFile::remove(tmp); return rc; }
  QFile::remove(out);
  if (!QFile::rename(tmp, out)) return fail("cannot replace " + out);
  return 0;
}
