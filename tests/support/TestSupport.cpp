#include "TestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>

#include <sys/stat.h>

namespace testsupport {

QString BuiltStation() { return QStringLiteral(VELTRIM_STATION_DIR); }

bool WaitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

MessageBoxRecorder::MessageBoxRecorder(int answer) : Answer(answer), installed_(this) {}

int MessageBoxRecorder::Show(const QString& text, const QString& title, SystemMessageBox::Icon icon,
                             SystemMessageBox::Buttons buttons) {
  Boxes.push_back({text, title, icon, buttons});
  return Answer;
}

namespace {

DbSource adminSource() {
  DbSource s;
  s.Engine = "QPSQL";
  s.Host = qEnvironmentVariable("VELTRIM_TEST_PG_HOST", "127.0.0.1");
  s.Port = qEnvironmentVariableIntValue("VELTRIM_TEST_PG_PORT");
  s.User = qEnvironmentVariable("VELTRIM_TEST_PG_USER", "postgres");
  s.Password = qEnvironmentVariable("VELTRIM_TEST_PG_PASSWORD");
  s.Database = "postgres";
  return s;
}

std::vector<QString>& created() {
  static std::vector<QString> names;
  return names;
}

}  // namespace

void DropCreatedDatabases() {
  if (created().empty()) return;
  DbConnection admin;
  try {
    admin.Open(adminSource());
    for (const QString& n : created())
      admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(n));
  } catch (...) {
  }
  created().clear();
}

bool PostgresAvailable() { return qEnvironmentVariableIntValue("VELTRIM_TEST_PG_PORT") > 0; }

bool PostgresWanted() {
  return PostgresAvailable() || qEnvironmentVariableIntValue("VELTRIM_TEST_REQUIRE_PG") == 1;
}

DbSource NewPostgresDatabase() {
  DbSource s = adminSource();
  const QString name =
      QStringLiteral("vt_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(20));
  DbConnection admin;
  admin.Open(s);
  admin.Execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
  created().push_back(name);
  s.Database = name;
  return s;
}

DbSource NewSqliteSource(const QTemporaryDir& dir, const QString& name) {
  DbSource s;
  s.Engine = "QSQLITE";
  s.FilePath = dir.filePath(name);
  return s;
}

std::vector<std::string> Engines() {
  std::vector<std::string> e{"sqlite"};
  if (PostgresWanted()) e.push_back("pg");
  return e;
}

DbSource NewSource(const std::string& engine, const QTemporaryDir& dir) {
  if (engine == "pg") {
    if (!PostgresAvailable()) {
      ADD_FAILURE() << "the private PostgreSQL server is required but not running";
      throw std::runtime_error("no PostgreSQL");
    }
    return NewPostgresDatabase();
  }
  return NewSqliteSource(dir);
}

QString OlderPasswordHash(const QString& password) {
  constexpr int kIterations = 120000;
  const QByteArray salt = QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0');
  const QByteArray hash =
      QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, kIterations, 32);
  return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
      .arg(kIterations)
      .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

int FileMode(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

}  // namespace testsupport
