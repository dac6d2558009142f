// A head-end refresh against the simulated head-end controller on loopback: the walk of
// its transponder table creates the devices behind it, with their rows, addresses and
// link states, and the cycle goes idle.
#include "EngineFixture.h"
#include "HeRefreshCycle.h"
#include "HeTransponderSync.h"
#include "HeadEndFixture.h"
#include "HfcSimNetwork.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

class RefreshLoopback : public headendtest::DictionaryDb {
 protected:
  void TearDown() override {
    cycle.reset();
    engine.reset();
    DictionaryDb::TearDown();
  }
  Settings settings;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<HeRefreshCycle> cycle;
};

TEST_P(RefreshLoopback, RefreshCreatesTheDevicesBehindTheHeadEnd) {
  const auto trs = [](const char* name, const char* address, const char* mac, bool online) {
    return QJsonObject{{"name", name}, {"kind", "nscrtv-rx"}, {"address", address}, {"mac", mac}, {"online", online}};
  };
  HfcSimNetwork net(QJsonArray{QJsonObject{
      {"name", "hec1"},
      {"kind", "hec"},
      {"address", "127.0.0.60"},
      {"transponders", QJsonArray{trs("t1", "127.0.0.61", "00A0C9000061", true),
                                  trs("t2", "127.0.0.62", "00A0C9000062", true),
                                  trs("t3", "127.0.0.63", "00A0C9000063", false)}}}});
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("hec1");

  settings.Keys["SnmpTimeOut"] = "2";
  engine = StationEngine(settings);
  QStringList created;
  engine->HeSync().GetOrCreateTrs = [&](const QString& k, const QString& heip, const QString& mac,
                                        const QString& address) {
    created << k;
    TrsPtr t = gTrsInfos().Add(k);
    t->HEIP = heip;
    t->MacAddress = mac;
    t->CommunityRead = t->CommunityWrite = mac;
    t->SetIpAddress(address);
    t->DownFlag = cTrsInfo::kRegPaused;  // the walk of their trees is not what this shows
    gDba().TrsSaveNew(*t);
    return t;
  };
  TrsPtr own = gTrsInfos().Add(key);
  own->TypeID = 10;
  gDba().TrsSaveNew(*own);
  auto he = gHEInfos().Add(key);
  engine->LoadHeManager(*he);
  cycle = std::make_unique<HeRefreshCycle>(*engine);

  cycle->RefreshHe(he);
  EXPECT_EQ(cycle->Cursor(), key);
  ASSERT_TRUE(WaitFor([&] { return cycle->Cursor().isEmpty(); }, 30000));
  EXPECT_FALSE(he->ReflashRequest);
  ASSERT_EQ(created.size(), 3) << created.join(' ').toStdString();

  struct Expect {
    const char* Mac;
    const char* Address;
    qint16 Row;
    bool Online;
  } expects[] = {{"00A0C9000061", "127.0.0.61", 1, true},
                 {"00A0C9000062", "127.0.0.62", 2, true},
                 {"00A0C9000063", "127.0.0.63", 3, false}};
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.Mac);
    const TrsPtr t = gTrsInfos().Item(e.Mac);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->HEIP, key);
    EXPECT_EQ(t->IpAddress(), e.Address);
    EXPECT_EQ(t->TrsIdInHe, e.Row);
    EXPECT_EQ(t->isOnline, e.Online);
    EXPECT_EQ(one("SELECT HEIP FROM TrsInfo WHERE TrsIndex = ?", {QString(e.Mac)}).toString(), key);
  }
}

VELTRIM_INSTANTIATE_ENGINES(RefreshLoopback);

}  // namespace
