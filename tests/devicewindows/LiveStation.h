#pragma once
// A station with the shipped dictionary and an engine of its own transports, for the
// windows driven against simulated devices (net-snmp snmpd) on loopback, and the
// registration of a simulated device by the engine's walk.
#include "DeviceWindowsFixture.h"
#include "EngineFixture.h"
#include "HfcSimNetwork.h"
#include "QVCommonInfo.h"
#include "RegistrationWalk.h"
#include "SnmpEngine.h"
#include "cDba.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>

namespace dwtest {

class LiveStation : public Station {
 protected:
  // retryTimes: how often the engine asks again after a one-second time-out.
  explicit LiveStation(const char* retryTimes) : retryTimes_(QString::fromLatin1(retryTimes)) {}

  void SetUp() override {
    // The shipped dictionary, so the walk stores what a station would.
    enginetest::LoadStationDictionary();
    Station::SetUp();
    keys["LocalPort"] = "0";
    keys["SnmpTimeOut"] = "1";
    keys["SnmpRetryTimes"] = retryTimes_;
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
  // A device of the simulated network, registered by the walk (the caller checks its
  // DownFlag).
  TrsPtr Register(const QString& key) {
    auto trs = gTrsInfos().Add(key);
    trs->CommunityRead = "public";
    trs->CommunityWrite = "private";
    trs->isOnline = true;
    trs->DownFlag = cTrsInfo::kRegPending;
    gDba().TrsSaveNew(*trs);
    engine->Walk().RegNextTrs();
    EXPECT_TRUE(enginetest::WaitFor([&] { return trs->DownFlag == cTrsInfo::kRegistered; }, 60000)) << trs->DownFlag;
    return trs;
  }

  QHash<QString, QString> keys;
  std::unique_ptr<SnmpEngine> engine;

 private:
  QString retryTimes_;
};

}  // namespace dwtest
