// What a device does on the screen and to its registration: its face in the tree and
// the list (or on the map), the choice of its property window and the read-only view
// that stands in for it, the pause, and the new registration through the walk.
#include "ModelFixture.h"
#include "DeviceBehaviour.h"
#include "DeviceWindows.h"
#include "HeadEndWindows.h"
#include "ModalAnswerer.h"
#include "WindowChecks.h"
#include "cDba.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "frmTrsView.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using modeltest::ResetModel;

// A tree with a root, and a device node per call; the behaviour over both widgets.
class Faces {
 public:
  Faces() {
    auto root = gDirInfos().Add(1);
    root->DirName = QStringLiteral("Network");
    root->DirType = cDirInfo::kRoot;
  }
  std::shared_ptr<cTrsInfo> Device(const QString& key, qint32 dirId, const QString& name) {
    auto d = gDirInfos().Add(dirId);
    d->ParentID = 1;
    d->DirName = key;
    d->DirType = cDirInfo::kDevice;
    auto t = gTrsInfos().Add(key);
    t->DirID = dirId;
    t->SysName = name;
    t->LogicID = QStringLiteral("L") + name;
    return t;
  }
  void Load() { tree.LoadTree(); }
  QTreeWidget tv, lv;
  QLabel label;
  cDeviceTree tree{&tv};
  cDeviceList list{&lv, &label};
  DeviceBehaviour behaviour{tree, list, nullptr};
};

class DeviceFace : public ::testing::Test {
 protected:
  void SetUp() override { ResetModel(); }
  void TearDown() override { ResetModel(); }
};

TEST_F(DeviceFace, TreeNodeAndListRowFollowOrTheMapDrawsInstead) {
  Faces f;
  auto a = f.Device("10.0.0.1", 11, "Alpha");
  auto b = f.Device("10.0.0.2", 12, "Bravo");
  f.Load();
  f.list.ShowDirTransponders(f.tree.GetNodeByDirId(1));
  QStringList drawnOnMap;
  bool mapShown = false;
  f.behaviour.MapShown = [&] { return mapShown; };
  f.behaviour.RedrawOnMap = [&](const cTrsInfo& t) { drawnOnMap << t.TrsIndex; };

  // A new name on the list tab: the node's text, its place among its siblings and the row.
  a->SysName = QStringLiteral("Zulu");
  a->isOnline = true;
  f.behaviour.UpdateFace(*a);
  QTreeWidgetItem* root = f.tree.GetNodeByDirId(1);
  EXPECT_EQ(root->child(0)->text(0), "Bravo");
  EXPECT_EQ(root->child(1)->text(0), "Zulu");
  EXPECT_EQ(f.list.Row("D11")->text(4), "Zulu");
  EXPECT_EQ(f.list.Row("D11")->text(3), "√");
  EXPECT_TRUE(drawnOnMap.isEmpty());

  // On the map tab: the node and the map icon, but the row stays as it was.
  mapShown = true;
  b->isOnline = true;
  b->SysName = QStringLiteral("Yankee");
  f.behaviour.UpdateFace(*b);
  EXPECT_EQ(f.tree.GetNodeByDirId(12)->text(0), "Yankee");
  EXPECT_EQ(f.list.Row("D12")->text(4), "Bravo");
  EXPECT_EQ(f.list.Row("D12")->text(3), "×");
  EXPECT_EQ(drawnOnMap, QStringList{"10.0.0.2"});

  // A device with neither node nor row is simply not drawn.
  auto loose = gTrsInfos().Add(QStringLiteral("10.0.0.9"));
  loose->DirID = 99;
  mapShown = false;
  EXPECT_NO_THROW(f.behaviour.UpdateFace(*loose));
}

TEST(DeviceRegistration, AnewThroughTheWalkAndRefusedWithoutOne) {
  cTrsInfo t;
  t.TrsIndex = QStringLiteral("10.0.0.1");
  EXPECT_THROW(DeviceBehaviour::Rereg(t), RaisedError);
  modeltest::RecordingSteps steps;
  DeviceBehaviour::Rereg(t);
  EXPECT_EQ(steps.Calls, QStringList{"rereg 10.0.0.1"});
  StationContext::Current().Install<RegistrationSteps>(nullptr);
}

TEST(DeviceRegistration, PauseMovesEveryUnsettledState) {
  const std::pair<qint32, qint32> cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 3}};
  for (const auto& [from, to] : cases) {
    cTrsInfo t;
    t.DownFlag = from;
    DeviceBehaviour::RegPause(t);
    EXPECT_EQ(t.DownFlag, to) << from;
  }
}

// The property windows as installed by a library above the shell.
class FakeWindows : public DeviceWindows {
 public:
  FakeWindows() : installed_(this) {}
  bool ShowTrs(PropertyKind kind, cTrsInfo& device, QWidget*) override {
    Shown << QStringLiteral("%1 %2").arg(static_cast<int>(kind)).arg(device.TrsIndex);
    return Answer;
  }
  bool ShowPanel(cTrsInfo&, QWidget*) override { return true; }
  void OpenAlarmSettingWindow(cTrsInfo&, const cMIBInfo&, const QString&, const QString&) override {}
  void OpenSnmpSetWindow(cTrsInfo&, const cMIBInfo&, const QString&, const QString&) override {}
  QStringList Shown;
  bool Answer = true;

 private:
  ScopedService<DeviceWindows> installed_;
};

// The head-end windows, recording which head-end's property window opened.
class FakeHeWindows : public HeadEndWindows {
 public:
  FakeHeWindows() : installed_(this) {}
  std::optional<NewTransponder> AskIpTransponder(QWidget*) override { return std::nullopt; }
  void ShowTrsListNew(qint32, QWidget*) override {}
  void ShowAgentAdd(cHeInfo&, QWidget*) override {}
  void ShowHecSnap(const QString&, QWidget*) override {}
  void NewTrsSpHaoLandOs(qint32, const QString&, const QString&, const QString&) override {}
  bool ShowHE(cTrsInfo& device, QWidget*) override {
    Shown << device.TrsIndex;
    return true;
  }
  void ShowHecDebug(const QString&, const QString&, QWidget*) override {}
  void ShowHechDebug(const QString&, const QString&, QWidget*) override {}
  QStringList Shown;

 private:
  ScopedService<HeadEndWindows> installed_;
};

class DeviceDb : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    modeltest::ModelDb::SetUp();
    windowchecks::LoadBuiltTexts();
    auto type = gTrsTypeS().Add(43);
    type->TypeNameEn = QStringLiteral("Camera");
  }
  // A stored device with a variable, entity, alarm-property and history rows.
  std::shared_ptr<cTrsInfo> Stored(Faces& f, const QString& key, qint32 dirId) {
    auto t = f.Device(key, dirId, "Node");
    t->MacAddress = QStringLiteral("00A0C9100011");
    t->SerialNo = QStringLiteral("SN7");
    gDba().TrsSaveNew(*t);
    for (const char* sql : {"INSERT INTO TrsVariable (TrsIndex, OID, \"Index\", EValue) VALUES (?, '1.3.6.1.2.1.1.5', '0', 'x')",
                            "INSERT INTO EntityPhy (TrsIndex, PhyIndex) VALUES (?, 1)",
                            "INSERT INTO TrsProperty (TrsIndex, OID, \"Index\") VALUES (?, '1.3.6.1.4.1.5591.1.3.1.1', '1')",
                            "INSERT INTO TrsPropertyDst (TrsIndex, OID, \"Index\") VALUES (?, '1.3.6.1.4.1.5591.1.3.1.1', '1')",
                            "INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue) VALUES (?, '1.3.6.1.2.1.1.5', '0', 1)",
                            "INSERT INTO LogTrap (TrsIndex, OID, \"Index\", EValue) VALUES (?, '1.3.6.1.6.3.1.1.5.3', '', '2')",
                            "INSERT INTO CrtAlarm (TrsIndex, OID, \"Index\", EValue) VALUES (?, '1.3.6.1.6.3.1.1.5.3', '', '2')"})
      conn().Execute(QLatin1String(sql), {key});
    return t;
  }
};

TEST_P(DeviceDb, PropertyWindowByHeadEndEntityRowsAndType) {
  struct Case {
    const char* name;
    bool headEnd, entity;
    qint32 type;
    DeviceBehaviour::PropertyWindow window;
  };
  using W = DeviceBehaviour::PropertyWindow;
  const Case cases[] = {
      {"head-end", true, true, 43, W::HeadEnd},
      {"entity rows before the camera type", false, true, 43, W::Hms},
      {"camera", false, false, 43, W::Camera},
      {"any other", false, false, 17, W::Standard},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString key = QStringLiteral("10.0.1.%1").arg(++n);
    cTrsInfo t;
    t.TrsIndex = key;
    t.TypeID = c.type;
    if (c.headEnd) gHEInfos().Add(key);
    if (c.entity) conn().Execute(QStringLiteral("INSERT INTO EntityPhy (TrsIndex, PhyIndex) VALUES (?, 1)"), {key});
    gTrsInfos().Add(key)->TypeID = c.type;
    EXPECT_EQ(DeviceBehaviour::ChoosePropertyWindow(*gTrsInfos().Item(key)), c.window);
  }
}

TEST_P(DeviceDb, PropertiesOpenTheInstalledWindowOrTheReadOnlyView) {
  Faces f;
  auto t = Stored(f, QStringLiteral("10.0.0.7"), 30);
  t->TypeID = 43;
  conn().Execute(QStringLiteral("DELETE FROM EntityPhy"));
  // Not registered: nothing opens.
  t->DownFlag = 1;
  EXPECT_FALSE(f.behaviour.ShowProperty(*t));
  t->DownFlag = 0;
  {
    FakeWindows windows;
    EXPECT_TRUE(f.behaviour.ShowProperty(*t));
    windows.Answer = false;
    EXPECT_FALSE(f.behaviour.ShowProperty(*t));
    EXPECT_EQ(windows.Shown, (QStringList{"2 10.0.0.7", "2 10.0.0.7"}));
  }
  // None installed: the record's view, which says what it is.
  QStringList shownRows;
  ModalAnswerer answer([&](QDialog* d) {
    auto* view = qobject_cast<frmTrsView*>(d);
    ASSERT_NE(view, nullptr);
    for (int r = 0; r < view->lvVariable->rowCount(); ++r) shownRows << view->lvVariable->item(r, 0)->text();
    shownRows << view->lvRecord->item(0, 1)->text();
    d->accept();
  });
  EXPECT_TRUE(f.behaviour.ShowProperty(*t));
  EXPECT_EQ(answer.Seen, QStringList{"frmTrsView"});
  EXPECT_EQ(shownRows, (QStringList{"1.3.6.1.2.1.1.5", "10.0.0.7"}));
}

TEST_P(DeviceDb, AHeadEndOpensTheHeadEndPropertyWindow) {
  Faces f;
  auto t = Stored(f, QStringLiteral("10.0.0.9"), 32);
  t->TypeID = 10;
  t->DownFlag = 0;
  gHEInfos().Add(t->TrsIndex);
  FakeWindows devices;
  FakeHeWindows headEnds;
  EXPECT_TRUE(f.behaviour.ShowProperty(*t));
  EXPECT_EQ(headEnds.Shown, QStringList{"10.0.0.9"});
  EXPECT_TRUE(devices.Shown.isEmpty());
}

TEST_P(DeviceDb, ReadOnlyViewPicturesInBothLanguages) {
  Faces f;
  auto t = Stored(f, QStringLiteral("10.0.0.8"), 31);
  for (int language : {1, 2}) {
    gLanguage = language;
    frmTrsView view(*t);
    view.show();
    QTest::qWait(20);
    windowchecks::ExpectEveryCaptionTranslated(&view);
    windowchecks::ExpectNothingClipped(&view);
    EXPECT_EQ(view.lvRecord->rowCount(), 13);
    EXPECT_EQ(view.lvVariable->horizontalHeaderItem(3)->text(), language == 1 ? "接收时间" : "Received");
    EXPECT_TRUE(view.cmdClose->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), view.cmdClose);
    windowchecks::SavePicture(&view, QStringLiteral("frmTrsView_%1").arg(language == 1 ? "zh" : "en"));
  }
}

VELTRIM_INSTANTIATE_ENGINES(DeviceDb);

}  // namespace
