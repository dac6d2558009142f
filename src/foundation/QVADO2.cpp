#include "QVADO2.h"

#include "IniStore.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "SystemMessageBox.h"
#include "cIniFile.h"

#include <QDir>

namespace {
// ADO's own numbers for a read without a current row and an unknown column.
constexpr int kErrNoCurrentRecord = 3021;
constexpr int kErrItemNotFound = 3265;
}  // namespace

// ---- ConADO ----

void ConADO::OpenDB() {
  DbSource source;
  if (Engine.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0) {
    source.Engine = QStringLiteral("QPSQL");
    source.Host = Host;
    source.Port = Port;
    source.Database = Database;
    source.User = LoginName;
    source.Password = LoginPassword;
    source.SslMode = SslMode;
    source.SslRootCert = SslRootCert;
  } else {
    source.Engine = QStringLiteral("QSQLITE");
    source.FilePath = QDir(DBPath).filePath(DBName);
  }
  // Open closes first and leaves the connection closed when it fails.
  conn_.Open(source);
}

void ConADO::CloseDB() { conn_.Close(); }

// ---- DBWrite ----

int DBWrite::Execute(const QString& sql, const QVariantList& params) {
  return conn_.Execute(sql, params);
}

void DBWrite::BeginTrans() { conn_.BeginTrans(); }
void DBWrite::CommitTrans() { conn_.CommitTrans(); }
void DBWrite::RollbackTrans() { conn_.RollbackTrans(); }

// ---- QVRecordSet ----
// The cursor runs from -1 (before the first row, BOF) to the row count (EOF).

int QVRecordSet::State() const { return open_ ? 1 : 0; }

bool QVRecordSet::Eof() const {
  if (!open_) {
    ShowClosedMessage();
    return true;  // a loop waiting for the end must end
  }
  return rows_.Rows.isEmpty() || pos_ >= rows_.Rows.size();
}

bool QVRecordSet::Bof() const {
  if (!open_) {
    ShowClosedMessage();
    return true;
  }
  return rows_.Rows.isEmpty() || pos_ < 0;
}

int QVRecordSet::RecordCount() const {
  if (!open_) {
    ShowClosedMessage();
    return 0;
  }
  return static_cast<int>(rows_.Rows.size());
}

void QVRecordSet::OpenRecordSet(const QString& sql, const QVariantList& params) {
  // The previous result, whoever opened it, is gone even when the query fails.
  CloseRS();
  rows_ = conn_.Select(sql, params);
  open_ = true;
  pos_ = 0;
  SqlText = sql;
}

QVariant QVRecordSet::Fields(const QString& fieldsName) const {
  if (!open_) return QVariant();
  const int col = rows_.ColumnIndex(fieldsName);
  if (col < 0)
    throw RaisedError(kErrItemNotFound, QStringLiteral("QVRecordSet"),
                      QStringLiteral("Item cannot be found in the collection: ") + fieldsName);
  if (pos_ < 0 || pos_ >= rows_.Rows.size())
    throw RaisedError(kErrNoCurrentRecord, QStringLiteral("QVRecordSet"),
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
  return rows_.Rows[pos_][col];
}

void QVRecordSet::MoveProvious() {
  if (Bof()) return;
  --pos_;
}

void QVRecordSet::MoveNext() {
  if (Eof()) return;
  ++pos_;
}

void QVRecordSet::MoveLast() {
  if (Eof()) return;
  pos_ = static_cast<int>(rows_.Rows.size()) - 1;
}

void QVRecordSet::MoveFirst() {
  if (Bof()) return;
  pos_ = 0;
}

void QVRecordSet::CloseRS() {
  open_ = false;
  rows_ = DbRows();
  pos_ = 0;
}

void QVRecordSet::ShowClosedMessage() const {
  SystemMessageBox::Show(QStringLiteral("记录集已关闭！"), QStringLiteral("系统提示"),
                         SystemMessageBox::Icon::Exclamation, SystemMessageBox::Buttons::Ok);
}

// ---- QVADO2 ----

QVADO2::QVADO2()
    : conn_(std::make_unique<DbConnection>()),
      con_(std::make_unique<class ConADO>(*conn_)),
      write_(std::make_unique<class DBWrite>(*conn_)),
      rs_(std::make_unique<class QVRecordSet>(*conn_)) {}

QVADO2::~QVADO2() = default;

QVADO2& gADO() {
  static QVADO2 ado;
  return ado;
}

QVRecordSet& gRecordSet() { return gADO().QVRecordSet(); }

void ApplyDbSourceSettings(cIniFile& ini, ConADO& con) {
  const QString section = QStringLiteral("DBSource");
  const QString path = ini.GetString(section, QStringLiteral("Path"), QStringLiteral("AppPath"));
  con.DBPath = path.isEmpty() || path.compare(QLatin1String("AppPath"), Qt::CaseInsensitive) == 0
                   ? StationFolder::AppPath()
                   : path;
  const QString engine = ini.GetString(section, QStringLiteral("Engine"), QStringLiteral("SQLite"));
  const bool postgres = engine.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0 ||
                        engine.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0;
  con.Engine = postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
  con.Host = ini.GetString(section, QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
  bool ok = false;
  const int port = ini.GetString(section, QStringLiteral("Port"), QStringLiteral("5432")).trimmed().toInt(&ok);
  con.Port = ok && port >= 1 && port <= 65535 ? port : 5432;
  con.Database = ini.GetString(section, QStringLiteral("Database"), QStringLiteral("veltrim"));
  con.LoginName = ini.GetString(section, QStringLiteral("User"), QStringLiteral("qvdsk"));
  // The mode is checked when the connection opens, so that a station on SQLite never
  // stops over it.
  con.SslMode = ini.GetString(section, QStringLiteral("SslMode"), QStringLiteral("prefer"));
  const QString rootCert = ini.GetString(section, QStringLiteral("SslRootCert"), QString()).trimmed();
  con.SslRootCert = rootCert.isEmpty() ? QString() : QDir(StationFolder::AppPath()).absoluteFilePath(rootCert);
  // Read without writing a default back: no password is ever put into the file by
  // the program. Empty leaves it to the client's own sources (~/.pgpass, PGPASSWORD).
  con.LoginPassword = IniStore::GetProfileString(ini.FileName, section, QStringLiteral("Password"),
                                                 ini.BufferSize);
}
