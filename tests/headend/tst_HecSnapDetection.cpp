// The HEC monitoring centre and the head-end service together, against the simulated
// network inside a network namespace of its own (the centre's window binds port 11162
// and the centre's controllers sit at 12345 plus their index): a centre listing an HEC
// and an HECH, both ticked, adds them through the main window's editing as the station
// is set by default (a new head-end is refreshed), and the refresh reads each one's
// common information: the HEC stays a controller and the proxy becomes one, each with
// the name and serial number it answers with.
#include "EditingFixture.h"
#include "EngineFixture.h"
#include "HeDetection.h"
#include "HeRefreshCycle.h"
#include "HeTransponderSync.h"
#include "HfcSimNetwork.h"
#include "NetNamespace.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cTrsInfos.h"
#include "frmHecSnap.h"
#include "modLoadMib.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

// The main window's manual add of a head-end: the device below the root, then the
// head-end service's refresh of it (the settings' default).
class RefreshingEditing : public headendtest::ShellEditing {
 public:
  void ManualAddHe(const QString& HEIP, bool PopupException) override {
    ShellEditing::ManualAddHe(HEIP, PopupException);
    if (gTrsInfos().Item(HEIP)) return;
    editor.AddHeadEndDevice(1, HEIP, 10);
    if (const auto he = gHEInfos().Item(HEIP)) gHeadEndRefresh()->RefreshHe(*he);
  }
};

QJsonObject controller(const char* name, int port, bool hech) {
  QJsonObject o{{"name", name},       {"kind", "hec"},     {"address", "127.0.0.1"},
                {"port", port},       {"logicalId", QString(name) + "-HE"}, {"serial", QString("SN-") + name}};
  if (hech) o["hech"] = true;
  return o;
}

QJsonObject entity(int index, const char* descr, const char* type) {
  return {{"index", index}, {"descr", descr}, {"type", type}, {"community", "public"},
          {"address", QStringLiteral("127.0.0.1:%1").arg(12345 + index)}, {"parent", 0}};
}

class HecSnapDetection : public headendtest::EditingDb {
 protected:
  void SetUp() override {
    LoadStationDictionary();
    EditingDb::SetUp();
    conn().Execute("UPDATE CommInfo SET CommValue = 'public' WHERE CommName = 'SnmpCommunity0'");
    gStationOptions().Unload();
    editing.reset();
    editing = std::make_unique<RefreshingEditing>();
    editing->tree.LoadTree();
    settings.Keys["SnmpTimeOut"] = "1";
    engine = StationEngine(settings);
    cycle = std::make_unique<HeRefreshCycle>(*engine);
    detection = std::make_unique<HeDetection>(*engine, *cycle);
    installed_ = std::make_unique<ScopedService<HeadEndRefresh>>(detection.get());
  }
  void TearDown() override {
    installed_.reset();
    detection.reset();
    cycle.reset();
    engine.reset();
    EditingDb::TearDown();
    ReleaseMibs();
  }
  Settings settings;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<HeRefreshCycle> cycle;
  std::unique_ptr<HeDetection> detection;
  std::unique_ptr<ScopedService<HeadEndRefresh>> installed_;
};

TEST_P(HecSnapDetection, TheTickedControllersAreAddedAndDetectedAsAnHecAndAnHech) {
  if (!headendtest::InsideNetNamespace()) return headendtest::RunInNetNamespace(headendtest::CurrentTestName());
  QJsonObject centre{{"name", "centre"}, {"kind", "hec"}, {"address", "127.0.0.1"}, {"port", 12345},
                     {"logicalId", "centre"}, {"location", "Room 4"},
                     {"logicalEntities", QJsonArray{entity(1, "HEC A", "1.3.6.1.4.1.17409.1.88"),
                                                    entity(2, "HECH B", "1.3.6.1.4.1.17409.1.89")}}};
  HfcSimNetwork net(QJsonArray{centre, controller("hecA", 12346, false), controller("hechB", 12347, true)}, {},
                    HfcSimNetwork::Ports::AsGiven);
  ASSERT_TRUE(net.Started);

  frmHecSnap dlg;
  dlg.DetectHecSnap("127.0.0.1:12345");
  ASSERT_TRUE(WaitFor([&] { return dlg.WalkEnded(); }, 30000));
  ASSERT_EQ(dlg.Rows().Count(), 2);
  dlg.FindEntityNode(0)->setCheckState(0, Qt::Checked);
  dlg.cmdOK->click();
  EXPECT_EQ(editing->AddedHe, (QStringList{"127.0.0.1:12346 quiet", "127.0.0.1:12347 quiet"}));

  struct Expected {
    const char* key;
    qint32 type;
    const char* name;
    const char* serial;
  };
  for (const Expected& e : {Expected{"127.0.0.1:12346", 10, "hecA-HE", "SN-hecA"},
                            Expected{"127.0.0.1:12347", 11, "hechB-HE", "SN-hechB"}}) {
    SCOPED_TRACE(e.key);
    const TrsPtr made = gTrsInfos().Item(e.key);
    ASSERT_TRUE(made);
    ASSERT_TRUE(WaitFor([&] { return made->SerialNo == e.serial && made->TypeID == e.type; }, 30000))
        << "type " << made->TypeID << " serial '" << made->SerialNo.toStdString() << "'";
    EXPECT_EQ(made->SysName, e.name);
    EXPECT_TRUE(gHEInfos().Item(e.key));
    EXPECT_EQ(one("SELECT TypeID FROM TrsInfo WHERE TrsIndex = ?", {e.key}).toInt(), e.type);
  }
  ASSERT_TRUE(WaitFor([&] { return cycle->Cursor().isEmpty(); }, 30000)) << "both refreshes end";
}

VELTRIM_INSTANTIATE_ENGINES(HecSnapDetection);

}  // namespace
