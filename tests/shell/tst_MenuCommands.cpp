// The main window's menu commands on the demo station: the keys typed addresses give,
// the add commands' prompts, remembered addresses and refusals, the HEC monitoring
// centre's port, the firmware update's value captured on a loopback listener, the
// registration commands, the panes, printing, the alarm pop-up, the language switch
// and the windows that are not available yet.
#include "EngineFixture.h"
#include "AlarmTag.h"
#include "DemoMainWindow.h"
#include "DeviceWindows.h"
#include "DialogHooks.h"
#include "cDba.h"
#include "HeadEndRefresh.h"
#include "HeadEndWindows.h"
#include "MenuCommands.h"
#include "ModalAnswerer.h"
#include "MyResizer.h"
#include "NetworkEditing.h"
#include "cIniFile.h"
#include "ReportWindows.h"
#include "modListView.h"
#include "cAlarmLists.h"
#include "cCrtInfo.h"
#include "cRsDir.h"
#include "cStationOptions.h"
#include "cDirInfos.h"
#include "cHawkEye.h"
#include "cMapView.h"
#include "frmLocalSet.h"
#include "frmMain.h"
#include "modSnmpUNPack.h"

#include <QAction>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>
#include <deque>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {


// Answers the input box from a queue and OK to every message box; records both.
class Dialogs : public DialogHooks {
 public:
  Dialogs() : installed_(this) {}
  int ShowMsgbox(const QString& prompt, int, const QString&) override {
    Boxes << prompt;
    return Answer;
  }
  int Answer = MsgBoxStyle::kOk;
  void AddPopupMessage(const QString&) override {}
  QString GetValue(const QString& prompt, const QString&, const QString& dft) override {
    Prompts << prompt;
    Defaults << dft;
    if (Answers.empty()) return QString();
    const QString a = Answers.front();
    Answers.pop_front();
    return a;
  }
  std::deque<QString> Answers;
  QStringList Boxes, Prompts, Defaults;

 private:
  ScopedService<DialogHooks> installed_;
};

// The device property windows, recorded instead of shown.
class PropertyWindows : public DeviceWindows {
 public:
  PropertyWindows() : installed_(this) {}
  bool ShowTrs(PropertyKind, cTrsInfo& device, QWidget*) override {
    Calls << "property " + device.TrsIndex;
    return true;
  }
  bool ShowPanel(cTrsInfo& device, QWidget*) override {
    Calls << "panel " + device.TrsIndex;
    return true;
  }
  void OpenAlarmSettingWindow(cTrsInfo&, const cMIBInfo&, const QString&, const QString&) override {}
  void OpenSnmpSetWindow(cTrsInfo&, const cMIBInfo&, const QString&, const QString&) override {}
  QStringList Calls;

 private:
  ScopedService<DeviceWindows> installed_;
};

class HeWindows : public HeadEndWindows {
 public:
  HeWindows() : installed_(this) {}
  std::optional<NewTransponder> AskIpTransponder(QWidget*) override { return Asked; }
  void ShowTrsListNew(qint32 parent, QWidget*) override { Calls << QStringLiteral("list %1").arg(parent); }
  void ShowAgentAdd(cHeInfo& he, QWidget*) override { Calls << "agent " + he.HEIP; }
  void ShowHecSnap(const QString& address, QWidget*) override { Calls << "snap " + address; }
  void NewTrsSpHaoLandOs(qint32 parent, const QString& key, const QString& r, const QString& w) override {
    Calls << QStringLiteral("switch %1 %2 %3 %4").arg(parent).arg(key, r, w);
  }
  bool ShowHE(cTrsInfo& device, QWidget*) override {
    Calls << "show " + device.TrsIndex;
    return true;
  }
  void ShowHecDebug(const QString& heip, const QString& name, QWidget*) override { Calls << "hec " + heip + " " + name; }
  void ShowHechDebug(const QString& heip, const QString& name, QWidget*) override {
    Calls << "hech " + heip + " " + name;
  }
  std::optional<NewTransponder> Asked;
  QStringList Calls;

 private:
  ScopedService<HeadEndWindows> installed_;
};

// The head-end service's refresh: the head-end marked, as the service marks it; and
// its detection.
class HeRefresh : public HeadEndRefresh {
 public:
  HeRefresh() : installed_(this) {}
  void RefreshHe(cHeInfo& he) override {
    Calls << "refresh " + he.HEIP;
    he.ReflashRequest = true;
  }
  void HeDected(const QString& heip) override { Calls << "detect " + heip; }
  QStringList Calls;

 private:
  ScopedService<HeadEndRefresh> installed_;
};

class Reports : public ReportWindows {
 public:
  Reports() : installed_(this) {}
  void ShowCrtAlarm(const QString& key, QWidget*) override { Calls << "current " + key; }
  void ShowLogTrs(const QString& key, QWidget*) override { Calls << "log " + key; }
  void ShowLogVariable(const QString& key, const QString& oid, const QString& index, QWidget*) override {
    Calls << "log " + key + " " + oid + " " + index;
  }
  void ShowTrsContInfo(QWidget*) override { Calls << "counts"; }
  void ShowReport2(QWidget*) override { Calls << "report2"; }
  void ShowConfigDb(QWidget*) override { Calls << "configdb"; }
  void ShowBackDB(QWidget*) override { Calls << "backdb"; }
  void ShowReport(QTreeWidget* list, const QString& name, const QString& title, QWidget*) override {
    Calls << list->objectName() + "|" + name + "|" + title;
  }
  QStringList Calls;

 private:
  ScopedService<ReportWindows> installed_;
};

class Commands : public shelltest::DemoMainWindow {
 protected:
  MenuCommands& cmd() { return w->Commands(); }
  // The device and its node's kind and parent, as "kind parent"; "" when missing.
  static QString placed(const QString& key) {
    const TrsPtr t = gTrsInfos().Item(key);
    const auto dir = t ? t->DirInfo() : nullptr;
    return dir ? QStringLiteral("%1 %2").arg(dir->DirType).arg(dir->ParentID) : QString();
  }
  void select(qint32 dirId) { w->SelectTreeNode(w->Tree().GetNodeByDirId(dirId)); }
  QString sys(const char* key) {
    return IniStore::GetProfileString(gIniFile().FileName, "SysOption", QLatin1String(key), 1440);
  }
  static QString T(int n) { return frmMain::LangText(n); }
};

TEST(MenuAddresses, KeysAndTheMonitoringCentresPort) {
  struct Case {
    const char* typed;
    const char* key;
    const char* centre;
  };
  const Case cases[] = {
      {"10.1.2.3", "10.1.2.3:161", "10.1.2.3:12345"},
      {"10.1.2.3:161", "10.1.2.3:161", "10.1.2.3:12345"},
      {"10.1.2.3:1161", "10.1.2.3:1161", "10.1.2.3:1161"},
      {"10.1.2.3:5000", "10.1.2.3:5000", "10.1.2.3:5000"},
      {"10.1.2", "", ""},
      {"10.1.2.3:0", "", ""},
      {"host", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MenuCommands::AddressKey(c.typed), c.key) << c.typed;
    EXPECT_EQ(MenuCommands::HecSnapAddress(c.typed), c.centre) << c.typed;
  }
}

TEST_P(Commands, SmartHeadEndByAddressRememberedAndRefusedWhenItExists) {
  Dialogs d;
  HeWindows he;
  HeRefresh refresh;
  select(2);
  d.Answers = {"10.1.2.3", "10.1.2.3:161", "10.1.2.3:1161", "10.1.2", ""};
  const int before = gTrsInfos().Count();
  for (int i = 0; i < 5; ++i) cmd().mnuDirAddHe_Click();
  EXPECT_EQ(gTrsInfos().Count(), before + 2);
  EXPECT_EQ(placed("10.1.2.3:161"), "4 2");
  EXPECT_EQ(placed("10.1.2.3:1161"), "4 2");
  EXPECT_EQ(d.Boxes, (QStringList{"HE:10.1.2.3:161\r\n" + T(10), T(13)}));
  // The refresh or the detection of the new head-end, as the settings say.
  for (const char* key : {"10.1.2.3:161", "10.1.2.3:1161"}) {
    const auto h = gHEInfos().Item(key);
    ASSERT_TRUE(h) << key;
    EXPECT_TRUE(h->ReflashRequest || refresh.Calls.contains(QStringLiteral("detect ") + key)) << key;
  }
  // With the new head-end's refresh off, the head-end service's detection asks it.
  gIniFile().SetString(QStringLiteral("SysOption"), QStringLiteral("chkAutoReflashHE"), QStringLiteral("0"));
  gStationOptions().Unload();
  refresh.Calls.clear();
  cmd().ManualAddHe("10.1.2.4:161", true);
  EXPECT_EQ(refresh.Calls, QStringList{"detect 10.1.2.4:161"});
  EXPECT_FALSE(gHEInfos().Item("10.1.2.4:161")->ReflashRequest);
  gIniFile().SetString(QStringLiteral("SysOption"), QStringLiteral("chkAutoReflashHE"), QStringLiteral("1"));
  gStationOptions().Unload();
  // Each answer was remembered as typed, the empty one too: the next prompt offers the
  // default again.
  EXPECT_EQ(d.Defaults.mid(0, 2), (QStringList{"192.168.0.1", "10.1.2.3"}));
  EXPECT_EQ(sys("LastHeIP"), "");
  d.Answers = {""};
  cmd().mnuDirAddHe_Click();
  EXPECT_EQ(d.Defaults.last(), "192.168.0.1");
  EXPECT_EQ(d.Prompts.last(), T(8));
}

TEST_P(Commands, ProxyTransponderAndOpticalSwitchRefuseAKeyThatExists) {
  Dialogs d;
  HeWindows he;
  select(3);
  d.Answers = {"127.0.0.11:161", "10.0.0.9", "bad"};
  cmd().mnuDirAddHeProxy_Click();
  cmd().mnuDirAddHeProxy_Click();
  cmd().mnuDirAddHeProxy_Click();
  EXPECT_EQ(placed("10.0.0.9:161"), "5 3");
  EXPECT_EQ(placed("127.0.0.11:161"), "") << "the device keyed without its port 161 is the same";
  EXPECT_EQ(d.Boxes, (QStringList{T(14), T(13)}));

  he.Asked = HeadEndWindows::NewTransponder{"10.0.0.7", "pub", "priv"};
  cmd().mnuDirAddIpTrs_Click();
  EXPECT_EQ(placed("10.0.0.7:161"), "6 3");
  EXPECT_EQ(gTrsInfos().Item("10.0.0.7:161")->CommunityRead, "pub");

  // The optical switch: the station's communities, a key that exists refused, the
  // address remembered only when it is one.
  d.Boxes.clear();
  gTrsInfos().Add("10.0.0.8:161");
  d.Answers = {"10.0.0.8", "10.0.0.9:1161", "nonsense"};
  for (int i = 0; i < 3; ++i) cmd().mnuDirAddSpHollandOs_Click();
  const cStationOptions& o = gStationOptions();
  EXPECT_EQ(he.Calls, QStringList{QStringLiteral("switch 3 10.0.0.9:1161 %1 %2").arg(o.ReadCommunity(), o.WriteCommunity())});
  EXPECT_FALSE(he.Calls[0].contains("kovran"));
  EXPECT_EQ(d.Boxes, (QStringList{T(14), T(13)}));
  EXPECT_EQ(sys("LastSpTrsIp"), "10.0.0.9:1161");
}

// The windows of other libraries add through the commands: installed while the main
// window lives, they file devices as its editor does and add head-ends quietly.
TEST_P(Commands, WindowsAddThroughTheMainWindowsEditing) {
  Dialogs d;
  HeWindows he;
  ASSERT_EQ(gNetworkEditing(), &cmd());
  select(3);
  const auto ip = gNetworkEditing()->AddIpTransponder(3, "10.4.0.1:161", "pub", "priv");
  EXPECT_EQ(placed("10.4.0.1:161"), "6 3");
  EXPECT_EQ(ip->CommunityRead, "pub");
  const auto behind = gNetworkEditing()->GetOrCreateTrs("00A0C9100099", "127.0.0.20", "00A0C9100099", "127.0.0.99");
  EXPECT_EQ(placed("00A0C9100099"), "6 20");
  EXPECT_EQ(behind->HEIP, "127.0.0.20");
  gNetworkEditing()->ManualAddHe("10.4.0.2:12346", false);
  gNetworkEditing()->ManualAddHe("10.4.0.2:12346", false);
  EXPECT_EQ(placed("10.4.0.2:12346"), "4 3");
  EXPECT_TRUE(d.Boxes.isEmpty()) << "an address held is passed over silently";
  w.reset();
  EXPECT_EQ(gNetworkEditing(), nullptr);
}

TEST_P(Commands, MonitoringCentreReachesItsControllerPort) {
  Dialogs d;
  HeWindows he;
  d.Answers = {"10.2.0.1", "10.2.0.1:161", "10.2.0.1:5000", "x"};
  for (int i = 0; i < 4; ++i) cmd().mnuDirHecSnap_Click();
  EXPECT_EQ(he.Calls, (QStringList{"snap 10.2.0.1:12345", "snap 10.2.0.1:12345", "snap 10.2.0.1:5000"}));
  EXPECT_EQ(sys("HecSnap"), "10.2.0.1:5000");
  EXPECT_EQ(d.Boxes, QStringList{T(13)});
}

TEST_P(Commands, RegistrationCommandsMoveOnlyTheStatesTheyMay) {
  const TrsPtr t = gTrsInfos().Item("127.0.0.11");
  select(11);
  struct Case {
    qint32 before;
    void (MenuCommands::*command)();
    qint32 after;
  };
  const Case cases[] = {
      {0, &MenuCommands::mnuTrsDownBegin_Click, 0}, {3, &MenuCommands::mnuTrsDownBegin_Click, 1},
      {4, &MenuCommands::mnuTrsDownBegin_Click, 1}, {1, &MenuCommands::mnuTrsDownPause_Click, 3},
      {0, &MenuCommands::mnuTrsDownPause_Click, 0}, {3, &MenuCommands::mnuTrsDownPause_Click, 3},
  };
  for (const Case& c : cases) {
    t->DownFlag = c.before;
    t->IsSnmpTimerOut = true;
    (cmd().*c.command)();
    EXPECT_EQ(t->DownFlag, c.after) << c.before;
  }
  // A subtree: only paused devices resume, only pending ones pause.
  const TrsPtr u = gTrsInfos().Item("127.0.0.12");
  t->DownFlag = 3;
  u->DownFlag = 4;
  cRsDir::TrsRegGo(*gDirInfos().Item(2));
  EXPECT_EQ(t->DownFlag, 1);
  EXPECT_EQ(u->DownFlag, 4);
  cRsDir::TrsRegPause(*gDirInfos().Item(1));
  EXPECT_EQ(t->DownFlag, 3);
  EXPECT_EQ(one("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = '127.0.0.11'").toInt(), 3);
}

// The device pop-up's reports open on the device selected in the tree.
TEST_P(Commands, TheDevicePopUpOpensTheSelectedDevicesReports) {
  for (const char* item : {"mnuTrsCrtAlarm", "mnuTrsLog"}) ASSERT_NE(w->Item(QLatin1String(item)), nullptr) << item;
  EXPECT_EQ(w->Item("mnuTrsCrtAlarm")->text(), "Current Alarms...");
  select(11);
  w->Item("mnuTrsCrtAlarm")->trigger();
  EXPECT_EQ(w->PanelText("Message"), T(80) + "frmReport");
  Reports r;
  w->Item("mnuTrsCrtAlarm")->trigger();
  w->Item("mnuTrsLog")->trigger();
  EXPECT_EQ(r.Calls, (QStringList{"current 127.0.0.11", "log 127.0.0.11"}));
}

// Head-ends of the given type keyed by a loopback listener's port, the engine on real
// transports: the firmware value as it goes out.
TEST_P(Commands, FirmwareUpdateSendsTheServerAddressThenTakesTheHeadEndOffLine) {
  Settings settings;
  auto engine = StationEngine(settings);
  w->SubscribeEngine(*engine);
  AddObject("1.3.6.1.4.1.17409.1.88.1.11", 2, 2);
  AddObject("1.3.6.1.4.1.17409.1.89.1.10", 2, 2);
  struct Case {
    qint32 type;
    const char* server;
    const char* oid;  // empty: nothing is sent
    const char* value;
  };
  const Case cases[] = {
      {10, "1.2.3.4", "1.3.6.1.4.1.17409.1.88.1.11.0", "67305985"},
      {11, "10.0.0.200", "1.3.6.1.4.1.17409.1.89.1.10.0", "-939524086"},
      {20, "10.0.0.1", "", ""},
  };
  qint32 dirId = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
    const QString key = QStringLiteral("127.0.0.1:%1").arg(listener.localPort());
    const TrsPtr t = gTrsInfos().Add(key);
    t->TypeID = c.type;
    t->isOnline = true;
    t->CommunityRead = "public";
    t->CommunityWrite = "private";
    t->DirID = ++dirId;
    gDba().TrsSaveNew(*t);
    gHEInfos().Add(key);
    Dialogs d;
    d.Answers = {c.server};
    cmd().UpdateHeFirmware(t);
    EXPECT_EQ(sys("HecUpdateAddress"), c.server);
    QElapsedTimer clock;
    clock.start();
    while (!listener.hasPendingDatagrams() && clock.elapsed() < (*c.oid ? 3000 : 400)) QTest::qWait(10);
    if (!*c.oid) {
      EXPECT_FALSE(listener.hasPendingDatagrams());
      EXPECT_TRUE(t->isOnline) << "a head-end that gets no request stays on line";
      continue;
    }
    ASSERT_TRUE(listener.hasPendingDatagrams());
    cSnmpMessage m;
    const SnmpDatagramParts parts = SplitDatagram(listener.receiveDatagram().data());
    m.SnmpCommandType = parts.PduTag;
    DecodeRequestPdu(parts.PduContent, m);
    EXPECT_EQ(m.SnmpCommandType, SnmpPdu::kSet);
    ASSERT_EQ(m.Variables->Count(), 1);
    EXPECT_EQ(m.Variables->Item(1)->OID, c.oid);
    EXPECT_EQ(m.Variables->Item(1)->Syntax, 2) << "an INTEGER";
    EXPECT_EQ(m.Variables->Item(1)->Value, c.value);
    for (int i = 0; i < 50 && t->isOnline; ++i) QTest::qWait(10);
    EXPECT_FALSE(t->isOnline) << "off line once the request went out";
  }
  // An address that is none: its text, nothing stored or sent.
  Dialogs d;
  d.Answers = {"1.2.3"};
  cmd().UpdateHeFirmware(gTrsInfos().Item("127.0.0.20"));
  EXPECT_EQ(d.Boxes, QStringList{T(5)});
  EXPECT_EQ(sys("HecUpdateAddress"), "10.0.0.1");
  gHEInfos().Clear();
}

TEST_P(Commands, NewAreaBelowThePickedNodeFromTheDirectoryAndHeadEndMenus) {
  select(2);
  const int before = gDirInfos().Count();
  w->Item("mnuDirAddDir")->trigger();
  ASSERT_EQ(gDirInfos().Count(), before + 1);
  QTreeWidgetItem* parent = w->Tree().GetNodeByDirId(2);
  ASSERT_NE(parent, nullptr);
  int areas = 0;
  for (const auto& d : gDirInfos()) areas += d->ParentID == 2 && d->DirType == cDirInfo::kArea && d->DirName == T(42);
  EXPECT_EQ(areas, 1);
  EXPECT_EQ(gADO().Connection().Select("SELECT COUNT(*) FROM DirInfo WHERE ParentID = ? AND DirName = ?", {2, T(42)})
                .Rows[0][0].toInt(), 1);
  // The head-end menu's item runs the same command.
  w->Item("mnuHeAddDir")->trigger();
  EXPECT_EQ(gDirInfos().Count(), before + 2);
}

TEST_P(Commands, PanesPrintingAndWindowsNotAvailable) {
  QAction* trs = w->Item("mnuVTrs");
  trs->trigger();
  EXPECT_FALSE(w->rsR->Control1Visible());
  trs->trigger();
  EXPECT_TRUE(w->rsR->Control1Visible());
  EXPECT_EQ(w->tabLeft->currentIndex(), 0);
  w->Item("mnuVQuery")->trigger();
  EXPECT_EQ(w->tabLeft->currentIndex(), 1);
  EXPECT_FALSE(trs->isChecked());
  w->Item("mnuVAlarm")->trigger();
  EXPECT_EQ(w->tabRight->currentIndex(), 2);
  EXPECT_TRUE(w->Item("mnuVAlarm")->isChecked());

  // Without the report windows the command says so.
  w->Item("mnuRptHE")->trigger();
  EXPECT_EQ(w->PanelText("Message"), T(80) + "frmReport");
  w->Item("mnuBackDB")->trigger();
  EXPECT_EQ(w->PanelText("Message"), T(80) + "frmBackDB");
  Reports r;
  w->Item("mnuBackDB")->trigger();
  ASSERT_EQ(r.Calls, QStringList{"backdb"});
  r.Calls.clear();
  w->tabRight->setCurrentIndex(1);
  w->Item("mnuPrint")->trigger();
  EXPECT_TRUE(r.Calls.isEmpty()) << "the map prints nothing";
  w->tabRight->setCurrentIndex(0);
  w->Item("mnuPrint")->trigger();
  w->tabRight->setCurrentIndex(3);
  w->Item("mnuPrint")->trigger();
  ASSERT_EQ(r.Calls.size(), 2);
  EXPECT_EQ(r.Calls[0], QStringLiteral("lvTrs|lvTrsColumns%1|%2").arg(w->lvTrs->columnCount()).arg(w->lblLV->text()));
  EXPECT_EQ(r.Calls[1], QStringLiteral("lvLogAlarm|lvLogAlarmColumns%1|AlarmLog").arg(w->lvLogAlarm->columnCount()));
}

// The head-end menu's remote debugging: once the menu has closed, the timer opens the
// controller's window through the head-end windows, or says that it is not there.
TEST_P(Commands, RemoteDebuggingOpensTheControllersWindowOrSaysItIsNotThere) {
  select(20);
  const TrsPtr hec = gTrsInfos().Item("127.0.0.20");
  ASSERT_TRUE(hec);
  ASSERT_EQ(hec->TypeID, 10);
  w->Item("mnuHeDebug")->trigger();
  EXPECT_EQ(w->Timers().PopupRequest, "frmHecDebug|127.0.0.20|" + hec->LogicID);
  w->Timers().tmrPopupHeDebug_Timer();
  EXPECT_TRUE(w->Timers().PopupRequest.isEmpty());
  EXPECT_EQ(w->PanelText("Message"), T(80) + "frmHecDebug");
  HeWindows he;
  w->Item("mnuHeDebug")->trigger();
  w->Timers().tmrPopupHeDebug_Timer();
  EXPECT_EQ(he.Calls, QStringList{"hec 127.0.0.20 " + hec->LogicID});
  hec->TypeID = 11;
  w->Item("mnuHeDebug")->trigger();
  w->Timers().tmrPopupHeDebug_Timer();
  EXPECT_EQ(he.Calls.value(1), "hech 127.0.0.20 " + hec->LogicID);
}

// The alarm pop-up over the unhandled list's selected alarm (rx1's temperature, t3's
// link-down stays): its device's history deleted only after the question, its
// property window, the printing and the histories through the report windows.
TEST_P(Commands, TheAlarmPopUpDeletesTheDevicesHistoryAndOpensItsProperties) {
  Dialogs d;
  PropertyWindows windows;
  const auto rowOf = [&](const QString& device) -> QTreeWidgetItem* {
    for (int i = 0; i < w->lvAlarm->topLevelItemCount(); ++i)
      if (SplitAlarmTag(w->lvAlarm->topLevelItem(i)->data(0, kListItemKeyRole).toString()).TrsIndex == device)
        return w->lvAlarm->topLevelItem(i);
    return nullptr;
  };
  const auto rows = [&](const char* table, const QString& device) {
    return one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TrsIndex = ?").arg(QLatin1String(table)), {device}).toInt();
  };
  const QString rx1 = "127.0.0.13", t3 = "0X00A0C9100023";
  for (const char* item : {"mnuLogPrint", "mnuLogHistoryCrt", "mnuLogHistory", "mnuLogDelete", "mnuLogProperty"})
    ASSERT_NE(w->Item(QLatin1String(item)), nullptr) << item;
  // Nothing selected: nothing asked, nothing opened.
  w->lvAlarm->clearSelection();
  for (const char* item : {"mnuLogDelete", "mnuLogProperty", "mnuLogHistory", "mnuLogHistoryCrt"})
    w->Item(QLatin1String(item))->trigger();
  EXPECT_TRUE(d.Boxes.isEmpty());
  EXPECT_TRUE(windows.Calls.isEmpty());

  ASSERT_NE(rowOf(rx1), nullptr);
  w->lvAlarm->setCurrentItem(rowOf(rx1));
  w->Item("mnuLogProperty")->trigger();
  EXPECT_EQ(windows.Calls, QStringList{"property " + rx1});
  // The print and the histories wait for the report windows, and say so.
  w->Item("mnuLogPrint")->trigger();
  EXPECT_EQ(w->PanelText("Message"), T(80) + "LvRpt");
  w->Item("mnuLogHistory")->trigger();
  EXPECT_EQ(w->PanelText("Message"), T(80) + "frmReport");
  {
    Reports r;
    w->Item("mnuLogPrint")->trigger();
    w->Item("mnuLogHistory")->trigger();
    w->Item("mnuLogHistoryCrt")->trigger();
    EXPECT_EQ(r.Calls, (QStringList{"lvAlarm|lvAlarm|" + T(39), "log " + rx1,
                                    "log " + rx1 + " 1.3.6.1.4.1.17409.1.3.1.13 "}));
  }
  d.Answer = MsgBoxStyle::kCancel;
  w->Item("mnuLogDelete")->trigger();
  ASSERT_EQ(d.Boxes, QStringList{T(36)});
  EXPECT_EQ(rows("LogTrap", rx1), 1);
  EXPECT_NE(rowOf(rx1), nullptr);
  d.Answer = MsgBoxStyle::kOk;
  w->Item("mnuLogDelete")->trigger();
  EXPECT_EQ(rows("LogTrap", rx1), 0);
  EXPECT_EQ(rows("CrtAlarm", rx1), 0);
  EXPECT_EQ(rowOf(rx1), nullptr);
  EXPECT_EQ(rows("LogTrap", t3), 1);
  EXPECT_NE(rowOf(t3), nullptr);

  // An alarm whose device has left the model says so.
  w->lvAlarm->setCurrentItem(rowOf(t3));
  gTrsInfos().Remove(t3);
  w->Item("mnuLogProperty")->trigger();
  EXPECT_EQ(d.Boxes.last(), T(40));
  EXPECT_EQ(windows.Calls.size(), 1);
}

TEST_P(Commands, MapPopUpScalesHawkEyeAndLines) {
  for (const char* item : {"mnuMapScale", "mnuMapScaleFix", "mnuMapScale20", "mnuMapScale1000", "mnuMapZoomUp",
                           "mnuMapZoomDown", "mnuMapRefresh", "mnuMapShowHawk", "mnuMapShowLine", "mnuMapLoadMap"})
    EXPECT_TRUE(w->Item(item)) << item;
  QAction* hawk = w->Item("mnuMapShowHawk");
  EXPECT_TRUE(hawk->isChecked());
  hawk->trigger();
  EXPECT_FALSE(w->picMap->picHawk->isVisibleTo(w->picMap));
  hawk->trigger();
  EXPECT_TRUE(w->picMap->picHawk->isVisibleTo(w->picMap));
  QAction* line = w->Item("mnuMapShowLine");
  const bool before = w->Item("mnuVShowLine")->isChecked();
  EXPECT_EQ(line->isChecked(), before);
  line->trigger();
  EXPECT_EQ(w->Item("mnuVShowLine")->isChecked(), !before);
  EXPECT_EQ(line->isChecked(), !before);
}

TEST_P(Commands, LanguageSwitchTranslatesEveryOpenWindowAndIsStored) {
  frmLocalSet other;
  other.show();
  w->DeviceList().SearchTransponders(QString(), QString(), nullptr, true, false, false, 0, false);
  const int rows = w->DeviceList().RowCount();
  // The devices' types as each list shows them.
  const auto types = [&] {
    QSet<QString> out;
    for (int i = 0; i < w->lvTrs->topLevelItemCount(); ++i) out << w->lvTrs->topLevelItem(i)->text(2);
    for (QTreeWidget* list : {w->lvAlarm, w->lvLogAlarm}) {
      const int c = cAlarmLists::Column(list, "TypeName");
      for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(c);
    }
    return out;
  };
  ASSERT_GT(w->lvAlarm->topLevelItemCount(), 0);
  EXPECT_EQ(types(), (QSet<QString>{"Transponder"}));
  w->Item("mnuToolsLanguageChineseSimple")->trigger();
  EXPECT_EQ(types(), (QSet<QString>{"应答器"}));
  // The count line under the list is made again in the new language.
  EXPECT_EQ(w->lblLV->text(), QString::fromUtf8("查询结果，设备数：") + QString::number(rows));
  EXPECT_EQ(gLanguage, 1);
  EXPECT_TRUE(w->Item("mnuToolsLanguageChineseSimple")->isChecked());
  EXPECT_FALSE(w->Item("mnuToolsLanguageEnglish")->isChecked());
  EXPECT_EQ(w->tabRight->tabText(0), "设备列表");
  EXPECT_EQ(other.cmdOK->text(), "确定");
  EXPECT_EQ(IniStore::GetProfileString(gIniFile().FileName, "FormFace", "Language", 10), "1");
  w->Item("mnuToolsLanguageEnglish")->trigger();
  EXPECT_EQ(types(), (QSet<QString>{"Transponder"}));
  EXPECT_EQ(w->lblLV->text(), "Search result, devices: " + QString::number(rows));
  EXPECT_EQ(w->tabRight->tabText(0), "Devices");
  EXPECT_EQ(other.cmdOK->text(), "OK");
  EXPECT_EQ(IniStore::GetProfileString(gIniFile().FileName, "FormFace", "Language", 10), "2");
}

VELTRIM_INSTANTIATE_ENGINES(Commands);

}  // namespace
