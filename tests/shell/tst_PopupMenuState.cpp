// The pop-up menus of directory, head-end and device nodes: which menu a node opens
// and every item state, from a small network, by a table of cases; the same states
// whatever node was opened before; the directory menu's switches read from AppSet.INI.
#include "PasswordHash.h"
#include "PopupMenuState.h"
#include "PopupMenus.h"
#include "StationMarker.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cIniFile.h"
#include "cTrsInfos.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Menu = PopupMenuState::Menu;
using Options = PopupMenuState::Options;
using Operator = PopupMenuState::Operator;

// Root 1 ─ area 2 ─ smart HEC 3 ─ area 4 ─ transponder 5 (behind the HEC)
//        │        └ transponder 6 (reached directly) ─ CMTS channel 10
//        ├ proxy head-end 7
//        └ HECH 8 ─ transponder 9 (behind the HECH)
class PopupNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    Dir(1, 0, "Network", cDirInfo::kRoot);
    Dir(2, 1, "North", cDirInfo::kArea);
    HeadEnd(3, 2, "10.0.0.1:161", cDirInfo::kSmartHeadEnd, 10);
    Dir(4, 3, "Room", cDirInfo::kArea);
    Device(5, 4, "0X00AA00000005", "10.0.0.1:161");
    Device(6, 2, "10.1.1.6", "");
    HeadEnd(7, 1, "10.0.0.2:161", cDirInfo::kProxyHeadEnd, 10);
    HeadEnd(8, 1, "10.0.0.3:161", cDirInfo::kSmartHeadEnd, 11);
    Device(9, 8, "0X00AA00000009", "10.0.0.3:161");
    Dir(10, 6, "3", cDirInfo::kCmtsChannel);
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    gHEInfos().Clear();
    gTrsInfos().Clear();
    gDirInfos().Clear();
  }
  static std::shared_ptr<cDirInfo> Dir(qint32 id, qint32 parent, const char* name, qint32 kind) {
    auto d = gDirInfos().Add(id);
    d->ParentID = parent;
    d->DirName = QLatin1String(name);
    d->DirType = kind;
    return d;
  }
  static std::shared_ptr<cTrsInfo> Device(qint32 id, qint32 parent, const char* key, const char* heip,
                                          qint32 type = 1) {
    Dir(id, parent, key, cDirInfo::kDevice);
    auto t = gTrsInfos().Add(QLatin1String(key));
    t->DirID = id;
    t->HEIP = QLatin1String(heip);
    t->TypeID = type;
    return t;
  }
  static void HeadEnd(qint32 id, qint32 parent, const char* key, qint32 kind, qint32 type) {
    Device(id, parent, key, "", type);
    gDirInfos().Item(id)->DirType = kind;
    gHEInfos().Add(QLatin1String(key));
  }
  static PopupMenuState For(qint32 id, const Options& o, const Operator& op) {
    return PopupMenuState::For(gDirInfos().Item(id).get(), o, op);
  }
};

Options AllOptions() {
  Options o;
  o.HecEneble = o.HecProxyEnable = o.IpTrsEneble = o.SpecialTrsansponderEnable = true;
  o.HecDetailAccess = o.RemoteCenter = true;
  return o;
}

Operator Everything() {
  Operator op;
  op.MaintenanceMode = true;
  op.ShiftAlone = true;
  return op;
}

Operator Nothing() { return Operator{}; }

// "+" visible and enabled, "-" hidden, "x" visible but disabled.
struct Expect {
  const char* item;
  char state;
};

struct Case {
  const char* what;
  qint32 dir;
  Options options;
  Operator op;
  Menu menu;
  std::vector<Expect> items;
};

TEST_F(PopupNetwork, MenusAndItemStatesByNode) {
  Options none;
  Options all = AllOptions();
  Operator shiftless = Everything();
  shiftless.ShiftAlone = false;
  Operator noMaintenance = Everything();
  noMaintenance.MaintenanceMode = false;
  const std::vector<Case> cases = {
      {"root, everything", 1, all, Everything(), Menu::Dir,
       {{"mnuRootAbout", '+'}, {"mnuRootRpt", '+'}, {"mnuDirDel", '-'}, {"mnuDirHecSnap", '-'},
        {"mnuDirAddHead", '+'}, {"mnuDirAddLine1", '-'}, {"mnuDirAddHe", '+'}, {"mnuDirAddHeProxy", '+'},
        {"mnuDirAddIpTrs", '+'}, {"mnuDirAddSp", '+'}, {"mnuDirHe", '+'}, {"mnuDirAdd", '+'},
        {"mnuDirProperty", '+'}}},
      // The operator's rights and the unlock switch grey nothing: a refused command
      // says in the status bar what it needs.
      {"root, no switches", 1, none, Nothing(), Menu::Dir,
       {{"mnuRootAbout", '+'}, {"mnuDirAddHe", '-'}, {"mnuDirAddHeProxy", '-'}, {"mnuDirAddIpTrs", '-'},
        {"mnuDirAddSp", '-'}, {"mnuDirHe", '+'}, {"mnuDirAdd", '+'}, {"mnuDirProperty", '+'}}},
      {"area outside, everything", 2, all, Everything(), Menu::Dir,
       {{"mnuRootAbout", '-'}, {"mnuRootRpt", '-'}, {"mnuDirDel", '+'}, {"mnuDirHecSnap", '+'},
        {"mnuDirAddHead", '-'}, {"mnuDirAddLine1", '-'}, {"mnuDirAddHe", '+'}, {"mnuDirAddIpTrs", '+'},
        {"mnuDirAddSp", '+'}, {"mnuDirHe", '+'}}},
      {"area outside, shift not held", 2, all, shiftless, Menu::Dir, {{"mnuDirHecSnap", '-'}, {"mnuDirDel", '+'}}},
      {"area outside, not in maintenance", 2, all, noMaintenance, Menu::Dir, {{"mnuDirHecSnap", '-'}}},
      {"area outside, no centre marker", 2, Options{true, true, true, true, true, false}, Everything(), Menu::Dir,
       {{"mnuDirHecSnap", '-'}}},
      {"area outside, plain window", 2, all, Nothing(), Menu::Dir,
       {{"mnuDirDel", '+'}, {"mnuDirAdd", '+'}, {"mnuDirProperty", '+'}}},
      {"area inside a head-end", 4, all, Everything(), Menu::Dir,
       {{"mnuDirDel", '+'}, {"mnuDirHecSnap", '-'}, {"mnuDirAddHead", '-'}, {"mnuDirAddLine1", '-'},
        {"mnuDirAddHe", '-'}, {"mnuDirAddHeProxy", '-'}, {"mnuDirAddIpTrs", '-'}, {"mnuDirAddSp", '-'},
        {"mnuDirHe", '-'}, {"mnuRootAbout", '-'}}},
      {"smart head-end", 3, all, Everything(), Menu::He,
       {{"mnuHeUpdate", '+'}, {"mnuHeTrsDownReReg", '+'}, {"mnuHeAddTrs", '-'}, {"mnuHeRefresh", '+'},
        {"mnuHeDebug", '+'}, {"mnuHeAdd", '+'}, {"mnuHeDel", '+'}, {"mnuHEProperty", '+'}}},
      {"smart head-end, no maintenance", 3, all, noMaintenance, Menu::He,
       {{"mnuHeUpdate", '-'}, {"mnuHeTrsDownReReg", '-'}}},
      {"smart head-end, no detail access", 3, none, Nothing(), Menu::He,
       {{"mnuHeDebug", '-'}, {"mnuHeAdd", '+'}, {"mnuHeDel", '+'}, {"mnuHEProperty", '+'}}},
      {"smart head-end, detail access", 3, all, Nothing(), Menu::He, {{"mnuHeDebug", '+'}}},
      {"proxy head-end", 7, all, Everything(), Menu::He, {{"mnuHeAddTrs", '+'}, {"mnuHeRefresh", 'x'}}},
      {"device behind a HEC", 5, all, Everything(), Menu::Trs,
       {{"mnuTrsLevelSetting", '+'}, {"mnuTrsRemoteDetect", 'x'}, {"mnuTrsDelete", '+'}}},
      {"device behind a HECH", 9, all, Everything(), Menu::Trs,
       {{"mnuTrsLevelSetting", 'x'}, {"mnuTrsRemoteDetect", '+'}}},
      {"device reached directly", 6, all, Everything(), Menu::Trs,
       {{"mnuTrsLevelSetting", 'x'}, {"mnuTrsRemoteDetect", 'x'}, {"mnuTrsPanel", '+'}, {"mnuTrsProperty", '+'}}},
      {"device, plain window", 6, all, Nothing(), Menu::Trs,
       {{"mnuTrsDelete", '+'}, {"mnuTrsPanel", '+'}, {"mnuTrsProperty", '+'}}},
      {"CMTS channel", 10, all, Everything(), Menu::None, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PopupMenuState s = For(c.dir, c.options, c.op);
    EXPECT_EQ(s.Kind, c.menu);
    for (const Expect& e : c.items) {
      SCOPED_TRACE(e.item);
      ASSERT_TRUE(s.Items.contains(QLatin1String(e.item)));
      EXPECT_EQ(s.Visible(QLatin1String(e.item)), e.state != '-');
      if (e.state != '-') {
        EXPECT_EQ(s.Enabled(QLatin1String(e.item)), e.state == '+');
      }
    }
  }
  EXPECT_EQ(PopupMenuState::For(nullptr, AllOptions(), Everything()).Kind, Menu::None);
}

TEST_F(PopupNetwork, RegistrationItemsFollowEachDownFlag) {
  struct Row {
    qint32 downFlag;
    bool begin, pause, open;
  };
  const Row rows[] = {{0, false, false, true}, {1, false, true, false}, {2, true, false, false},
                      {3, true, false, false}, {4, false, false, false}, {5, false, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.downFlag);
    gTrsInfos().Item("10.1.1.6")->DownFlag = r.downFlag;
    const PopupMenuState s = For(6, AllOptions(), Everything());
    EXPECT_EQ(s.Enabled("mnuTrsDownBegin"), r.begin);
    EXPECT_EQ(s.Enabled("mnuTrsDownPause"), r.pause);
    EXPECT_EQ(s.Enabled("mnuTrsProperty"), r.open);
    EXPECT_EQ(s.Enabled("mnuTrsPanel"), r.open);
  }
}

// The items the rules do not show for a node stay hidden whichever node was opened
// before, so the order of right-clicks changes nothing.
TEST_F(PopupNetwork, AnItemsStateDoesNotDependOnTheNodeOpenedBefore) {
  const auto states = [&](std::initializer_list<qint32> order) {
    QMainWindow w;
    PopupMenus::Build(w.menuBar());
    for (qint32 id : order) PopupMenus::Apply(&w, For(id, AllOptions(), Everything()));
    QStringList out;
    for (QAction* a : w.findChildren<QMenu*>("mnuDir").value(0)->findChildren<QAction*>())
      if (!a->objectName().isEmpty()) out << a->objectName() + (a->isVisible() ? "+" : "-");
    for (QMenu* m : w.findChild<QMenu*>("mnuDir")->findChildren<QMenu*>())
      out << m->objectName() + (m->menuAction()->isVisible() ? "+" : "-");
    out.sort();
    return out;
  };
  EXPECT_EQ(states({1, 2}), states({4, 2}));
  EXPECT_EQ(states({2, 4}), states({1, 4}));
  EXPECT_EQ(states({4, 1}), states({2, 1}));
}

TEST_F(PopupNetwork, EveryItemTheStateSetsExistsInTheMenus) {
  QMainWindow w;
  PopupMenus::Build(w.menuBar());
  for (qint32 id : {1, 2, 3, 4, 5, 6, 7, 9}) {
    const PopupMenuState s = For(id, AllOptions(), Everything());
    QMenu* menu = PopupMenus::Menu(&w, s.MenuName());
    ASSERT_NE(menu, nullptr) << id;
    for (auto it = s.Items.cbegin(); it != s.Items.cend(); ++it) {
      const bool asAction = !menu->findChildren<QAction*>(it.key()).isEmpty();
      const bool asMenu = menu->findChild<QMenu*>(it.key()) != nullptr;
      EXPECT_TRUE(asAction || asMenu) << it.key().toStdString() << " not in " << s.MenuName().toStdString();
    }
  }
}

TEST(PopupMenuOptions, SwitchesAreTruthValuesAndTheCentreMarkerItsHash) {
  QTemporaryDir dir;
  cIniFile ini;
  ini.FileName = dir.filePath("AppSet.INI");
  Options o = Options::Read(ini);
  EXPECT_FALSE(o.HecEneble || o.HecProxyEnable || o.IpTrsEneble || o.SpecialTrsansponderEnable ||
               o.HecDetailAccess || o.RemoteCenter);
  // Missing keys come back with their defaults.
  EXPECT_EQ(ini.GetString("SysOption", "HecProxyEnable", "x"), "False");
  EXPECT_EQ(ini.GetString("SysOption", "IpTrsEneble", "x"), "0");
  ini.SetString("SysOption", "HecEneble", "1");
  ini.SetString("SysOption", "HecProxyEnable", "true");
  ini.SetString("SysOption", "IpTrsEneble", "2");
  ini.SetString("SysOption", "SpecialTrsansponderEnable", "True");
  o = Options::Read(ini);
  EXPECT_TRUE(o.HecEneble);
  EXPECT_TRUE(o.HecProxyEnable);
  EXPECT_FALSE(o.IpTrsEneble);
  EXPECT_TRUE(o.SpecialTrsansponderEnable);

  // A marker typed into the switch in clear text switches nothing on; its hash does.
  const QString reference = PasswordHash::Hash("centre-marker");
  ini.SetString("SysOption", StationMarker::RemoteCenter().Reference, reference);
  ini.SetString("SysOption", StationMarker::RemoteCenter().Switch, "centre-marker");
  EXPECT_FALSE(Options::Read(ini).RemoteCenter);
  ini.SetString("SysOption", StationMarker::RemoteCenter().Switch, reference);
  EXPECT_TRUE(Options::Read(ini).RemoteCenter);
}

}  // namespace
