// The HMS property window over recording transports: the entity tree from EntityPhy
// rows (any order, positions, rings of containers), what each entity's page shows,
// the live values it takes, the node marks and the root's state, the grid layout
// without a row cap, the configuration change and the refill in place.
#include "DeviceWindowsFixture.h"
#include "EngineFixture.h"
#include "QVADO2.h"
#include "QVCommonInfo.h"
#include "cDeviceIcons.h"
#include "ModalAnswerer.h"
#include "StationDeviceWindows.h"
#include "frmPrpTrsH.h"
#include "modErr.h"
#include "modOid.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <random>
#include <gtest/gtest.h>

using namespace dwtest;

namespace {

const QString kOrInput = "1.3.6.1.4.1.5591.1.11.1.2.1.1.1.1";  // receiver inputs, index entity.input
const QString kOrPower = kOrInput + ".2";                        // access 2
const QString kOrStatus = kOrInput + ".4";                       // access 3
const QString kCommon = "1.3.6.1.4.1.5591.1.11.2.1.1.1.1.1.1";  // entity common, index entity
const QString kCommonTemp = kCommon + ".2";                       // a scalar of the entity
const QString kSecret = kOrInput + ".5";                          // access 4
const QString kDeviceTemp = "1.3.6.1.4.1.5591.1.3.1.13";         // outside the entity tree
const QString kKey = "10.0.0.9";

struct Entity {
  qint32 index, container, pos;
  QString descr;
  qint16 cls;
  QString vendor;
};

class HmsWindow : public Station {
 protected:
  void SetUp() override {
    Station::SetUp();
    ClearDictionary();
    Object(GetOidParent(kOrInput), 2, 3, 1, "Receiver inputs");
    Object(kOrInput, 130, 3);
    Object(kOrPower, 2, 2, 1, "Input power");
    Object(kOrStatus, 2, 3, 1, "Input status");
    Object(kSecret, 2, 4, 1, "Factory");
    Object(GetOidParent(kCommon), 2, 3, 1, "Common");
    Object(kCommon, 130, 3);
    Object(kCommonTemp, 2, 2, 1, "Module temperature");
    Object(kDeviceTemp, 2, 2, 1, "Temperature");
    settings.Keys["LocalPort"] = "0";
    engine = enginetest::MakeEngine(settings, log);
    engine->SendChkTrsInfo = [this](const TrsPtr& t) { checked << t->TrsIndex; };
    StationContext::Current().Install<AlarmPageWindows>(&pages);
    StationContext::Current().Install<ValueSettingWindow>(&setting);
    gDeviceIcons().LoadDeviceIcons();
    AddDevice(kKey, 1);
  }
  void TearDown() override {
    window.reset();
    engine.reset();
    ClearDictionary();
    Station::TearDown();
  }
  void StoreEntities(const std::vector<Entity>& rows) {
    for (const Entity& e : rows)
      conn().Execute("INSERT INTO EntityPhy (TrsIndex, PhyIndex, PhyConIn, PhyPos, PhyDescr, PhyClass, PhyVdType) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {kKey, e.index, e.container, e.pos, e.descr, e.cls, e.vendor});
  }
  // A chassis 1 with a power supply, two receivers and a fan.
  std::vector<Entity> Chassis() {
    return {{1, 0, 0, "Chassis", 3, ""},
            {2, 1, 1, "Power supply", 6, ""},
            {3, 1, 2, "Receiver A", 9, "1.3.6.1.4.1.5591.1.11.1.2.1"},
            {4, 1, 10, "Receiver B", 9, "1.3.6.1.4.1.5591.1.11.1.2.1"},
            {5, 1, 100, "Fan", 7, ""}};
  }
  std::unique_ptr<frmPrpTrsH> Open() {
    auto w = std::make_unique<frmPrpTrsH>(*engine);
    EXPECT_TRUE(w->ShowTrs(gTrsInfos().Item(kKey)));
    return w;
  }
  // The tree as "text" lines, indented by depth.
  static std::string TreeLines(QTreeWidget* tree) {
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      int depth = 0;
      for (auto* p = (*it)->parent(); p; p = p->parent()) ++depth;
      out << QString(depth * 2, ' ') + (*it)->text(0);
    }
    return out.join('|').toStdString();
  }
  std::string Tags() {
    QStringList out;
    for (size_t n = 1; n < window->txtPrp.size(); ++n) out << window->txtPrp[n]->property("Tag").toString();
    return out.join('|').toStdString();
  }
  void StoreState(const char* table, const QString& oid, const QString& index, int state) {
    conn().Execute(QStringLiteral("INSERT INTO %1 (TrsIndex, OID, \"Index\", CrtAlarmState) VALUES (?, ?, ?, ?)")
                       .arg(table),
                   {kKey, oid, index, state});
  }

  enginetest::Settings settings;
  std::vector<enginetest::SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<frmPrpTrsH> window;
  AlarmPages pages;
  ValueSetting setting;
  QStringList checked;
};

TEST_P(HmsWindow, ShuffledRowsGiveOneTreeWithPositionsInNumericOrder) {
  const std::string expected = "Chassis|  [1] Power supply|  [2] Receiver A|  [10] Receiver B|  [100] Fan";
  std::vector<Entity> rows = Chassis();
  std::mt19937 random(7);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    conn().Execute("DELETE FROM EntityPhy");
    StoreEntities(rows);
    window = Open();
    EXPECT_EQ(TreeLines(window->tvPhy), expected);
    EXPECT_EQ(window->PhyIndexOf(window->RootNode()), 1);
    EXPECT_EQ(window->SelectedEntity(), 1);
    std::shuffle(rows.begin(), rows.end(), random);
  }
  // Class icons: a module by its vendor type, the others by class number.
  EXPECT_EQ(window->ImageOf(window->FindPhysicalNode(3)), "OR,0");
  EXPECT_EQ(window->ImageOf(window->FindPhysicalNode(2)), "Class6,0");
  EXPECT_FALSE(window->FindPhysicalNode(3)->icon(0).isNull());
  EXPECT_EQ(checked, QStringList({kKey, kKey, kKey, kKey}));
}

TEST_P(HmsWindow, ClassKeys) {
  const struct {
    qint16 cls;
    const char* vendor;
    const char* key;
  } cases[] = {{3, "", "Class3"},
               {9, "1.3.6.1.4.1.5591.1.11.1.1.1", "OT"},
               {9, "1.3.6.1.4.1.5591.1.11.3.2", "HMTS"},
               {9, "1.3.6.1.4.1.5591.1.11.2.2.1", "Power"},
               {9, "1.3.6.1.4.1.5591.1.11.1.1.1.1", "Class9"},
               {6, "1.3.6.1.4.1.5591.1.11.1.1.1", "Class6"}};
  for (const auto& c : cases) EXPECT_EQ(frmPrpTrsH::PhyClassName(c.cls, c.vendor), c.key) << c.key;
}

TEST_P(HmsWindow, AContainerMissingOrARingOfContainersLeavesTheTreeFinite) {
  // Entity 7's container has no row: it stays at the top level and, being first, is
  // the root; 8 and 9 contain each other and go under the root, 10 stays in 8.
  ClearErrFile();
  StoreEntities({{7, 70, 1, "Shelf", 5, ""}, {8, 9, 1, "Loop A", 9, ""}, {9, 8, 2, "Loop B", 9, ""},
                 {10, 8, 3, "Under A", 6, ""}});
  window = Open();
  EXPECT_EQ(TreeLines(window->tvPhy), "Shelf|  [1] Loop A|    [3] Under A|  [2] Loop B");
  EXPECT_TRUE(ErrFileText().contains("physical entities contain each other: 8, 9"));

  // Only a ring: its first entity is the root and the other hangs under it; an entity
  // containing itself likewise.
  conn().Execute("DELETE FROM EntityPhy");
  StoreEntities({{8, 9, 1, "Loop A", 9, ""}, {9, 8, 2, "Loop B", 9, ""}, {11, 11, 1, "Self", 9, ""}});
  window = Open();
  EXPECT_EQ(TreeLines(window->tvPhy), "Loop A|  [1] Self|  [2] Loop B");

  // No entity at all: false and no message.
  conn().Execute("DELETE FROM EntityPhy");
  auto empty = std::make_unique<frmPrpTrsH>(*engine);
  EXPECT_FALSE(empty->ShowTrs(gTrsInfos().Item(kKey)));
  EXPECT_TRUE(dialogs.Boxes.isEmpty());
}

TEST_P(HmsWindow, EachEntityShowsItsOwnValues) {
  StoreEntities(Chassis());
  StoreVariable(kKey, kDeviceTemp, "0", "35");
  StoreVariable(kKey, kCommonTemp, "3", "41");
  StoreVariable(kKey, kOrPower, "3.1", "12");
  StoreVariable(kKey, kOrPower, "3.2", "13");
  StoreVariable(kKey, kOrPower, "3.1.1", "99");
  StoreVariable(kKey, kOrStatus, "4.1", "1");
  StoreVariable(kKey, kCommonTemp, "0", "50");
  StoreVariable(kKey, kSecret, "3.1", "factory");
  window = Open();
  // The root: only objects outside the entity tree.
  EXPECT_EQ(Tags(), (kDeviceTemp + ".0").toStdString());
  EXPECT_EQ(window->Fgid.size(), 1u);

  window->NodeClick(window->FindPhysicalNode(3));
  EXPECT_EQ(window->SelectedEntity(), 3);
  EXPECT_EQ(Tags(), (kCommonTemp + ".3").toStdString());
  ASSERT_EQ(window->Fgid.size(), 2u);
  const int g = window->FindGridOf(kOrPower);
  ASSERT_EQ(g, 1);
  EXPECT_EQ(window->Fgid[1]->rowCount(), 3);
  EXPECT_EQ(window->Cell(g, 1, 100), "3.1");
  EXPECT_EQ(window->Cell(g, 2, 100), "3.2");
  EXPECT_EQ(window->Fgid[1]->toolTip(), "Receiver inputs");
  // The access-4 column shows here, maintenance mode or not.
  EXPECT_EQ(window->Cell(g, 1, 5), "factory");
  EXPECT_GT(window->ColumnWidth(g, 5), 0);
  // The grid sits below the page's caption rows.
  EXPECT_GE(window->TopOf(window->Fgid[1]), window->TopOf(window->txtPrp[1]) + 270);

  // Live values: entity 3's rows are taken, another entity's and the device's are not.
  emit engine->UpDateEvalue(gTrsInfos().Item(kKey), kOrPower, "3.1", "20");
  emit engine->UpDateEvalue(gTrsInfos().Item(kKey), kOrPower, "4.1", "30");
  emit engine->UpDateEvalue(gTrsInfos().Item(kKey), kOrPower, "3.1.1", "40");
  EXPECT_EQ(window->Cell(g, 1, 2), "20");
  EXPECT_EQ(window->Fgid[1]->rowCount(), 3);
  EXPECT_TRUE(window->IsShownIndex("3"));
  EXPECT_TRUE(window->IsShownIndex("3.7"));
  EXPECT_FALSE(window->IsShownIndex("5"));
  EXPECT_FALSE(window->IsShownIndex("3.1.1"));
  EXPECT_FALSE(window->IsShownIndex("0"));

  // A second click on the shown entity reloads nothing.
  QLineEdit* box = window->txtPrp[1];
  window->NodeClick(window->FindPhysicalNode(3));
  EXPECT_EQ(window->txtPrp[1], box);

  // Back at the root: a value of any index updates its box when the box exists.
  window->NodeClick(window->RootNode());
  EXPECT_EQ(Tags(), (kDeviceTemp + ".0").toStdString());
  EXPECT_TRUE(window->IsShownIndex("5"));
  emit engine->UpDateEvalue(gTrsInfos().Item(kKey), kDeviceTemp, "0", "36");
  EXPECT_EQ(window->txtPrp[1]->text(), "36");
}

TEST_P(HmsWindow, ATenRowGridIsElevenRowsHigh) {
  StoreEntities(Chassis());
  for (int r = 1; r <= 10; ++r) StoreVariable(kKey, kOrPower, "3." + QString::number(r), QString::number(r));
  window = Open();
  window->NodeClick(window->FindPhysicalNode(3));
  ASSERT_EQ(window->Fgid.size(), 2u);
  EXPECT_EQ(window->Fgid[1]->rowCount(), 11);
  EXPECT_EQ(window->HeightOf(window->Fgid[1]), 11 * 270 + 150);
  // The page holds the whole grid, and the tree reaches the page's foot.
  EXPECT_TRUE(window->fraPrp[0]->rect().contains(window->Fgid[1]->geometry()));
  EXPECT_TRUE(window->fraPrp[0]->rect().contains(window->tvPhy->geometry()));
}

TEST_P(HmsWindow, NodeMarksAndTheRootsState) {
  StoreEntities(Chassis());
  const struct {
    const char* table;
    QString oid;
    const char* index;
    int state;
  } rows[] = {
      {"TrsProperty", kOrPower, "4.1", 2},       // major on 4
      {"TrsProperty", kOrPower, "4.2", 3},       // minor on 4: stays major
      {"TrsProperty", kOrPower, "3.1", 4},       // minor on 3
      {"TrsProperty", kOrPower, "3.2", 1},       // nominal changes nothing
      {"TrsPropertyDst", kOrStatus, "5", 7},     // discrete minor on 5
      {"TrsPropertyDst", kOrStatus, "5", 6},     // and major: major wins
      {"TrsPropertyDst", kOrStatus, "2", 255},   // 255 changes nothing
      {"TrsProperty", kOrPower, "2.1.1", 2},     // three parts: no node
      {"TrsProperty", "1.3.6.1.4.1.2907.20.2.1.1.1.2.2.1.1", "2", 2},  // the model add/remove object
  };
  Object("1.3.6.1.4.1.2907.20.2.1.1.1.2.2.1.1", 2, 2, 1, "Model add/remove");
  for (const auto& r : rows) StoreState(r.table, r.oid, r.index, r.state);
  window = Open();
  const struct {
    int entity;
    int mark;
  } marks[] = {{2, 0}, {3, 1}, {4, 2}, {5, 2}};
  for (const auto& m : marks) {
    EXPECT_EQ(window->MarkOf(window->FindPhysicalNode(m.entity)), m.mark) << m.entity;
    EXPECT_EQ(window->ImageOf(window->FindPhysicalNode(m.entity)).section(',', 1), QString::number(m.mark)) << m.entity;
  }
  // Nothing is passed up: the chassis has no alarm of its own; its icon shows the
  // device's state.
  EXPECT_EQ(window->MarkOf(window->RootNode()), 0);
  EXPECT_EQ(window->ImageOf(window->RootNode()), "Class3,0");

  // Off line: variant 3 on the root, the entities keep their marks.
  TrsPtr trs = gTrsInfos().Item(kKey);
  trs->isOnline = false;
  emit engine->UpDateTrsState(trs);
  EXPECT_EQ(window->ImageOf(window->RootNode()), "Class3,3");
  EXPECT_EQ(window->ImageOf(window->FindPhysicalNode(4)), "OR,2");
  // A recovered alarm shows at the next tick.
  conn().Execute("UPDATE TrsProperty SET CrtAlarmState = 1 WHERE \"Index\" = '4.1'");
  window->show();
  window->tmrPolling_Timer();
  EXPECT_EQ(window->MarkOf(window->FindPhysicalNode(4)), 1);
}

TEST_P(HmsWindow, MergeStateTable) {
  const struct {
    int mark;
    qint32 state;
    int merged;
  } cases[] = {{0, 1, 0}, {1, 1, 1}, {0, 255, 0}, {0, 2, 2}, {1, 5, 2}, {0, 6, 2}, {0, 3, 1}, {0, 4, 1},
               {0, 7, 1}, {2, 7, 2}, {2, 3, 2}, {1, 9, 1}, {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(frmPrpTrsH::MergeState(c.mark, c.state), c.merged) << c.mark << " " << c.state;
}

TEST_P(HmsWindow, AlarmColoursAddMissingRowsAndMajorBeatsMinor) {
  StoreEntities(Chassis());
  StoreVariable(kKey, kOrPower, "3.1", "12");
  StoreState("TrsProperty", kOrPower, "3.2", 2);  // a row the grid does not show yet
  for (int state : {6, 7}) {
    conn().Execute("INSERT INTO TrsPropertyDst (TrsIndex, OID, \"Index\", AlarmValue, CrtAlarmState) "
                   "VALUES (?, ?, '3.1', ?, ?)",
                   {kKey, kOrStatus, state, state});
  }
  window = Open();
  window->NodeClick(window->FindPhysicalNode(3));
  const int g = window->FindGridOf(kOrPower);
  ASSERT_EQ(g, 1);
  EXPECT_EQ(window->Fgid[1]->rowCount(), 3);
  EXPECT_EQ(window->Cell(g, 2, 100), "3.2");
  EXPECT_EQ(window->Fgid[1]->item(2, 2)->background().color(), QColor(255, 0, 0));
  EXPECT_EQ(window->Fgid[1]->item(1, 4)->background().color(), QColor(255, 0, 0));
  // A state event of another entity's index is not taken (it would add its row).
  emit engine->UpDatePrpValue(gTrsInfos().Item(kKey), 3, kOrPower, "4.1", "3", 0);
  EXPECT_EQ(window->Fgid[1]->rowCount(), 3);
  emit engine->UpDatePrpValue(gTrsInfos().Item(kKey), 3, kOrPower, "3.1", "3", 0);
  EXPECT_EQ(window->Fgid[1]->item(1, 2)->background().color(), QColor(255, 255, 0));
}

TEST_P(HmsWindow, AConfigurationChangeHidesAndASecondOpeningRefillsInPlace) {
  StoreEntities(Chassis());
  StoreVariable(kKey, kDeviceTemp, "0", "35");
  window = Open();
  window->show();
  window->NodeClick(window->FindPhysicalNode(4));
  emit engine->ConfigChanged(gTrsInfos().Item(kKey));
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->IsUnloaded());
  // Opened again before the next tick: the same window, filled afresh on the root.
  ASSERT_TRUE(window->ShowTrs(gTrsInfos().Item(kKey)));
  EXPECT_EQ(window->SelectedEntity(), 1);
  EXPECT_EQ(Tags(), (kDeviceTemp + ".0").toStdString());
  // Closed, then opened again: it takes the engine's events once more.
  window->show();
  window->cmdOK->click();
  EXPECT_TRUE(window->IsUnloaded());
  ASSERT_TRUE(window->ShowTrs(gTrsInfos().Item(kKey)));
  emit engine->UpDateEvalue(gTrsInfos().Item(kKey), kDeviceTemp, "0", "37");
  EXPECT_EQ(window->txtPrp[1]->text(), "37");
  // Hidden, the next tick unloads it.
  window->hide();
  window->tmrPolling_Timer();
  EXPECT_TRUE(window->IsUnloaded());
}

TEST_P(HmsWindow, AConfigurationChangeHidesTheDialogsOpenedFromIt) {
  StoreEntities(Chassis());
  window = Open();
  window->show();
  QDialog valueDialog, other;
  valueDialog.setObjectName("frmSnmpSet");
  other.setObjectName("frmPrpTrsTrap");
  valueDialog.show();
  other.show();
  emit engine->ConfigChanged(gTrsInfos().Item(kKey));
  EXPECT_FALSE(valueDialog.isVisible());
  EXPECT_TRUE(other.isVisible());
  EXPECT_FALSE(window->isVisible());
}

TEST_P(HmsWindow, TheStationOpensItAndFillsTheSameWindowAgain) {
  StoreEntities(Chassis());
  StationDeviceWindows service(*engine);
  QList<QDialog*> shown;
  // One answerer per opening: an answerer answers each window once.
  for (int opening = 0; opening < 2; ++opening) {
    ModalAnswerer answerer([&](QDialog* d) {
      shown << d;
      d->reject();
    });
    ASSERT_TRUE(service.ShowTrs(DeviceWindows::PropertyKind::Hms, *gTrsInfos().Item(kKey), nullptr));
    EXPECT_EQ(answerer.Seen, QStringList({"frmPrpTrsH"}));
  }
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], shown[1]);
  // A device without entities: false, nothing shown.
  conn().Execute("DELETE FROM EntityPhy");
  ModalAnswerer answerer;
  EXPECT_FALSE(service.ShowTrs(DeviceWindows::PropertyKind::Hms, *gTrsInfos().Item(kKey), nullptr));
  EXPECT_TRUE(answerer.Seen.isEmpty());
}

VELTRIM_INSTANTIATE_ENGINES(HmsWindow);

}  // namespace
