// The engine against a simulated transponder (net-snmp snmpd) on loopback: polled
// values and alarm-table cells stored, the alarm summary folded, and the device going
// off line when its agent stops and back on line when it answers again.
#include "EngineFixture.h"
#include "cDba.h"
#include "cTrsInfos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

constexpr char kTemperature[] = "1.3.6.1.4.1.5591.1.3.1.13";

// One transponder of the simulator in a temporary folder, stopped with the object.
class Transponder {
 public:
  Transponder() {
    const QJsonObject cfg{{"readCommunity", "public"},
                          {"writeCommunity", "private"},
                          {"devices", QJsonArray{QJsonObject{{"name", "node1"},
                                                             {"kind", "scte-node"},
                                                             {"address", "127.0.0.31"},
                                                             {"port", "auto"},
                                                             {"mac", "00A0C9000031"}}}}};
    QFile f(dir_.filePath("net.json"));
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(cfg).toJson());
    f.close();
    Started = tool({"start", f.fileName(), "--hec-bin", HFCSIM_HEC, "--auto-ports"}) == 0;
    QProcess p;
    p.start("python3", {kScript, "status", "--json", "--dir", dir_.filePath("run")});
    p.waitForFinished(30000);
    const QJsonObject s = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (const QJsonValue& v : s.value("devices").toArray())
      Key = v.toObject().value("address").toString() + ":" + QString::number(v.toObject().value("port").toInt());
  }
  ~Transponder() { tool({"stop"}); }
  int tool(QStringList args) const {
    args << "--dir" << dir_.filePath("run");
    QProcess p;
    p.start("python3", QStringList{kScript} + args);
    if (!p.waitForFinished(60000)) return -1;
    return p.exitCode();
  }

  bool Started = false;
  QString Key;

 private:
  const QString kScript = QStringLiteral(VELTRIM_SOURCE_DIR "/tools/hfcsim/hfcsim.py");
  QTemporaryDir dir_;
};

template <class F>
bool waitFor(F&& done, int ms = 15000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class Loopback : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    gMIBInfos().Clear();
    AddObject(kTemperature, 2);
    settings.Keys["LocalPort"] = "0";
    settings.Keys["SnmpTimeOut"] = "1";
    settings.Keys["SnmpRetryTimes"] = "0";
    EngineOptions o;
    o.SnmpSetting = [this](const QString& key, const QString& dflt) { return settings.Keys.value(key, dflt); };
    o.AddressingMode = [] { return AccessMode::OwnAddress; };
    o.ReadCommunity = [] { return QStringLiteral("public"); };
    engine = std::make_unique<SnmpEngine>(o);  // the station's own transports
    engine->Load();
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
  Transponder node;
  ASSERT_TRUE(node.Started);
  ASSERT_FALSE(node.Key.isEmpty());
  TrsPtr trs = gTrsInfos().Add(node.Key);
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

  engine->RefreshTrsVariables(trs->TrsIndex);
  engine->RefreshTrsProperties(trs->TrsIndex);
  ASSERT_TRUE(waitFor([&] { return !values.isEmpty() && cells.size() == 7; })) << cells.join(" ").toStdString();
  EXPECT_EQ(values, QStringList{QString(kTemperature) + ".0=35"});
  EXPECT_EQ(one("SELECT EValue FROM TrsVariable WHERE TrsIndex = ?", {trs->TrsIndex}).toString(), "35");
  EXPECT_EQ(one("SELECT AlarmHIHI FROM TrsProperty WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 60);
  EXPECT_EQ(one("SELECT AlarmLOLO FROM TrsProperty WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), -10);
  EXPECT_EQ(one("SELECT AlarmDeadBand FROM TrsProperty WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 2);
  EXPECT_EQ(one("SELECT CrtAlarmState FROM TrsProperty WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 1);
  EXPECT_TRUE(trs->isOnline);
  EXPECT_EQ(trs->NeStatus, 0);

  // The temperature crosses HIHI: the state cell folds into a major summary, saved.
  ASSERT_EQ(node.tool({"set", "node1", "temperature", "70"}), 0);
  cells.clear();
  engine->RefreshTrsProperties(trs->TrsIndex);
  ASSERT_TRUE(waitFor([&] { return cells.size() == 7; }));
  EXPECT_EQ(cells.first(), "3=2");
  EXPECT_EQ(trs->NeStatus, 2);
  EXPECT_EQ(one("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 3);

  // The agent stops: the request times out and the device goes off line.
  ASSERT_EQ(node.tool({"offline", "node1"}), 0);
  engine->RefreshTrsVariables(trs->TrsIndex);
  ASSERT_TRUE(waitFor([&] { return timeouts > 0; }));
  EXPECT_FALSE(trs->isOnline);
  EXPECT_EQ(one("SELECT UseState FROM TrsInfo WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 2);

  // It answers again: on line.
  ASSERT_EQ(node.tool({"online", "node1"}), 0);
  values.clear();
  ASSERT_TRUE(waitFor([&] {
    if (engine->ManagerAt(0)->BufferCount(1) == 0) engine->RefreshTrsVariables(trs->TrsIndex);
    return !values.isEmpty();
  }, 20000));
  EXPECT_TRUE(trs->isOnline);
  EXPECT_EQ(values.first(), QString(kTemperature) + ".0=70");
}

VELTRIM_INSTANTIATE_ENGINES(Loopback);

}  // namespace
