#pragma once
// Shared pieces of the test programs: the built station folder, temporary station
// folders, message-box recording and a private PostgreSQL database per test program.
#include "DbConnection.h"
#include "SystemMessageBox.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testsupport {

// The station folder the build laid out (Language.db, SysInfo.db, ...).
QString BuiltStation();

// Every system message box shown while it lives, answered with `answer`.
struct ShownBox {
  QString Text, Title;
  SystemMessageBox::Icon Icon;
  SystemMessageBox::Buttons Buttons;
};
class MessageBoxRecorder : public MessageBoxService {
 public:
  explicit MessageBoxRecorder(int answer = SystemMessageBox::kOk);
  int Show(const QString& text, const QString& title, SystemMessageBox::Icon icon,
           SystemMessageBox::Buttons buttons) override;
  std::vector<ShownBox> Boxes;
  int Answer;

 private:
  ScopedService<MessageBoxService> installed_;
};

// Lets the event loop run (a nested loop, so deferred deletes happen too) until the
// condition holds; false when ms ran out first.
bool WaitUntil(const std::function<bool()>& done, int ms = 5000);

// True when the test command started a private PostgreSQL server.
bool PostgresAvailable();
// True when PostgreSQL tests run: the server is there, or required by
// VELTRIM_TEST_REQUIRE_PG=1 (its absence then fails them).
bool PostgresWanted();
// A new, empty database on the private server, dropped with the program's end.
DbSource NewPostgresDatabase();
// Drops the databases made by NewPostgresDatabase; the test main calls it.
void DropCreatedDatabases();
// A new SQLite file in `dir` (not yet created).
DbSource NewSqliteSource(const QTemporaryDir& dir, const QString& name = "test.db");

// The engines a database test runs on: "sqlite", and "pg" when the server is there
// (or required by VELTRIM_TEST_REQUIRE_PG=1, in which case its absence fails).
std::vector<std::string> Engines();
// A source for the engine: a file in `dir`, or a new PostgreSQL database.
DbSource NewSource(const std::string& engine, const QTemporaryDir& dir);

// A password in the stored form of earlier versions: PBKDF2-HMAC-SHA256 at 120,000
// iterations, "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
QString OlderPasswordHash(const QString& password);

// The permission bits of a file or folder (a link itself, not followed), -1 when absent.
int FileMode(const QString& path);

}  // namespace testsupport

// For database tests parameterised by engine.
#define VELTRIM_INSTANTIATE_ENGINES(Fixture)                                       \
  INSTANTIATE_TEST_SUITE_P(Engines, Fixture,                                       \
                           ::testing::ValuesIn(::testsupport::Engines()),          \
                           [](const ::testing::TestParamInfo<std::string>& i) {    \
                             return i.param;                                       \
                           })
