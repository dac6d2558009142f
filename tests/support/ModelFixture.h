#pragma once
// The model's globals emptied around each test, recording stand-ins for the engine's
// transports and the registration steps, and a network database on gADO's connection
// for the tests that store records.
#include "CommandRunner.h"
#include "DbConnection.h"
#include "HeTransports.h"
#include "QVADO2.h"
#include "RaisedError.h"
#include "RegistrationSteps.h"
#include "TestSupport.h"
#include "cCrtInfo.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "cTrsTypeS.h"
#include "modDbUpgrade.h"
#include "modHeRoutes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

namespace modeltest {

inline void ResetModel() {
  gHEInfos().Clear();
  gTrsInfos().Clear();
  gDirInfos().Clear();
  gTrsTypeS().Clear();
  gCrtInfo().RegTrs.reset();
}

// Every transport request as "load N" or "remove N" (N the HeID); `FailLoad` makes
// the next load raise. Installed while it lives.
class RecordingTransports : public HeTransports {
 public:
  RecordingTransports() { StationContext::Current().Install<HeTransports>(this); }
  void LoadHeManager(cHeInfo& he) override {
    Calls << QStringLiteral("load %1").arg(he.HeID);
    if (FailLoad) throw RaisedError(kErrInvalidArgument, "transport", "no port");
  }
  void RemoveHeManager(cHeInfo& he) override {
    Calls << QStringLiteral("remove %1").arg(he.HeID);
    if (FailRemove) throw RaisedError(kErrInvalidArgument, "transport", "gone");
  }
  QStringList Calls;
  bool FailLoad = false;
  bool FailRemove = false;
};

// Every command as one line of the program and its arguments, none run; each
// succeeds with no output. Installed while it lives.
class RecordingRunner : public CommandRunner {
 public:
  RecordingRunner() { previous_ = CommandRunner::Install(this); }
  ~RecordingRunner() override { CommandRunner::Install(previous_); }
  CommandResult Run(const QString& program, const QStringList& arguments) override {
    Lines << (QStringList{program} + arguments).join(' ');
    return {true, 0, {}};
  }
  // Options' environments are kept apart from the lines, one list per command.
  CommandResult RunWith(const QString& program, const QStringList& arguments, const CommandOptions& options) override {
    Environments << options.Environment;
    return Run(program, arguments);
  }
  QStringList Lines;
  QList<QStringList> Environments;

 private:
  CommandRunner* previous_ = nullptr;
};

// Runs the event loop until the route commands queued have all run (they run one at a
// time off the event loop); false when they are still running after a generous wait.
inline bool DrainRouteCommands() {
  QDeadlineTimer deadline(30000);
  while (RouteCommandsPending() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  return !RouteCommandsPending();
}

// Every step as "next", "face KEY" or "rereg KEY".
class RecordingSteps : public RegistrationSteps {
 public:
  RecordingSteps() { StationContext::Current().Install<RegistrationSteps>(this); }
  void RegNextTrs() override { Calls << QStringLiteral("next"); }
  void UpdateFace(cTrsInfo& trs) override { Calls << QStringLiteral("face ") + trs.TrsIndex; }
  void Rereg(cTrsInfo& trs) override { Calls << QStringLiteral("rereg ") + trs.TrsIndex; }
  QStringList Calls;
};

// An empty model around each test.
class EmptyModel : public ::testing::Test {
 protected:
  void SetUp() override { ResetModel(); }
  void TearDown() override { ResetModel(); }
};

// An empty model on an upgraded network database, for each engine.
class ModelDb : public ::testing::TestWithParam<std::string> {
 protected:
  // Qt's database registry must outlive the shared connection: made before gADO.
  ModelDb() { QSqlDatabase::contains(QString()); }
  void SetUp() override {
    ResetModel();
    ASSERT_TRUE(dir_.isValid());
    source_ = testsupport::NewSource(GetParam(), dir_);
    conn().Open(source_, true);
    UpgradeDatabase(conn(), AdminSeed{});
  }
  void TearDown() override {
    ResetModel();
    conn().Close();
  }
  static DbConnection& conn() { return gADO().Connection(); }
  QVariant one(const QString& sql, const QVariantList& params = {}) {
    const DbRows r = conn().Select(sql, params);
    return r.Rows.isEmpty() ? QVariant() : r.Rows[0][0];
  }
  QTemporaryDir dir_;
  DbSource source_;
};

}  // namespace modeltest
