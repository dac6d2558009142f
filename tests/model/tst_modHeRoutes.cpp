// Routes to the head-ends' segments: which head-ends are directly reachable, the
// commands that delete and add their routes (argument lists of checked addresses
// only), and the look-up of the routing table.
#include "ModelFixture.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cIniFile.h"
#include "modHeRoutes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using modeltest::RecordingRunner;

class HeRoutes : public modeltest::EmptyModel {
 protected:
  void SetUp() override {
    EmptyModel::SetUp();
    saved_ = gIniFile().FileName;
    gIniFile().FileName = dir_.filePath("AppSet.INI");
  }
  void TearDown() override {
    gIniFile().FileName = saved_;
    EmptyModel::TearDown();
  }
  std::shared_ptr<cHeInfo> headEnd(const QString& key, const QString& segment, const QString& mask) {
    modeltest::RecordingTransports transports;
    auto he = gHEInfos().Add(key);
    he->Segment = segment;
    he->HEMask = mask;
    return he;
  }
  void set(const char* key, const char* value) {
    gIniFile().SetString("SNMPSetting", QLatin1String(key), QLatin1String(value));
  }
  QTemporaryDir dir_;
  QString saved_;
  RecordingRunner runner;
};

TEST_F(HeRoutes, AHeadEndOnAnAttachedNetworkGetsItsRouteAfterEveryDeletion) {
  // Loopback is attached: 127.0.0.5 lies on it, 127.0.0.1 is the station itself.
  auto near = headEnd("127.0.0.5:161", "10.9.0.0", "255.255.0.0");
  auto own = headEnd("127.0.0.1", "10.8.0.0", "255.255.255.0");
  auto far = headEnd("203.0.113.9", "10.7.0.0", "255.255.255.0");
  RebuildRoutes(false);
  EXPECT_TRUE(near->IsLocalNet);
  EXPECT_FALSE(own->IsLocalNet);
  EXPECT_FALSE(far->IsLocalNet);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  // Each deletion names the head-end as gateway: a route to the segment through another
  // gateway is not the station's. An add, never a replace of such a route.
  EXPECT_EQ(runner.Lines, (QStringList{"ip route del 10.9.0.0/16 via 127.0.0.5", "ip route del 10.8.0.0/24 via 127.0.0.1",
                                       "ip route del 10.7.0.0/24 via 203.0.113.9", "ip route add 10.9.0.0/16 via 127.0.0.5"}));
}

TEST_F(HeRoutes, SharedProxyAddressingChangesNoRoute) {
  auto near = headEnd("127.0.0.5", "10.9.0.0", "255.255.0.0");
  RebuildRoutes(true);
  EXPECT_TRUE(near->IsLocalNet);
  DeleteHeRoutes(true);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_TRUE(runner.Lines.isEmpty());
}

TEST_F(HeRoutes, SegmentsAndMasksThatAreNoAddressesGiveNoCommand) {
  headEnd("127.0.0.5", "10.9.0.0 dev eth0", "255.255.0.0");
  headEnd("127.0.0.6", "10.9.1.0", "255.0.255.0");  // not contiguous
  headEnd("127.0.0.7", "10.9.2.300", "255.255.255.0");
  RebuildRoutes(false);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_TRUE(runner.Lines.isEmpty()) << runner.Lines.join('\n').toStdString();
}

TEST_F(HeRoutes, SegmentsHoldingLoopbackOrEverythingAreNeverRouted) {
  // Deleting or replacing these would cut the station off its own loopback or network.
  headEnd("127.0.0.5", "127.0.0.0", "255.255.255.0");
  headEnd("127.0.0.6", "96.0.0.0", "224.0.0.0");  // a wide segment that holds 127/8
  headEnd("127.0.0.7", "0.0.0.0", "0.0.0.0");
  RebuildRoutes(false);
  DeleteHeRoutes(false);
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_TRUE(runner.Lines.isEmpty()) << runner.Lines.join('\n').toStdString();
}

TEST_F(HeRoutes, ForcedSettingsDecideBeforeTheNetwork) {
  EXPECT_TRUE(IsDirectlyReachable("0.0.0.0"));
  EXPECT_FALSE(IsDirectlyReachable("203.0.113.9"));
  set("ForceGateway", "True");
  EXPECT_TRUE(IsDirectlyReachable("203.0.113.9"));
  set("ForceProxy", "True");  // wins over ForceGateway
  EXPECT_FALSE(IsDirectlyReachable("203.0.113.9"));
  EXPECT_TRUE(IsDirectlyReachable("0.0.0.0"));
}

TEST_F(HeRoutes, RouteExistsReadsTheRoutingTable) {
  EXPECT_FALSE(RouteExists("203.0.113.77"));
  QFile f("/proc/net/route");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  f.readLine();
  const QList<QByteArray> first = f.readLine().simplified().split(' ');
  if (first.size() < 2) GTEST_SKIP() << "no route on this machine";
  const quint32 raw = first[1].toUInt(nullptr, 16);
  // The kernel writes the address's bytes in memory order as one hexadecimal number.
  const QString dotted = QStringLiteral("%1.%2.%3.%4")
                             .arg(raw & 0xFF)
                             .arg((raw >> 8) & 0xFF)
                             .arg((raw >> 16) & 0xFF)
                             .arg((raw >> 24) & 0xFF);
  EXPECT_TRUE(RouteExists(dotted)) << dotted.toStdString();
}

}  // namespace
