// The head-end segments' routes against the kernel itself, in a network namespace of
// its own ("unshare -rn") whose loopback carries 10.77.0.1/24, so the machine's own
// routes are never touched: the route of a head-end on that network, none when the
// settings say every head-end goes through its proxy, a route to the same segment
// through another gateway left alone by a rebuild and the shut-down, and a run without
// the right to change routes, which says so.
//
// The test program starts itself again inside the namespace; the copy inside runs one
// test with VELTRIM_NETNS_OUTER set to the namespace it came from, and refuses to
// change anything unless its own namespace is another one.
#include "CommandRunner.h"
#include "ModelFixture.h"
#include "OwnNetNamespace.h"
#include "StationFolder.h"
#include "StatusMessages.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cIniFile.h"
#include "modErr.h"
#include "modHeRoutes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString run(const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("ip"), args);
  p.waitForFinished(10000);
  return QString::fromLocal8Bit(p.readAll());
}

class HeRoutesNamespace : public modeltest::EmptyModel {
 protected:
  bool Inside() const { return testsupport::InsideOwnNetNamespace(); }
  // Inside: the namespace checked and its loopback set up; the real commands run.
  void enter(bool withRight = true) {
    ASSERT_NE(testsupport::NetNamespace(), qEnvironmentVariable(testsupport::kOuterNetNamespace)) << "not in a namespace of its own";
    previous_ = CommandRunner::Install(nullptr);
    installed_ = true;
    if (withRight) {
      run({"link", "set", "lo", "up"});
      run({"addr", "add", "10.77.0.1/24", "dev", "lo"});
    }
    StationFolder::SetAppPath(dir_.path());
    gIniFile().FileName = dir_.filePath("AppSet.INI");
  }
  void TearDown() override {
    if (installed_) CommandRunner::Install(previous_);
    EmptyModel::TearDown();
  }
  std::shared_ptr<cHeInfo> headEnd(const QString& key, const QString& segment) {
    modeltest::RecordingTransports transports;
    auto he = gHEInfos().Add(key);
    he->Segment = segment;
    he->HEMask = "255.255.255.0";
    return he;
  }
  static QString routes() { return run({"route"}); }

  QTemporaryDir dir_;
  CommandRunner* previous_ = nullptr;
  bool installed_ = false;
  testsupport::StatusMessages status;
};

TEST_F(HeRoutesNamespace, RoutesOfTheHeadEndsOnlyAndOnlyWhereTheSettingsAllowThem) {
  if (!Inside()) return testsupport::RunInOwnNetNamespace("HeRoutesNamespace.RoutesOfTheHeadEndsOnlyAndOnlyWhereTheSettingsAllowThem");
  enter();
  ASSERT_TRUE(run({"addr"}).contains("10.77.0.1/24")) << run({"addr"}).toStdString();
  // Another gateway's route to a segment a head-end also reports: not the station's.
  run({"route", "add", "10.89.0.0/24", "via", "10.77.0.9"});
  headEnd("10.77.0.5:161", "10.88.0.0");
  headEnd("10.77.0.6", "10.89.0.0");
  RebuildRoutes(false);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_TRUE(routes().contains("10.88.0.0/24 via 10.77.0.5")) << routes().toStdString();
  EXPECT_TRUE(routes().contains("10.89.0.0/24 via 10.77.0.9")) << routes().toStdString();
  EXPECT_FALSE(routes().contains("via 10.77.0.6")) << routes().toStdString();
  // A second rebuild deletes and adds again, and still leaves the other route.
  RebuildRoutes(false);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_TRUE(routes().contains("10.88.0.0/24 via 10.77.0.5")) << routes().toStdString();
  EXPECT_TRUE(routes().contains("10.89.0.0/24 via 10.77.0.9")) << routes().toStdString();
  // The shut-down: the station's route goes, the other stays.
  DeleteHeRoutes(false);
  FinishRouteCommands();
  EXPECT_FALSE(routes().contains("10.88.0.0/24")) << routes().toStdString();
  EXPECT_TRUE(routes().contains("10.89.0.0/24 via 10.77.0.9")) << routes().toStdString();
  // Every head-end through its proxy: no route, whether by the setting or the mode.
  gIniFile().SetString("SNMPSetting", "ForceProxy", "True");
  RebuildRoutes(false);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_FALSE(routes().contains("10.88.0.0/24")) << routes().toStdString();
  gIniFile().SetString("SNMPSetting", "ForceProxy", "False");
  RebuildRoutes(true);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_FALSE(routes().contains("10.88.0.0/24")) << routes().toStdString();
}

TEST_F(HeRoutesNamespace, WithoutTheRightTheFailureIsShownAndLoggedOncePerRebuild) {
  if (!Inside())
    return testsupport::RunInOwnNetNamespace("HeRoutesNamespace.WithoutTheRightTheFailureIsShownAndLoggedOncePerRebuild",
                       {"setpriv", "--bounding-set=-net_admin"});
  enter(false);
  // The loopback is down and cannot be set up: the head-ends' network is forced.
  gIniFile().SetString("SNMPSetting", "ForceGateway", "True");
  headEnd("10.77.0.5:161", "10.88.0.0");
  headEnd("10.77.0.6:161", "10.87.0.0");
  RebuildRoutes(false);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  ASSERT_EQ(status.Shown.size(), 1) << status.Shown.join('\n').toStdString();
  // The round's first command that failed: the deletion before the additions.
  EXPECT_TRUE(status.Shown[0].contains("ip route del 10.88.0.0/24 via 10.77.0.5")) << status.Shown[0].toStdString();
  EXPECT_TRUE(status.Shown[0].contains("Operation not permitted")) << status.Shown[0].toStdString();
  QFile log(ErrFilePath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << ErrFilePath().toStdString();
  EXPECT_EQ(QString::fromLocal8Bit(log.readAll()).count("Operation not permitted"), 1);
  RebuildRoutes(false);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_EQ(status.Shown.size(), 2);
}

}  // namespace
