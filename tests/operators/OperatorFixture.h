#pragma once
// A network database on each engine with the operator tables as the schema upgrade
// makes them, handed to the library as the host's connection, and the library's
// folder and current directory in a temporary folder of the test's own.
#include "DbConnection.h"
#include "LogOperateRelay.h"
#include "PasswordHash.h"
#include "Tavrel.h"
#include "TestSupport.h"
#include "cAuths.h"
#include "cIniFile.h"
#include "modDbUpgrade.h"
#include "modMain.h"
#include "modlanguage.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// The operator library keeps its classes in a namespace of its own.
using namespace TavrelLib;

// Every logged operation as the host sees it, in order.
struct LogEvents {
  std::vector<std::pair<QString, QString>> Items;
  QMetaObject::Connection Link;
  LogEvents() {
    Link = QObject::connect(&gLogOperateRelay(), &LogOperateRelay::evtLogOperate,
                            [this](const QString& t, const QString& m) { Items.emplace_back(t, m); });
  }
  ~LogEvents() { QObject::disconnect(Link); }
};

class OperatorDb : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("VELTRIM_HOME", testsupport::BuiltStation().toUtf8());
    SetLibraryFolder(dir.path());
    QDir::setCurrent(dir.path());
    gIniFile().FileName = dir.filePath("AppSet.INI");  // the station's settings, of this test
    conn = std::make_unique<DbConnection>();
    conn->Open(testsupport::NewSource(GetParam(), dir), true);
    UpgradeDatabase(*conn, AdminSeed{QStringLiteral("admin"), QString()});
    gLanguage = 2;
  }
  void TearDown() override {
    gLoginState() = LoginState{};
    QDir::setCurrent(QDir::tempPath());
  }

  // Hands the connection over as the host does.
  QString Name() const { return conn->ConnectionName(); }

  // An operator row; the password in its stored form.
  qint32 AddWorker(const QString& login, const QVariant& storedPwd, bool paused = false,
                   const QString& no = QString(), const QString& name = QString()) {
    conn->Execute(QStringLiteral("INSERT INTO WorkerInfo (LoginName, WorkerNo, WorkerName, UserPWD, IsPauseful) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {login, no.isEmpty() ? QVariant() : QVariant(no), name.isEmpty() ? QVariant() : QVariant(name),
                   storedPwd, QVariant(paused)});
    return conn->Select(QStringLiteral("SELECT WorkerID FROM WorkerInfo WHERE LoginName = ?"), {login})
        .Rows[0][0]
        .toInt();
  }
  static QVariant Hashed(const QString& pwd) { return PasswordHash::Hash(pwd); }
  qint32 AddGroup(const QString& name) {
    conn->Execute(QStringLiteral("INSERT INTO WorkerGroup (GroupName) VALUES (?)"), {name});
    return conn->Select(QStringLiteral("SELECT GroupID FROM WorkerGroup WHERE GroupName = ?"), {name})
        .Rows[0][0]
        .toInt();
  }
  void Join(qint32 worker, qint32 group) {
    conn->Execute(QStringLiteral("INSERT INTO WorkerToGroup (WorkerID, GroupID) VALUES (?, ?)"), {worker, group});
  }
  void Grant(qint32 group, int auth) {
    conn->Execute(QStringLiteral("INSERT INTO WorkerGroupToAuth (GroupID, AuthID) VALUES (?, ?)"), {group, auth});
  }
  QVariant StoredPwd(const QString& login) {
    return conn->Select(QStringLiteral("SELECT UserPWD FROM WorkerInfo WHERE LoginName = ?"), {login}).Rows[0][0];
  }
  void SetStoredPwd(const QString& login, const QVariant& stored) {
    conn->Execute(QStringLiteral("UPDATE WorkerInfo SET UserPWD = ? WHERE LoginName = ?"), {stored, login});
  }

  QTemporaryDir dir;
  std::unique_ptr<DbConnection> conn;
};

// The library's control on the test's database, handed over as the host does.
class ControlDb : public OperatorDb {
 protected:
  void SetUp() override {
    OperatorDb::SetUp();
    control = std::make_unique<Tavrel>();
    control->SetDBConnection(Name());
  }
  // The host's registry of rights: that many right groups, and each (group, right).
  void RegisterRights(int groups, std::initializer_list<std::pair<int, int>> rights) {
    auto* reg = qobject_cast<cAuths*>(control->Auth());
    reg->AuthGorupCount = groups;
    for (const auto& [group, right] : rights) reg->AddRight(group, right);
  }

  std::unique_ptr<Tavrel> control;
};
