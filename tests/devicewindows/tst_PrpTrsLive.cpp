// The property window against a simulated transponder (net-snmp snmpd) on loopback:
// the device is registered by the engine's walk, the window opens on it, a value
// moved on the agent shows in the window, and pausing stops its requests, as counted
// at the transport.
#include "DeviceWindowsFixture.h"
#include "HfcSimNetwork.h"
#include "QVADO2.h"
#include "QVCommonInfo.h"
#include "RegistrationWalk.h"
#include "SnmpEngine.h"
#include "cDba.h"
#include "frmPrpTrs.h"
#include "modLoadMib.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace dwtest;

namespace {

constexpr char kTemperature[] = "1.3.6.1.4.1.5591.1.3.1.13";

using enginetest::WaitFor;

void pause(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class Live : public Station {
 protected:
  void SetUp() override {
    // The shipped dictionary, so the walk stores what a station would.
    ClearDictionary();
    gADO().ConADO().DBPath = testsupport::BuiltStation();
    gADO().ConADO().DBName = "SysInfo.db";
    gADO().ConADO().OpenDB();
    LoadMibInfos();
    LoadMibEnums();
    gADO().ConADO().CloseDB();
    Station::SetUp();
    keys["LocalPort"] = "0";
    keys["SnmpTimeOut"] = "1";
    keys["SnmpRetryTimes"] = "0";
    EngineOptions o;
    o.SnmpSetting = [this](const QString& key, const QString& dflt) { return keys.value(key, dflt); };
    o.AddressingMode = [] { return AccessMode::OwnAddress; };
    o.ReadCommunity = [] { return QStringLiteral("public"); };
    engine = std::make_unique<SnmpEngine>(o);
    engine->Load();
  }
  void TearDown() override {
    engine.reset();
    ClearDictionary();
    gCommonInfo().SetCommInfo("RandPollingInterval", "");
    Station::TearDown();
  }
  QHash<QString, QString> keys;
  std::unique_ptr<SnmpEngine> engine;
};

TEST_P(Live, OpensOnARegisteredDeviceFollowsItsValuesAndPauses) {
  enginetest::HfcSimNetwork net(QJsonArray{
      QJsonObject{{"name", "node1"}, {"kind", "scte-node"}, {"address", "127.0.0.43"}, {"mac", "00A0C9000043"}}});
  ASSERT_TRUE(net.Started);
  gCommonInfo().SetCommInfo("RandPollingInterval", "1");
  auto trs = gTrsInfos().Add(net.Keys.value("node1"));
  trs->CommunityRead = "public";
  trs->CommunityWrite = "private";
  trs->isOnline = true;
  trs->DownFlag = cTrsInfo::kRegPending;
  gDba().TrsSaveNew(*trs);
  engine->Walk().RegNextTrs();
  ASSERT_TRUE(WaitFor([&] { return trs->DownFlag == cTrsInfo::kRegistered; }, 60000)) << trs->DownFlag;
  ASSERT_GT(one("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 5);

  frmPrpTrs window(*engine);
  ASSERT_TRUE(window.ShowTrs(trs));
  window.show();
  const int n = window.FindTextBoxOf(QString(kTemperature) + ".0");
  ASSERT_GT(n, 0);
  EXPECT_EQ(window.tmrPolling.interval(), 1000);
  const QString before = window.txtPrp[n]->text();

  // The agent's temperature moves: the window follows at its next poll.
  ASSERT_EQ(net.Tool({"set", "node1", "temperature", "47"}), 0);
  ASSERT_TRUE(WaitFor([&] { return window.txtPrp[n]->text() != before && window.txtPrp[n]->text().contains("47"); }))
      << window.txtPrp[n]->text().toStdString();

  // Pausing stops its requests: nothing more leaves the transport.
  ASSERT_TRUE(WaitFor([&] { return engine->ManagerAt(0)->BufferCount(1) == 0; }));
  window.cmdBegin->click();
  EXPECT_FALSE(window.tmrPolling.isActive());
  pause(1500);  // what was in flight completes
  const qint64 sent = engine->Count().Sent;
  pause(2500);
  EXPECT_EQ(engine->Count().Sent, sent);
  // Resuming polls again at once.
  window.cmdBegin->click();
  ASSERT_TRUE(WaitFor([&] { return engine->Count().Sent > sent; }, 5000));
  window.close();
  EXPECT_TRUE(window.IsUnloaded());
}

VELTRIM_INSTANTIATE_ENGINES(Live);

}  // namespace
