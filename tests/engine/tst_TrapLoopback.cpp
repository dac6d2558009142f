// Traps from real senders on loopback into the engine's trap port: the simulator's
// transponder (net-snmp snmpd on a port of its own) raising and recovering an alarm,
// net-snmp's snmptrap sending SCTE alarm traps in version 1 and 2c, a trap the table
// does not know, and the same alarm claimed by a host that is not the device.
#include "EngineFixture.h"
#include "HfcSimNetwork.h"
#include "StationFolder.h"
#include "TrapDispatch.h"
#include "cDba.h"
#include "cOidMib.h"
#include "cTrsInfos.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kTemperature[] = "1.3.6.1.4.1.5591.1.3.1.13";
constexpr char kLevel[] = "1.3.6.1.4.1.5591.1.3.1.2";
const QString kCols = QStringLiteral("1.3.6.1.4.1.5591.1.11.2.1.1.1.2.3.1.");

class TrapLoopback : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    gMIBInfos().Clear();
    AddObject(kTemperature, 2);
    AddObject(kLevel, 2);
    settings.Keys["SnmpTimeOut"] = "1";
    settings.Keys["SnmpRetryTimes"] = "0";
    engine = StationEngine(settings);
    engine->Traps().Settings().DefaultCommunity = [] { return QStringLiteral("public"); };
    engine->StatusMessage = [this](const QString& text, bool forced) {
      if (forced) statuses << text;
    };
    port = engine->ManagerAt(0)->BoundPort();
  }
  void TearDown() override {
    engine.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }
  // snmptrap with the arguments after the target, sent from `from`.
  int snmptrap(const QString& version, const QString& from, const QStringList& rest) {
    QProcess p;
    p.start("snmptrap", QStringList{"-v", version, "-c", "public", "-m", "", "-M", "/dev/null",
                                    "--clientaddr=" + from, QStringLiteral("127.0.0.1:%1").arg(port)} +
                            rest);
    if (!p.waitForFinished(10000)) return -1;
    return p.exitCode();
  }
  int alarms(const QString& oid) {
    return one("SELECT COUNT(*) FROM LogTrap WHERE OID = ?", {oid}).toInt();
  }
  int open(const QString& oid) { return one("SELECT COUNT(*) FROM CrtAlarm WHERE OID = ?", {oid}).toInt(); }

  Settings settings;
  std::unique_ptr<SnmpEngine> engine;
  quint16 port = 0;
  QStringList statuses;
};

TEST_P(TrapLoopback, AlarmTrapsOfEachKindFromTheirDevice) {
  ASSERT_GT(port, 0);
  HfcSimNetwork net(QJsonArray{QJsonObject{
                        {"name", "node1"}, {"kind", "scte-node"}, {"address", "127.0.0.41"}, {"mac", "00A0C9000041"}}},
                    QStringLiteral("127.0.0.1:%1").arg(port));
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("node1");
  ASSERT_FALSE(key.endsWith(":161"));  // a port of its own: found by the agent address all the same
  TrsPtr trs = gTrsInfos().Add(key);
  trs->MIBType = 1;
  trs->CommunityRead = "public";
  gDba().TrsSaveNew(*trs);
  gDba().PropertySaveNew(key, kTemperature, "0");
  QStringList prp;
  QObject::connect(engine.get(), &SnmpEngine::UpDatePrpValue,
                   [&](const TrsPtr&, qint32 kind, const QString& o, const QString& i, const QString& v, qint16) {
                     prp << QStringLiteral("%1 %2.%3=%4").arg(kind).arg(o, i, v);
                   });

  // The transponder's HMS alarm trap, and its recovery.
  ASSERT_EQ(net.Tool({"set", "node1", "temperature", "70"}), 0);
  ASSERT_TRUE(WaitFor([&] { return alarms(kTemperature) == 1; })) << statuses.join("\n").toStdString();
  EXPECT_EQ(open(kTemperature), 1);
  EXPECT_NE(one("SELECT CrtAlarmState FROM TrsProperty WHERE TrsIndex = ?", {key}).toInt(), 1);
  EXPECT_FALSE(prp.isEmpty());
  ASSERT_EQ(net.Tool({"set", "node1", "temperature", "30"}), 0);
  ASSERT_TRUE(WaitFor([&] { return open(kTemperature) == 0; }));
  EXPECT_EQ(alarms(kTemperature), 1);

  // SCTE alarm traps of version 1 and 2c.
  const QStringList v1Vars{kCols + "2.1", "o", QString(kLevel) + ".0", kCols + "3.1", "i", "95", kCols + "4.1", "i", "2"};
  ASSERT_EQ(snmptrap("1", "127.0.0.41", QStringList{"1.3.6.1.4.1.5591.1.0", "127.0.0.41", "6", "5", ""} + v1Vars), 0);
  ASSERT_TRUE(WaitFor([&] { return alarms(kLevel) == 1; }));
  const QStringList v2Vars{kCols + "2.1", "o", QString(kLevel) + ".0", kCols + "3.1", "i", "80", kCols + "4.1", "i", "3"};
  ASSERT_EQ(snmptrap("2c", "127.0.0.41", QStringList{"", "1.3.6.1.4.1.5591.1.0.5"} + v2Vars), 0);
  ASSERT_TRUE(WaitFor([&] { return alarms(kLevel) == 2; }));
  EXPECT_EQ(one("SELECT AlarmState FROM CrtAlarm WHERE OID = ?", {kLevel}).toInt(), 3);

  // A specific number the table does not know.
  ASSERT_EQ(snmptrap("1", "127.0.0.41", {"1.3.6.1.4.1.5591.1", "127.0.0.41", "6", "7", ""}), 0);
  ASSERT_TRUE(WaitFor([&] { return !statuses.filter("Unknown Trap!").isEmpty(); }));
  EXPECT_EQ(statuses.filter("Unknown Trap!").first(), "Unknown Trap! Enterprise = 1.3.6.1.4.1.5591.1,SpecificTrap = 7");

  // Another host claims an alarm of the device: refused, nothing changes.
  const qint64 refused = engine->Traps().Refused();
  const QStringList forged{kCols + "2.1", "o", QString(kLevel) + ".0", kCols + "3.1", "i", "1", kCols + "4.1", "i", "5"};
  ASSERT_EQ(snmptrap("1", "127.0.0.66", QStringList{"1.3.6.1.4.1.5591.1.0", "127.0.0.41", "6", "5", ""} + forged), 0);
  ASSERT_TRUE(WaitFor([&] { return engine->Traps().Refused() > refused; }));
  EXPECT_EQ(alarms(kLevel), 2);
  EXPECT_EQ(one("SELECT AlarmState FROM CrtAlarm WHERE OID = ?", {kLevel}).toInt(), 3);
}

// net-snmp's snmptrap from agents the station cannot file a trap on by itself: one that
// is no device, and an address several devices share, where the trap's tree tells an
// NSCRTV alarm apart and nothing tells two devices of one tree apart. What is not filed
// is counted and has its line in "SnmpErr.Log".
TEST_P(TrapLoopback, TrapsOfNoDeviceOrOfSeveralAreLoggedAndCounted) {
  StationFolder::SetAppPath(dir_.path());
  const QString rxTemperature = QStringLiteral("1.3.6.1.4.1.17409.1.3.1.13");
  AddObject(rxTemperature, 2);
  const auto add = [](const QString& key, qint32 mibType) {
    TrsPtr t = gTrsInfos().Add(key);
    t->MIBType = mibType;
    t->CommunityRead = "public";
    gDba().TrsSaveNew(*t);
    return t;
  };
  const TrsPtr scte = add("127.0.0.47:16101", 1);
  const TrsPtr nscrtv = add("127.0.0.47:16102", 2);
  add("127.0.0.48:16101", 1);
  add("127.0.0.48:16102", 1);
  const auto logged = [&](const QString& text) {
    QFile f(dir_.filePath("SnmpErr.Log"));
    if (!f.open(QIODevice::ReadOnly)) return QStringList();
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts).filter(text);
  };
  const auto counted = [&] { return engine->CounterOf(SnmpEngine::kDroppedTrap); };

  // The NSCRTV alarm-log information of a HIHI temperature of 70: state, status octet,
  // the object's OID (BER content) and its value.
  const QString info = "00010007" "02" "10" "00" "0D" "2B060104018188010103010D00" "02" "01" "46";
  const QStringList hms{cOidMib(2).AlarmLogInfomationID() + ".1", "x", info};
  ASSERT_EQ(snmptrap("1", "127.0.0.47", QStringList{"1.3.6.1.4.1.17409.1", "127.0.0.47", "6", "1", ""} + hms), 0);
  ASSERT_TRUE(WaitFor([&] { return open(rxTemperature) == 1; }));
  EXPECT_EQ(one("SELECT TrsIndex FROM CrtAlarm WHERE OID = ?", {rxTemperature}).toString(), nscrtv->TrsIndex);
  EXPECT_EQ(counted(), 0);

  // Two SCTE devices behind 127.0.0.48: filed on none, the line names both.
  const QStringList scteVars{kCols + "2.1", "o", QString(kLevel) + ".0", kCols + "3.1", "i", "1", kCols + "4.1", "i", "2"};
  ASSERT_EQ(snmptrap("1", "127.0.0.48", QStringList{"1.3.6.1.4.1.5591.1.0", "127.0.0.48", "6", "5", ""} + scteVars), 0);
  ASSERT_TRUE(WaitFor([&] { return counted() == 1; }));
  EXPECT_EQ(logged("matches the devices 127.0.0.48:16101, 127.0.0.48:16102").size(), 1);
  EXPECT_EQ(alarms(kLevel), 0);

  // An agent that is no device.
  ASSERT_EQ(snmptrap("1", "127.0.0.49", QStringList{"1.3.6.1.4.1.5591.1.0", "127.0.0.49", "6", "5", ""} + scteVars), 0);
  ASSERT_TRUE(WaitFor([&] { return counted() == 2; }));
  EXPECT_EQ(logged("Trap dropped: from 127.0.0.49:").filter("no device matches").size(), 1);
  EXPECT_EQ(alarms(kLevel), 0);
  EXPECT_EQ(one("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ?", {scte->TrsIndex}).toInt(), 0);
}

VELTRIM_INSTANTIATE_ENGINES(TrapLoopback);

}  // namespace
