// The engine against a simulated transponder (net-snmp snmpd) on loopback: polled
// values and alarm-table cells stored, the alarm summary folded, and the device going
// off line when its agent stops and back on line when it answers again.
#include "EngineFixture.h"
#include "HfcSimNetwork.h"
#include "cDba.h"
#include "cTrsInfos.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kTemperature[] = "1.3.6.1.4.1.5591.1.3.1.13";

// One transponder of the simulator.
QJsonArray OneNode() {
  return {QJsonObject{{"name", "node1"}, {"kind", "scte-node"}, {"address", "127.0.0.31"}, {"mac", "00A0C9000031"}}};
}

class Loopback : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    gMIBInfos().Clear();
    AddObject(kTemperature, 2);
    settings.Keys["SnmpTimeOut"] = "1";
    settings.Keys["SnmpRetryTimes"] = "0";
    engine = StationEngine(settings);
  }
  void TearDown() override {
    engine.reset();
    gMIBInfos().Clear();
    ModelDb::TearDown();
  }
  Settings settings;
  std::unique_ptr<SnmpEngine> engine;
};

TEST_P(Loopback, PolledValuesAlarmCellsAndTheLinkState) {
  HfcSimNetwork node(OneNode());
  const QString key = node.Keys.value("node1");
  ASSERT_TRUE(node.Started);
  ASSERT_FALSE(key.isEmpty());
  TrsPtr trs = gTrsInfos().Add(key);
  trs->CommunityRead = "public";
  trs->CommunityWrite = "private";
  trs->MIBType = 1;
  gDba().TrsSaveNew(*trs);
  trs->SaveNewTrsVariable(kTemperature, "0", "");
  gDba().PropertySaveNew(trs->TrsIndex, kTemperature, "0");

  QStringList values, cells;
  int timeouts = 0;
  QObject::connect(engine.get(), &SnmpEngine::UpDateEvalue,
                   [&](const TrsPtr&, const QString& o, const QString& i, const QString& v) { values << o + "." + i + "=" + v; });
  QObject::connect(engine.get(), &SnmpEngine::UpDatePrpValue,
                   [&](const TrsPtr&, qint32 kind, const QString&, const QString&, const QString& v, qint16) {
                     cells << QStringLiteral("%1=%2").arg(kind).arg(v);
                   });
  QObject::connect(engine.get(), &SnmpEngine::SNMPTimeout,
                   [&](const TrsPtr&, const QString&, const QString&) { ++timeouts; });
  int withdrawn = 0;
  QObject::connect(engine.get(), &SnmpEngine::SNMPWithdrawn,
                   [&](const TrsPtr&, const QString&, const QString&) { ++withdrawn; });

  engine->RefreshTrsVariables(trs->TrsIndex);
  engine->RefreshTrsProperties(trs->TrsIndex);
  ASSERT_TRUE(WaitFor([&] { return !values.isEmpty() && cells.size() == 7; })) << cells.join(" ").toStdString();
  EXPECT_EQ(values, QStringList{QString(kTemperature) + ".0=35"});
  EXPECT_EQ(one("SELECT EValue FROM TrsVariable WHERE TrsIndex = ?", {trs->TrsIndex}).toString(), "35");
  EXPECT_EQ(one("SELECT AlarmHIHI FROM TrsProperty WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 60);
  EXPECT_EQ(one("SELECT AlarmLOLO FROM TrsProperty WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), -10);
  EXPECT_EQ(one("SELECT AlarmDeadBand FROM TrsProperty WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 2);
  EXPECT_EQ(one("SELECT CrtAlarmState FROM TrsProperty WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 1);
  EXPECT_TRUE(trs->isOnline);
  EXPECT_EQ(trs->NeStatus, 0);

  // The temperature crosses HIHI: the state cell folds into a major summary, saved.
  ASSERT_EQ(node.Tool({"set", "node1", "temperature", "70"}), 0);
  cells.clear();
  engine->RefreshTrsProperties(trs->TrsIndex);
  ASSERT_TRUE(WaitFor([&] { return cells.size() == 7; }));
  EXPECT_EQ(cells.first(), "3=2");
  EXPECT_EQ(trs->NeStatus, 2);
  EXPECT_EQ(one("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 3);

  // The agent stops: its closed port is reported unreachable (or, were it not, the
  // request would time out), the device goes off line and the request ends with an
  // event that its waiting window hears.
  ASSERT_EQ(node.Tool({"offline", "node1"}), 0);
  engine->RefreshTrsVariables(trs->TrsIndex);
  ASSERT_TRUE(WaitFor([&] { return !trs->isOnline && timeouts + withdrawn > 0; }));
  EXPECT_EQ(engine->ManagerAt(0)->BufferCount(1), 0);
  EXPECT_EQ(one("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 2);

  // It answers again: on line.
  ASSERT_EQ(node.Tool({"online", "node1"}), 0);
  values.clear();
  ASSERT_TRUE(WaitFor([&] {
    if (engine->ManagerAt(0)->BufferCount(1) == 0) engine->RefreshTrsVariables(trs->TrsIndex);
    return !values.isEmpty();
  }, 20000));
  EXPECT_TRUE(trs->isOnline);
  EXPECT_EQ(values.first(), QString(kTemperature) + ".0=70");
}

VELTRIM_INSTANTIATE_ENGINES(Loopback);

}  // namespace
