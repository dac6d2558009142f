// Head-end detection against the simulated head-ends on loopback: the controller's
// link-up trap at its start creates it below the root with its own fields, a proxy
// becomes type 11 after the retry, a changed segment moves the route at the next
// common-information answer, and two controllers with one serial number move only
// when the first has stopped.
#include "EngineFixture.h"
#include "EngineTransport.h"
#include "HeDetection.h"
#include "HeRefreshCycle.h"
#include "HeTransponderSync.h"
#include "HeadEndFixture.h"
#include "HfcSimNetwork.h"
#include "cDba.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cTrsInfos.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

QJsonObject hec(const char* name, const char* address, const char* serial, bool hech = false) {
  QJsonObject o{{"name", name},       {"kind", "hec"},           {"address", address}, {"logicalId", QString(name) + "-HE"},
                {"serial", serial},   {"segment", "10.66.0.0"},  {"segmentMask", "255.255.0.0"}};
  if (hech) o["hech"] = true;
  return o;
}

class DetectLoopback : public headendtest::DictionaryDb {
 protected:
  void SetUp() override {
    DictionaryDb::SetUp();
    settings.Keys["SnmpTimeOut"] = "1";
    engine = StationEngine(settings);
    auto root = gDirInfos().Add(1);
    root->DirType = 1;
    gDba().DirSaveNew(*root);
    engine->HeSync().AddHeadEndDevice = [](qint32 parent, const QString& key, qint32 type) {
      qint32 id = 2;
      while (gDirInfos().Item(id)) ++id;
      auto node = gDirInfos().Add(id);
      node->ParentID = parent;
      node->DirType = cDirInfo::kSmartHeadEnd;
      node->DirName = key;
      gDba().DirSaveNew(*node);
      TrsPtr own = gTrsInfos().Add(key);
      own->TypeID = type;
      own->DirID = id;
      own->isOnline = true;
      gDba().TrsSaveNew(*own);
      gHEInfos().Add(key)->SaveNew();
    };
    engine->HeSync().DeleteNodeTree = [](qint32 dirId) {
      for (const TrsPtr& t : gTrsInfos().Snapshot())
        if (t->DirID == dirId) {
          gHEInfos().Remove(t->TrsIndex);
          gTrsInfos().Remove(t->TrsIndex);
        }
      gDirInfos().Remove(dirId);
    };
    cycle = std::make_unique<HeRefreshCycle>(*engine);
    detection = std::make_unique<HeDetection>(*engine, *cycle);
    detection->DetectEnabled = [] { return true; };
    detection->RefreshNewHe = [] { return false; };
  }
  void TearDown() override {
    ASSERT_TRUE(modeltest::DrainRouteCommands());
    detection.reset();
    cycle.reset();
    engine.reset();
    DictionaryDb::TearDown();
  }
  QString trapTarget() const { return QStringLiteral("127.0.0.1:%1").arg(engine->ManagerAt(0)->BoundPort()); }
  TrsPtr detected(const QString& key) {
    WaitFor([&] { return gTrsInfos().Item(key) && !gTrsInfos().Item(key)->SerialNo.isEmpty(); }, 30000);
    return gTrsInfos().Item(key);
  }

  Settings settings;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<HeRefreshCycle> cycle;
  std::unique_ptr<HeDetection> detection;
  modeltest::RecordingRunner runner;
};

TEST_P(DetectLoopback, TheLinkUpAtItsStartCreatesTheControllerAndASegmentChangeMovesItsRoute) {
  HfcSimNetwork net(QJsonArray{hec("hec1", "127.0.0.81", "SN-81")}, trapTarget());
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("hec1");
  const TrsPtr made = detected(key);
  ASSERT_TRUE(made) << key.toStdString();
  EXPECT_EQ(made->TypeID, 10);
  EXPECT_EQ(made->SysName, "hec1-HE");
  EXPECT_EQ(made->SerialNo, "SN-81");
  EXPECT_EQ(made->VerName, "HEC-3000");
  EXPECT_EQ(gDirInfos().Item(made->DirID)->ParentID, 1);
  const auto he = gHEInfos().Item(key);
  ASSERT_TRUE(he);
  EXPECT_EQ(he->Segment, "10.66.0.0");
  EXPECT_EQ(he->HEMask, "255.255.0.0");
  ASSERT_TRUE(WaitFor([&] { return runner.Lines.contains("ip route add 10.66.0.0/16 via 127.0.0.81"); }, 30000))
      << runner.Lines.join('\n').toStdString();

  ASSERT_EQ(net.Tool({"set", "hec1", "segment", "10.67.0.0"}), 0);
  runner.Lines.clear();
  detection->SendHeCommInfo(key, 10);
  ASSERT_TRUE(WaitFor([&] { return he->Segment == "10.67.0.0"; }, 30000));
  ASSERT_TRUE(modeltest::DrainRouteCommands());
  EXPECT_EQ(runner.Lines.value(0), "ip route del 10.66.0.0/16 via 127.0.0.81");
  EXPECT_TRUE(runner.Lines.contains("ip route add 10.67.0.0/16 via 127.0.0.81")) << runner.Lines.join('\n').toStdString();
  EXPECT_EQ(one("SELECT Segment FROM HEInfo WHERE HEIP = ?", {key}).toString(), "10.67.0.0");
}

TEST_P(DetectLoopback, AProxyBecomesType11AfterTheRetry) {
  HfcSimNetwork net(QJsonArray{hec("hech1", "127.0.0.82", "SN-82", true)}, trapTarget());
  ASSERT_TRUE(net.Started);
  const TrsPtr made = detected(net.Keys.value("hech1"));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->TypeID, 11);
  EXPECT_EQ(made->SerialNo, "SN-82");
  EXPECT_EQ(made->VerName, "HECH-200");
}

TEST_P(DetectLoopback, TwoControllersWithOneSerialMoveOnlyOnceTheFirstHasStopped) {
  auto first = std::make_unique<HfcSimNetwork>(QJsonArray{hec("hecA", "127.0.0.83", "SN-SAME")});
  HfcSimNetwork second(QJsonArray{hec("hecB", "127.0.0.84", "SN-SAME")});
  ASSERT_TRUE(first->Started && second.Started);
  const QString a = first->Keys.value("hecA"), b = second.Keys.value("hecB");
  detection->HeDected(a);
  ASSERT_TRUE(detected(a));
  // Both answer: both stay.
  detection->HeDected(b);
  ASSERT_TRUE(detected(b));
  WaitFor([] { return false; }, 3000);
  EXPECT_TRUE(gHEInfos().Item(a));
  EXPECT_TRUE(gHEInfos().Item(b));
  // The first stops: the next answer of the second moves it.
  first.reset();
  detection->SendHeCommInfo(b, 10);
  ASSERT_TRUE(WaitFor([&] { return !gHEInfos().Item(a); }, 30000));
  EXPECT_TRUE(gHEInfos().Item(b));
}

VELTRIM_INSTANTIATE_ENGINES(DetectLoopback);

}  // namespace
