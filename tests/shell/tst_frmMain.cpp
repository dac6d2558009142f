// The main window's frame: the last step of the start-up, the view options, the
// close request and the daily restart.
#include "EngineFixture.h"
#include "DemoNetwork.h"
#include "DirectoryBehaviour.h"
#include "IniStore.h"
#include "MaintenanceSwitch.h"
#include "QVCommonInfo.h"
#include "StationMarker.h"
#include "cDeviceIcons.h"
#include "ModalAnswerer.h"
#include "FakeSession.h"
#include "ListColumnFit.h"
#include "StationFolder.h"
#include "StationRights.h"
#include "WindowChecks.h"
#include "TestSupport.h"
#include "UiUnits.h"
#include "WindowPlace.h"
#include "cCrtInfo.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cMapGeometry.h"
#include "cTrsInfos.h"
#include "cIniFile.h"
#include "frmMain.h"
#include "ModFunctionUi.h"
#include "cMapView.h"
#include "modlanguage.h"
#include "modErr.h"
#include "modLoadModel.h"
#include "QVADO2.h"
#include "cTrsTypeS.h"

#include "RegistrationWalk.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QStyle>
#include <QPainter>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using shelltest::FakeSession;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* f : {"Language.db", "SysInfo.db"})
      QFile::copy(testsupport::BuiltStation() + "/" + f, dir.filePath(f));
    StationFolder::SetAppPath(dir.path());
    gIniFile().FileName = dir.filePath("AppSet.INI");
    Language(2);
  }
  static void Language(int n) {
    gLanguage = n;
    LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
    LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  }
  QString Ini(const QString& section, const QString& key) {
    return IniStore::GetProfileString(dir.filePath("AppSet.INI"), section, key, 1440);
  }
  // The keys of a section in the order the file holds them.
  QStringList KeysOf(const QString& section) {
    QFile f(dir.filePath("AppSet.INI"));
    f.open(QIODevice::ReadOnly);
    QStringList keys;
    bool in = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
      const QString t = line.trimmed();
      if (t.startsWith('[')) in = t == '[' + section + ']';
      else if (in && t.contains('=')) keys << t.section('=', 0, 0);
    }
    return keys;
  }

  std::unique_ptr<frmMain> NewWindow(frmMain::Services s = {}) {
    auto w = std::make_unique<frmMain>(&session);
    if (!s.ExitProgram) s.ExitProgram = [this] { ++exits; };
    if (!s.PackDatabase) s.PackDatabase = [this] { ++packs; };
    s.HideSplash = [this] { ++splashHidden; };
    s.LoadServiceWindows = [this] { ++serviceLoads; };
    w->SetServices(s);
    return w;
  }
  // A new window with its face loaded, shown at 1000 x 680.
  std::unique_ptr<frmMain> ShownWindow() {
    auto w = NewWindow();
    w->LoadFace();
    w->resize(1000, 680);
    w->show();
    return w;
  }

  QTemporaryDir dir;
  FakeSession session{QSet<int>{}};
  int exits = 0, packs = 0, splashHidden = 0, serviceLoads = 0;
};

TEST_F(MainWindowTest, FirstRunTicksLockAndLinesAndWritesTheirDefaults) {
  auto w = NewWindow();
  w->LoadFace();
  EXPECT_TRUE(w->Item("mnuVLockCoord")->isChecked());
  EXPECT_TRUE(w->Item("mnuVShowLine")->isChecked());
  EXPECT_EQ(Ini("FormFace", "LockCoord"), "True");
  EXPECT_EQ(Ini("FormFace", "ShowLine"), "True");
  EXPECT_EQ(splashHidden, 1);
  EXPECT_EQ(serviceLoads, 1);
  EXPECT_FALSE(w->tmrReboot.isActive());  // no ReBoot in the station folder
  // Pop-up menus and the view menu are not on the menu bar.
  for (const char* m : {"mnuView", "mnuMap", "mnuTrs", "mnuLog", "mnuDir", "mnuHe"})
    EXPECT_FALSE(w->Item(m)->isVisible()) << m;
  for (const char* m : {"mnuWorker", "mnuTools", "mnuConfig", "mnuHelp"}) EXPECT_TRUE(w->Item(m)->isVisible()) << m;
  EXPECT_EQ(w->PanelText("Worker"), "Ana Li[ana]");
  EXPECT_EQ(w->PanelText("Date"), QDate::currentDate().toString("yyyy-MM-dd"));
  EXPECT_FALSE(gCrtInfo().IsDebug);
}

TEST_F(MainWindowTest, OnlyTheExactTextTrueTurnsAnOptionOn) {
  for (const char* value : {"False", "true", "1"}) {
    IniStore::WriteProfileString(dir.filePath("AppSet.INI"), "FormFace", "ShowLine", value);
    auto w = NewWindow();
    w->LoadFace();
    EXPECT_FALSE(w->Item("mnuVShowLine")->isChecked()) << value;
    w->close();
    EXPECT_EQ(Ini("FormFace", "ShowLine"), "False") << value;
  }
}

TEST_F(MainWindowTest, GuardedMenusStayOfferedAndALoginAgainAppliesTheRights) {
  IniStore::WriteProfileString(dir.filePath("AppSet.INI"), "SysOption", "CfgAlmPrpMdf", "1");
  const auto offered = [](frmMain& w) {
    // A command refused for a right says so when clicked, so none is greyed.
    for (const char* item : {"mnuCfgOption", "mnuDirProperty", "mnuDirAdd", "mnuHeDel"})
      EXPECT_TRUE(w.Item(item)->isEnabled()) << item;
  };
  // The calibration, shown by its switch, is offered without its right too and says
  // what it needs when chosen.
  const auto calibrationRefused = [](frmMain& w, const QString& refusal) {
    EXPECT_TRUE(w.Item("mnuCfgAlmPrpMdf")->isVisible());
    EXPECT_TRUE(w.Item("mnuCfgAlmPrpMdf")->isEnabled());
    w.SetPanelText("Message", "");
    w.Item("mnuCfgAlmPrpMdf")->trigger();
    EXPECT_EQ(w.PanelText("Message"), refusal);
  };
  const QString unlock = "Needs \"System UnLock\" (advanced settings).";
  session.Rights = {2, 11};
  auto w = NewWindow();
  w->LoadFace();
  offered(*w);
  calibrationRefused(*w, unlock);
  gCrtInfo().SystemUnLoacked = true;
  calibrationRefused(*w, "Needs right: Set alarm thresholds");
  gCrtInfo().SystemUnLoacked = false;
  // A cancelled login leaves the rights as they were.
  session.Rights = {18};
  session.LoginAnswer = false;
  w->Item("mnuWorkLogin")->trigger();
  EXPECT_TRUE(w->Item("mnuCfgAlmPrpMdf")->isVisible());
  session.LoginAnswer = true;
  w->Item("mnuWorkLogin")->trigger();
  EXPECT_EQ(session.logins, 2);
  EXPECT_TRUE(w->Item("mnuCfgAlmPrpMdf")->isVisible());
  offered(*w);
  // Operator management applies the rights again, whatever it did.
  session.Rights = {2};
  w->Item("mnuWorkManag")->trigger();
  offered(*w);
  calibrationRefused(*w, unlock);
  // Its switch off, it is not shown.
  IniStore::WriteProfileString(dir.filePath("AppSet.INI"), "SysOption", "CfgAlmPrpMdf", "0");
  w->Item("mnuWorkManag")->trigger();
  EXPECT_FALSE(w->Item("mnuCfgAlmPrpMdf")->isVisible());
}

TEST_F(MainWindowTest, TheMapPopUpsSwitchesFollowTheViewMenu) {
  auto w = NewWindow();
  w->LoadFace();
  for (const auto& [twin, item] : {std::pair{"mnuMapLockCoord", "mnuVLockCoord"}, std::pair{"mnuMapShowMap", "mnuVShowMap"}}) {
    SCOPED_TRACE(twin);
    const bool before = w->Item(item)->isChecked();
    EXPECT_EQ(w->Item(twin)->isChecked(), before);
    w->Item(twin)->trigger();
    EXPECT_EQ(w->Item(item)->isChecked(), !before);
    EXPECT_EQ(w->Item(twin)->isChecked(), !before);
    w->Item(item)->trigger();
    EXPECT_EQ(w->Item(twin)->isChecked(), before);
  }
}

TEST_F(MainWindowTest, ClosingSavesTheViewOptionsInOrderThenExits) {
  auto w = NewWindow();
  w->LoadFace();
  w->Item("mnuVAlarm")->setChecked(false);
  w->Item("mnuVLockCoord")->setChecked(false);
  w->close();
  EXPECT_EQ(KeysOf("FormFace"), (QStringList{"LockCoord", "ShowLine", "LeftList", "BottomList", "Left", "Top",
                                            "Width", "Height", "Maximized"}));
  EXPECT_EQ(Ini("FormFace", "LeftList"), "True");
  EXPECT_EQ(Ini("FormFace", "BottomList"), "False");
  EXPECT_EQ(Ini("FormFace", "LockCoord"), "False");
  EXPECT_EQ(Ini("FormFace", "ShowLine"), "True");
  EXPECT_EQ(w->gExitLoginName, "ana");
  EXPECT_FALSE(w->gRebootFlag);
  EXPECT_EQ(packs, 0);  // compaction only when ticked
  EXPECT_EQ(exits, 1);
}

TEST_F(MainWindowTest, TheWindowComesBackWhereItWasClosedOnAScreenThereIsNow) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  {
    auto w = ShownWindow();
    w->setGeometry(screen.left() + 40, screen.top() + 30, 700, 500);
    QTest::qWait(20);
    w->close();
  }
  EXPECT_EQ(Ini("FormFace", "Width"), "700");
  EXPECT_EQ(Ini("FormFace", "Maximized"), "False");
  {
    auto w = NewWindow();
    w->LoadFace();
    EXPECT_EQ(w->geometry(), QRect(screen.left() + 40, screen.top() + 30, 700, 500));
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
    w->close();
  }
  // A place left on a screen no longer there comes back on this one, maximised as it was.
  IniStore::WriteProfileString(dir.filePath("AppSet.INI"), "FormFace", "Left", QString::number(screen.right() + 5000));
  IniStore::WriteProfileString(dir.filePath("AppSet.INI"), "FormFace", "Maximized", "True");
  auto w = NewWindow();
  w->LoadFace();
  EXPECT_TRUE(screen.contains(w->geometry())) << w->geometry().x();
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
}

TEST(WindowPlaceOnScreen, MovedAndShrunkOntoTheScreenShowingMostOfIt) {
  const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  const struct {
    QRect place, expected;
  } cases[] = {
      {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},       // where it was
      {QRect(2000, 50, 800, 600), QRect(2000, 50, 800, 600)},       // on the second screen
      {QRect(1800, 100, 800, 600), QRect(1920, 100, 800, 600)},     // mostly on the second
      {QRect(5000, 3000, 800, 600), QRect(1120, 480, 800, 600)},    // on none: the first
      {QRect(-900, -700, 800, 600), QRect(0, 0, 800, 600)},
      {QRect(2000, 0, 1600, 1200), QRect(1920, 0, 1280, 1024)},    // larger than its screen
  };
  for (const auto& c : cases) EXPECT_EQ(WindowPlace::OnScreen(c.place, two), c.expected) << c.place.x();
  EXPECT_EQ(WindowPlace::OnScreen(QRect(5, 5, 10, 10), {}), QRect(5, 5, 10, 10));
}

TEST_F(MainWindowTest, CompactOnExitWhenTicked) {
  auto w = NewWindow();
  w->LoadFace();
  w->Item("mnuCompressDB")->setChecked(true);
  w->Item("mnuExit")->trigger();
  EXPECT_EQ(packs, 1);
  EXPECT_EQ(exits, 1);
}

TEST_F(MainWindowTest, TheTextsButtonOpensTheEditorAndTheComboOffersWhatItStored) {
  gIniFile().SetString("SysOption", "AlarmHandelMessageCount", "1");
  gIniFile().SetString("AlarmHandelMessage", "Message1", "old");
  frmMain::Services s;
  int opened = 0;
  s.ShowAlarmHandelMessage = [&] {
    ++opened;
    gIniFile().SetString("SysOption", "AlarmHandelMessageCount", "3");
    gIniFile().SetString("AlarmHandelMessage", "Message1", "Fibre cut");
    gIniFile().SetString("AlarmHandelMessage", "Message2", "");
    gIniFile().SetString("AlarmHandelMessage", "Message3", "Crew sent");
  };
  auto w = NewWindow(s);
  w->LoadFace();
  ASSERT_EQ(w->cboAlarmHandel->count(), 1);
  w->cboAlarmHandel->setEditText("typed");
  QTest::mouseClick(w->cmdAlarmHandelSetting, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(w->cboAlarmHandel->count(), 2);
  EXPECT_EQ(w->cboAlarmHandel->itemText(0), "Fibre cut");
  EXPECT_EQ(w->cboAlarmHandel->itemText(1), "Crew sent");
  EXPECT_EQ(w->cboAlarmHandel->currentText(), "");
}

TEST_F(MainWindowTest, DailyRestartComparesDates) {
  struct Case {
    const char* name;
    QDateTime start;
    std::vector<QDateTime> ticks;
    int restartAt;  // index of the tick that restarts, -1 none
  };
  const QDate d(2026, 3, 14);
  const auto at = [](QDate day, int h, int m, int s) { return QDateTime(day, QTime(h, m, s)); };
  const Case cases[] = {
      {"started 23:59:30, restarts at the first tick after midnight", at(d, 23, 59, 30),
       {at(d.addDays(1), 0, 0, 30), at(d.addDays(1), 0, 1, 30)}, 0},
      {"started 00:00:30, no restart that day", at(d, 0, 0, 30),
       {at(d, 0, 1, 30), at(d, 12, 0, 0), at(d, 23, 59, 59)}, -1},
      {"a late tick after midnight still restarts, once", at(d, 22, 0, 0),
       {at(d, 23, 59, 0), at(d.addDays(1), 0, 7, 12)}, 1},
      {"a clock turned back a day does not restart", at(d, 10, 0, 0),
       {at(d.addDays(-1), 10, 1, 0), at(d.addDays(-1), 10, 2, 0)}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDateTime now = c.start;
    frmMain::Services s;
    s.Now = [&now] { return now; };
    s.RebootAvailable = true;
    exits = 0;
    packs = 0;
    auto w = NewWindow(s);
    w->LoadFace();
    EXPECT_TRUE(w->tmrReboot.isActive());
    EXPECT_EQ(w->tmrReboot.interval(), 60000);
    int restarted = -1;
    for (size_t i = 0; i < c.ticks.size(); ++i) {
      now = c.ticks[i];
      if (!w->tmrReboot.isActive()) break;
      w->tmrReboot_Timer();
      if (w->gRebootFlag && restarted < 0) restarted = static_cast<int>(i);
    }
    EXPECT_EQ(restarted, c.restartAt);
    EXPECT_EQ(exits, c.restartAt >= 0 ? 1 : 0);
    if (c.restartAt >= 0) {
      EXPECT_TRUE(w->Item("mnuCompressDB")->isChecked());
      EXPECT_EQ(packs, 1);  // a restart always compacts
      EXPECT_FALSE(w->tmrReboot.isActive());
    }
  }
}

TEST_F(MainWindowTest, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    Language(language);
    auto w = ShownWindow();
    QTest::qWait(50);
    w->grab().save(QStringLiteral("frmMain_%1.png").arg(language == 1 ? "zh" : "en"));
    const auto* tabs = w->findChild<QTabWidget*>("tabRight");
    EXPECT_EQ(tabs->tabText(0), language == 1 ? "设备列表" : "Devices");
    EXPECT_EQ(w->Item("mnuConfig")->text(), language == 1 ? "设置(&S)" : "&Settings");
    // Every action and menu title came from the language table.
    for (QAction* a : w->findChildren<QAction*>()) {
      if (a->objectName().isEmpty() || a->isSeparator()) continue;
      EXPECT_NE(FindControlLanguage("frmMain", a), nullptr) << a->objectName().toStdString();
    }
    for (QAction* a : w->Toolbar1->actions()) EXPECT_FALSE(a->text().isEmpty());
    QTest::qWait(150);  // the status countdown puts the default text in
    EXPECT_EQ(w->PanelText("Message"), language == 1 ? "就绪" : "Ready");
    w->hide();
  }
}

TEST_F(MainWindowTest, TreeAndListFromTheModel) {
  gDirInfos().Clear();
  gTrsInfos().Clear();
  auto addDir = [](qint32 id, qint32 parent, const QString& name, qint32 type) {
    auto d = gDirInfos().Add(id);
    d->ParentID = parent;
    d->DirName = name;
    d->DirType = type;
  };
  addDir(1, 0, QStringLiteral("Network"), cDirInfo::kRoot);
  addDir(2, 1, QStringLiteral("North"), cDirInfo::kArea);
  for (int i = 1; i <= 12; ++i) {
    const QString key = QStringLiteral("10.0.0.%1").arg(i);
    addDir(10 + i, i % 3 ? 1 : 2, key, cDirInfo::kDevice);
    auto t = gTrsInfos().Add(key);
    t->DirID = 10 + i;
    t->SysName = QStringLiteral("Node%1").arg(i);
    t->MacAddress = QStringLiteral("00112233%1").arg(i, 4, 10, QLatin1Char('0'));
    t->SerialNo = QStringLiteral("SN%1").arg(i);
    t->isOnline = i % 4 != 0;
  }
  for (int language : {1, 2}) {
    Language(language);
    auto w = ShownWindow();
    QTest::qWait(50);
    ASSERT_EQ(w->tvTrs->topLevelItemCount(), 1);
    EXPECT_EQ(w->tvTrs->topLevelItem(0)->text(0), QStringLiteral("Network"));
    EXPECT_EQ(w->tvTrs->topLevelItem(0)->childCount(), 9);  // North and eight devices
    // The root is selected at start: its eight devices are listed with six columns.
    EXPECT_EQ(w->lvTrs->topLevelItemCount(), 8);
    EXPECT_EQ(w->lvTrs->columnCount(), 6);
    EXPECT_EQ(w->lvTrs->header()->sectionSize(0), UiUnits::TwipsToPixels(1700));
    EXPECT_EQ(w->lvTrs->headerItem()->text(1), language == 1 ? "MAC地址" : "MAC Address");
    // No caption is cut: each column is at least as wide as its caption.
    for (int c = 0; c < 6; ++c)
      EXPECT_GE(w->lvTrs->header()->sectionSize(c),
                w->lvTrs->header()->fontMetrics().horizontalAdvance(w->lvTrs->headerItem()->text(c)) + 8)
          << "column " << c;
    EXPECT_TRUE(w->lblLV->text().endsWith(QStringLiteral("8")));
    EXPECT_FALSE(w->tvTrs->topLevelItem(0)->icon(0).isNull());
    const char* lang = language == 1 ? "zh" : "en";
    for (int tab = 0; tab < w->tabRight->count(); ++tab) {
      if (!w->tabRight->isTabVisible(tab)) continue;
      w->tabRight->setCurrentIndex(tab);
      QTest::qWait(20);
      windowchecks::SavePicture(w.get(), QStringLiteral("frmMain_tab%1_%2").arg(tab).arg(QLatin1String(lang)));
    }
    w->tabRight->setCurrentIndex(0);
    // A click on the area lists its four devices.
    w->SelectTreeNode(w->Tree().GetNodeByDirId(2));
    EXPECT_EQ(w->lvTrs->topLevelItemCount(), 4);
    w->hide();
  }
  gDirInfos().Clear();
  gTrsInfos().Clear();
}

TEST_F(MainWindowTest, MapTabInBothLanguages) {
  gDirInfos().Clear();
  gTrsInfos().Clear();
  QDir(dir.path()).mkpath("GISMap");
  QImage picture(800, 600, QImage::Format_RGB32);
  picture.fill(QColor(236, 242, 226));
  {
    QPainter p(&picture);
    p.setPen(QPen(QColor(190, 190, 200), 8));
    for (int x = 60; x < 800; x += 180) p.drawLine(x, 0, x + 60, 600);
    for (int y = 50; y < 600; y += 140) p.drawLine(0, y, 800, y + 30);
  }
  ASSERT_TRUE(picture.save(dir.filePath("GISMap/city.jpg")));
  const auto addDir = [](qint32 id, qint32 parent, qint32 type, float x, float y) {
    auto d = gDirInfos().Add(id);
    d->ParentID = parent;
    d->DirName = QStringLiteral("Hub %1").arg(id);
    d->DirType = type;
    d->CoordX = x;
    d->CoordY = y;
    return d;
  };
  addDir(1, 0, cDirInfo::kRoot, 1500, 1500)->Map = QStringLiteral("city.jpg");
  addDir(2, 1, cDirInfo::kArea, 4500, 1500);
  addDir(3, 2, cDirInfo::kSubHeadEnd, 4500, 4500);
  addDir(4, 2, cDirInfo::kSubHeadEnd, 7500, 4500);
  for (int language : {1, 2}) {
    Language(language);
    gCrtInfo().RootDirInMap = nullptr;
    auto w = ShownWindow();
    w->tabRight->setCurrentIndex(1);
    QTest::qWait(600);  // the map's first repaint comes after 21 ticks of 20 ms
    w->grab().save(QStringLiteral("frmMain_map_%1.png").arg(language == 1 ? "zh" : "en"));
    EXPECT_EQ(w->tabRight->tabText(1), language == 1 ? "地图" : "Map");
    ASSERT_TRUE(gCrtInfo().RootDirInMap);
    EXPECT_EQ(gCrtInfo().RootDirInMap->DirID, 1);
    EXPECT_EQ(w->picMap->IconCount(), 4);
    EXPECT_TRUE(w->picMap->PictureShown());
    // Node 3 sits at its stored place, 300 by 300 pixels into the map.
    const QPoint at = w->picMap->mapTo(w.get(), QPoint(300, 300));
    EXPECT_EQ(w->grab().toImage().pixelColor(at.x() - 7, at.y() - 7), StateColor(4));
    w->hide();
  }
  gCrtInfo().RootDirInMap = nullptr;
  gDirInfos().Clear();
}

// The map of the demo station as the run command lays it out (the layout tool on the
// demo network), in both languages: the root's map and the head-end's own map, each
// node at its own place with its name under it, the alarmed receiver in its colour.
TEST_F(MainWindowTest, TheDemoStationsMapsInBothLanguages) {
  QFile ini(dir.filePath("AppSet.INI"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(QStringLiteral("[DBSource]\nPath=%1\n").arg(dir.path()).toUtf8());
  ini.close();
  QProcess seed;
  seed.start(HFCSIM_STATION, {dir.path(), DEMO_NETWORK});
  ASSERT_TRUE(seed.waitForFinished(60000));
  ASSERT_EQ(seed.exitCode(), 0) << seed.readAllStandardError().toStdString();
  modeltest::ResetModel();
  modeltest::RecordingTransports transports;
  DbSource source;
  source.FilePath = dir.filePath("Veltrim.db");
  gADO().Connection().Open(source);
  for (const auto& [id, icon] : {std::pair{1, "Trs"}, std::pair{10, "HE"}, std::pair{29, "Cmts"}}) {
    auto type = gTrsTypeS().Add(static_cast<qint16>(id));
    type->Icon = QLatin1String(icon);
    type->TypeNameCn = type->TypeNameEn = QLatin1String(icon);
  }
  LoadHeInfos();
  LoadTrsInfos();
  LoadDirInfos();
  // As after the registrations: every device on line, the receiver rx1 in a major
  // alarm, t3 behind the head-end off line.
  for (const auto& trs : gTrsInfos()) {
    trs->DownFlag = cTrsInfo::kRegistered;
    trs->SetUseState(1);
  }
  gTrsInfos().Item("127.0.0.13")->SetUseState(3);
  gTrsInfos().Item("0X00A0C9100023")->SetUseState(0);
  gDeviceIcons().LoadDeviceIcons();
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    Language(language);
    auto w = ShownWindow();
    w->resize(1400, 680);  // the whole root map in view
    w->tabRight->setCurrentIndex(1);
    const auto showMap = [&](qint32 dirId, int icons, const QString& name) {
      w->SelectTreeNode(w->Tree().GetNodeByDirId(dirId));
      QTest::qWait(600);  // the picture follows 21 ticks after the icons
      ASSERT_EQ(w->picMap->IconCount(), icons);
      // No two icons (with their names) overlap; every name is written.
      const QList<qint32> ids = w->picMap->IconIds();
      for (qint32 a : ids) {
        const cMapIcon* icon = w->picMap->Icon(a);
        EXPECT_FALSE(icon->Label.isEmpty()) << a;
        EXPECT_TRUE(QRect(w->picMap->rect()).contains(w->picMap->LabelRect(*icon))) << a;
        for (qint32 b : ids)
          if (a < b) {
            const QRectF ra = cMapGeometry::TwipsToPixels(icon->Rect), rb = cMapGeometry::TwipsToPixels(w->picMap->Icon(b)->Rect);
            EXPECT_FALSE(ra.intersects(rb)) << a << " " << b;
            EXPECT_FALSE(w->picMap->LabelRect(*icon).intersects(w->picMap->LabelRect(*w->picMap->Icon(b)))) << a << " " << b;
          }
      }
      windowchecks::SavePicture(w.get(), QStringLiteral("frmMain_demo_station_%1_%2").arg(name).arg(language == 1 ? "zh" : "en"));
    };
    // The root's map: the root, its two areas, their six devices (the RF channel device
    // and the RF tester in the second) and the CMTS; the head-end has a map of its own,
    // with its three transponders.
    showMap(1, 10, QStringLiteral("map"));
    EXPECT_EQ(w->picMap->Icon(gTrsInfos().Item("127.0.0.13")->DirID)->Label, "Receiver West 1");
    showMap(gTrsInfos().Item("127.0.0.20")->DirID, 4, QStringLiteral("headend"));
    w->hide();
  }
  EXPECT_FALSE(QFile::exists(ErrFilePath()) && QFile(ErrFilePath()).size() > 0);
  gADO().Connection().Close();
  modeltest::ResetModel();
  gCrtInfo().RootDirInMap = nullptr;
}

// The window on the demo network's database, as the start-up leaves it.
class MainWindowAtWork : public shelltest::DemoStation {
 protected:
  std::unique_ptr<frmMain> NewWindow() {
    auto w = std::make_unique<frmMain>(&session);
    frmMain::Services s;
    s.ExitProgram = [] {};
    w->SetServices(s);
    w->LoadFace();
    w->resize(1000, 680);
    return w;
  }
  QTreeWidgetItem* Node(frmMain& w, qint32 dirId) { return w.Tree().GetNodeByDirId(dirId); }
  // An alarm of the demo network's receiver with a text longer than the window is wide.
  static AlarmListRow LongAlarm(int language) {
    AlarmListRow row;
    row.LogId = 900;
    row.TrsIndex = QStringLiteral("127.0.0.13");
    row.OID = QStringLiteral("1.3.6.1.4.1.17409.1.10.5.1.2");
    row.Index = QStringLiteral("1");
    row.AlarmState = 2;
    row.OccTime = QStringLiteral("2026-12-27 10:20:00");
    row.Message = language == 1
                      ? QStringLiteral("光接收机输入光功率 -9.5 dBm 低于严重报警下限 -7.0 dBm；前端光纤已切换到备用光路，请检查分光器与熔接点")
                      : QStringLiteral("Optical input power -9.5 dBm is below its LOLO threshold of -7.0 dBm; the feed "
                                       "from the head-end was switched to the backup fibre, check the splitter and splices");
    return row;
  }
  // In each language, a window with the long alarm in both alarm lists; each list is
  // shown in turn and handed to the check with its tab, its text column's key and the
  // alarm. The language goes back to English after.
  void WithALongAlarmInEachList(
      const std::function<void(frmMain& w, int language, int tab, QTreeWidget* list, const char* key,
                               const AlarmListRow& row)>& check) {
    gDeviceIcons().LoadDeviceIcons();
    for (int language : {1, 2}) {
      SCOPED_TRACE(language);
      gLanguage = language;
      auto w = NewWindow();
      w->show();
      const AlarmListRow row = LongAlarm(language);
      w->AlarmLists().AddUnhandledAlarmItem(row);
      w->AlarmLists().AddAlarmLogItem(row);
      for (const auto& [tab, list, key] :
           {std::tuple{2, w->lvAlarm, "VarName"}, std::tuple{3, w->lvLogAlarm, "Message"}}) {
        SCOPED_TRACE(tab);
        w->tabRight->setCurrentIndex(tab);
        QTest::qWait(20);
        check(*w, language, tab, list, key, row);
      }
      w->hide();
    }
    gLanguage = 2;
  }
  FakeSession session{QSet<int>{}};
};

TEST_P(MainWindowAtWork, TreeListAndTabsOnTheDemoNetwork) {
  gDeviceIcons().LoadDeviceIcons();
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    auto w = NewWindow();
    w->show();
    QTest::qWait(50);
    ASSERT_EQ(w->tvTrs->topLevelItemCount(), 1);
    QTreeWidgetItem* root = w->tvTrs->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Network");
    EXPECT_EQ(root->childCount(), 3);  // East, West, the head-end
    EXPECT_EQ(Node(*w, 20)->childCount(), 3);
    EXPECT_EQ(Node(*w, 21)->text(0), "[00A0C9100021] North Rx 1");
    // The state colours of the nodes' pictures: normal, major alarm, off line.
    const auto corner = [&](qint32 dirId) {
      return QColor(Node(*w, dirId)->icon(0).pixmap(16, 16).toImage().pixel(0, 0));
    };
    EXPECT_EQ(corner(11), StateColor(0));
    EXPECT_EQ(corner(13), StateColor(2));
    EXPECT_EQ(corner(23), StateColor(3));
    // The head-end's node lists its three transponders, the head-end's serial with its version.
    w->SelectTreeNode(Node(*w, 20));
    ASSERT_EQ(w->lvTrs->topLevelItemCount(), 3);
    EXPECT_EQ(w->lvTrs->topLevelItem(2)->text(3), "×");
    w->SelectTreeNode(root);
    ASSERT_EQ(w->lvTrs->topLevelItemCount(), 1);
    EXPECT_EQ(w->lvTrs->topLevelItem(0)->text(5), "[V2.1]SN20");
    // The demo network's two open alarms fill the unhandled list and the alarm log.
    EXPECT_EQ(w->lvAlarm->topLevelItemCount(), 2);
    EXPECT_EQ(w->lvLogAlarm->topLevelItemCount(), 2);
    // The panes sit side by side inside the window, the list under the right-hand tabs.
    const QRect left = w->tabLeft->geometry(), right = w->tabRight->geometry();
    EXPECT_LE(left.right(), right.left());
    EXPECT_GT(w->tvTrs->width(), 100);
    EXPECT_GT(w->lvTrs->height(), 300);
    EXPECT_TRUE(w->rect().contains(w->tabRight->mapTo(w.get(), w->tabRight->rect().bottomRight())));
    const char* lang = language == 1 ? "zh" : "en";
    for (int tab = 0; tab < w->tabRight->count(); ++tab) {
      if (!w->tabRight->isTabVisible(tab)) continue;
      w->tabRight->setCurrentIndex(tab);
      QTest::qWait(20);
      EXPECT_FALSE(w->tabRight->tabText(tab).contains('&'));
      windowchecks::SavePicture(w.get(), QStringLiteral("frmMain_demo_tab%1_%2").arg(tab).arg(QLatin1String(lang)));
    }
    w->tabRight->setCurrentIndex(0);
    w->tabLeft->setCurrentIndex(1);
    QTest::qWait(20);
    EXPECT_EQ(w->cboUseState->count(), 6);  // the query frame filled as it shows
    windowchecks::ExpectNothingClipped(w->fraQuery);
    windowchecks::SavePicture(w.get(), QStringLiteral("frmMain_demo_query_%1").arg(QLatin1String(lang)));
    w->tabLeft->setCurrentIndex(0);
    w->hide();
  }
}

TEST_P(MainWindowAtWork, EngineEventsRedrawTheDevice) {
  gDeviceIcons().LoadDeviceIcons();
  auto w = NewWindow();
  std::vector<enginetest::SentRequest> sent;
  SnmpEngine engine(EngineOptions{}, [&] { return std::make_unique<enginetest::RecordingTransport>(&sent); });
  engine.Load();
  w->SubscribeEngine(engine);
  w->SelectTreeNode(Node(*w, 2));  // East: node1 and node2
  ASSERT_EQ(w->lvTrs->topLevelItemCount(), 2);
  const auto node1 = gTrsInfos().Item("127.0.0.11");
  engine.UpdateLinkState(node1, false);
  EXPECT_EQ(w->DeviceList().Row("D11")->text(3), "×");
  EXPECT_EQ(QColor(Node(*w, 11)->icon(0).pixmap(16, 16).toImage().pixel(0, 0)), StateColor(3));
  // The walk's redraw reaches the window too.
  node1->SysName = QStringLiteral("Renamed");
  engine.Walk().Face(*node1);
  EXPECT_TRUE(Node(*w, 11)->text(0).endsWith("Renamed"));
  EXPECT_EQ(w->DeviceList().Row("D11")->text(4), "Renamed");
}

TEST_P(MainWindowAtWork, TheTrafficLampsAreCaptionedAndTakeTheEnginesColours) {
  struct Case {
    const char* lamp;
    qint16 kind;
    const char* zh;
    const char* en;
  };
  const Case cases[] = {{"shpSend", 4, "发送", "Send"},          {"shpReceive", 0, "应答", "Response"},
                        {"shpRetry", 6, "重试", "Retry"},        {"shpTimeOut", 3, "超时", "TimeOut"},
                        {"shpTrap", 7, "Trap", "Trap"},          {"shpErrReceive", 2, "编码错误", "Code Error"},
                        {"shpErrSNMP", 1, "SNMP异常", "SNMP Exception"}};
  std::vector<enginetest::SentRequest> sent;
  SnmpEngine engine(EngineOptions{}, [&] { return std::make_unique<enginetest::RecordingTransport>(&sent); });
  engine.Load();
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    auto w = NewWindow();
    w->SubscribeEngine(engine);
    w->show();
    QTest::qWait(20);
    // In the status bar's order, each with its caption in the window's language.
    const QList<QLabel*> lamps = w->Picture1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(lamps.size(), 7);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(lamps[i]->objectName(), cases[i].lamp);
      EXPECT_EQ(lamps[i]->text(), QString::fromUtf8(language == 1 ? cases[i].zh : cases[i].en));
    }
    windowchecks::ExpectNothingClipped(w->Picture1);
    EXPECT_TRUE(w->statusBar()->rect().contains(w->Picture1->geometry()));
    // A send lights its lamp full, with a dark caption; then it dims, the caption turns light.
    engine.Lamps().Light(4);
    engine.Lamps().tmrState_Timer();
    QLabel* send = lamps[0];
    EXPECT_TRUE(send->styleSheet().contains("background: rgb(0, 252, 0); color: black"));
    const QImage lit = send->grab().toImage();
    EXPECT_EQ(QColor(lit.pixel(lit.width() - 2, lit.height() / 2)), QColor(0, 252, 0));
    engine.Lamps().tmrState_Timer();
    engine.Lamps().tmrState_Timer();
    EXPECT_TRUE(send->styleSheet().contains("background: rgb(0, 126, 0); color: white"));
    EXPECT_TRUE(lamps[6]->styleSheet().contains("background: rgb(126, 126, 126); color: white"));
    windowchecks::SavePicture(w.get(), QStringLiteral("frmMain_lamps_%1").arg(language == 1 ? "zh" : "en"));
    w->hide();
  }
}

TEST_P(MainWindowAtWork, BeepTwiceRestoresTheSwitchAndThePicture) {
  gCommonInfo().SetCommInfo("chkWav", "1");
  auto w = NewWindow();
  QAction* beep = nullptr;
  for (QAction* a : w->Toolbar1->actions())
    if (a->property("Key").toString() == "Beep") beep = a;
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->property("Picture").toString(), "Beep");
  beep->trigger();
  EXPECT_EQ(gCommonInfo().CommInfo("chkWav"), "0");
  EXPECT_EQ(beep->property("Picture").toString(), "DeBeep");
  EXPECT_FALSE(gStationOptions().AlarmSound());  // read afresh
  beep->trigger();
  EXPECT_EQ(gCommonInfo().CommInfo("chkWav"), "1");
  EXPECT_EQ(beep->property("Picture").toString(), "Beep");
  // A value that is no number changes nothing.
  gCommonInfo().SetCommInfo("chkWav", "yes");
  w->ToggleAlarmSound();
  EXPECT_EQ(gCommonInfo().CommInfo("chkWav"), "yes");
  // The Map button has no command; the calculator without a program says so.
  w->Toolbar1_ButtonClick("Map");
  w->Toolbar1_ButtonClick("Calc");
  EXPECT_TRUE(w->PanelText("Message").contains("Calculator"));
  EXPECT_EQ(IniStore::GetProfileString(gIniFile().FileName, "SysOption", "Calculator", 1440), "");
}

TEST_P(MainWindowAtWork, MaintenanceModeByCtrlClickWithTheMarkerAndTheLog) {
  auto w = NewWindow();
  const auto px = [](int twips) { return UiUnits::TwipsToPixels(twips); };
  const QStringList items = {"mnuCfgOptionAdv", "mnuToolsShowDebug", "mnuHeTrsDownReReg"};
  const auto shown = [&] {
    int n = 0;
    for (const QString& i : items) n += w->Item(i)->isVisible();
    return n;
  };
  EXPECT_EQ(shown(), 0);
  w->STBar_MouseDown(Qt::ControlModifier | Qt::ShiftModifier, px(100));
  w->STBar_MouseDown(Qt::NoModifier, px(100));
  w->STBar_MouseDown(Qt::ControlModifier, px(600));
  EXPECT_FALSE(w->MaintenanceMode());
  w->STBar_MouseDown(Qt::ControlModifier, px(100));
  EXPECT_TRUE(w->MaintenanceMode());
  EXPECT_TRUE(gCrtInfo().IsDebug);
  EXPECT_EQ(shown(), 3);
  EXPECT_TRUE(w->IsPanelInset("Message"));
  w->STBar_MouseDown(Qt::ControlModifier, px(100));
  EXPECT_FALSE(w->MaintenanceMode());
  EXPECT_EQ(shown(), 0);
  // With a marker set, entering asks for it; a wrong one leaves the mode off.
  SetIni("SysOption", StationMarker::SystemUnLock().Reference,
         StationMarker::Enter(QString(), "Tide-42").NewReference);
  QString typed = "nope";
  w->AskUnlockMarker = [&] { return typed; };
  w->STBar_MouseDown(Qt::ControlModifier, px(100));
  EXPECT_FALSE(w->MaintenanceMode());
  typed = "Tide-42";
  w->STBar_MouseDown(Qt::ControlModifier, px(100));
  EXPECT_TRUE(w->MaintenanceMode());
  typed = "nope";  // leaving asks nothing
  w->STBar_MouseDown(Qt::ControlModifier, px(100));
  EXPECT_FALSE(w->MaintenanceMode());
  EXPECT_EQ(one("SELECT COUNT(*) FROM LogSystem WHERE LogUser = 'ana'").toInt(), 4);
  // A real Ctrl-click on the picture at the bar's left end, and a plain one.
  typed = "Tide-42";
  w->show();
  QTest::qWait(20);
  QWidget* bar = w->statusBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::ControlModifier, QPoint(px(100), bar->height() / 2));
  EXPECT_TRUE(w->MaintenanceMode());
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(px(100), bar->height() / 2));
  EXPECT_TRUE(w->MaintenanceMode());
  EXPECT_TRUE(w->Panel("InfoRed")->isVisible());
  EXPECT_FALSE(w->Panel("InfoGreen")->isVisible());
  w->hide();
}

TEST_P(MainWindowAtWork, DoubleClickOnTheStatusLocatesTheDevice) {
  auto w = NewWindow();
  const std::pair<const char*, qint32> cases[] = {
      {"127.0.0.13 time-out", 13}, {"0X00A0C9100022 off line", 22}, {"00A0C9100021 off line", 21},
      {"127.0.0.14:161 up again", 14}, {"short text", 14}, {"Polling is over", 14}};
  for (const auto& [text, selected] : cases) {
    w->SetPanelText("Message", QLatin1String(text));
    w->STBar_DblClick();
    EXPECT_EQ(KeyOf(w->tvTrs->currentItem()), NodeKey(selected)) << text;
  }
  // A real double click on the message.
  w->show();
  QTest::qWait(20);
  w->SetPanelText("Message", "127.0.0.12 time-out");
  QLabel* message = w->Panel("Message");
  QTest::mouseDClick(message, Qt::LeftButton, Qt::NoModifier, message->rect().center());
  EXPECT_EQ(w->tvTrs->currentItem(), Node(*w, 12));
  w->hide();
  // Up one level, from the menu and the toolbar, until the root.
  w->SelectTreeNode(Node(*w, 22));
  w->mnuMapUP_Click();
  EXPECT_EQ(w->tvTrs->currentItem(), Node(*w, 20));
  w->Toolbar1_ButtonClick("UP");
  w->Toolbar1_ButtonClick("UP");
  EXPECT_EQ(w->tvTrs->currentItem(), Node(*w, 1));
  EXPECT_EQ(w->lvTrs->topLevelItemCount(), 1);
}

TEST_P(MainWindowAtWork, AlarmTabConfirmsWithAReadyMadeTextAndLocatesTheDevice) {
  gIniFile().SetString("SysOption", "AlarmHandelMessageCount", "1");
  gIniFile().SetString("AlarmHandelMessage", "Message1", "it's ok");
  gDeviceIcons().LoadDeviceIcons();
  // Each language confirms one of the demo network's two alarms.
  for (const auto& [language, device, dirId] : {std::tuple{1, "127.0.0.13", 13}, std::tuple{2, "0X00A0C9100023", 23}}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    auto w = NewWindow();
    w->show();
    ASSERT_EQ(w->cboAlarmHandel->count(), 1);
    EXPECT_EQ(w->cboAlarmHandel->currentText(), "");
    // A double click on the log's row of the device's alarm selects the device in the
    // tree; the alarm log stays in front.
    w->tabRight->setCurrentIndex(3);
    QTreeWidgetItem* logged = nullptr;
    for (int i = 0; i < w->lvLogAlarm->topLevelItemCount(); ++i)
      if (w->lvLogAlarm->topLevelItem(i)->data(0, Qt::UserRole).toString().contains(QString(",%1,").arg(device)))
        logged = w->lvLogAlarm->topLevelItem(i);
    ASSERT_NE(logged, nullptr);
    w->lvLogAlarm->setCurrentItem(logged);
    w->AlarmLists().lvLogAlarm_DblClick();
    EXPECT_EQ(w->tvTrs->currentItem(), Node(*w, dirId));
    EXPECT_EQ(w->tabRight->currentIndex(), 3);

    // The unhandled tab: the alarm picked, the ready-made text chosen, Confirm pressed.
    w->tabRight->setCurrentIndex(2);
    QTest::qWait(20);
    const QString key = logged->data(0, Qt::UserRole).toString();
    QTreeWidgetItem* row = w->AlarmLists().UnhandledRow(key);
    ASSERT_NE(row, nullptr);
    w->lvAlarm->clearSelection();
    row->setSelected(true);
    w->cboAlarmHandel->setCurrentIndex(0);
    windowchecks::ExpectNothingClipped(w->fraAlarmHandel);
    windowchecks::SavePicture(w.get(), QStringLiteral("frmMain_confirm_before_%1").arg(language == 1 ? "zh" : "en"));
    QTest::mouseClick(w->cmdAlarmHandel, Qt::LeftButton);
    EXPECT_EQ(w->lvAlarm->topLevelItemCount(), language == 1 ? 1 : 0);
    EXPECT_EQ(w->AlarmLists().UnhandledRow(key), nullptr);
    const qint32 id = key.section(',', 0, 0).toInt();
    EXPECT_EQ(one("SELECT HndMessage FROM LogTrap WHERE LogId = ?", {id}).toString(), "it's ok");
    EXPECT_EQ(one("SELECT LoginName FROM LogTrap WHERE LogId = ?", {id}).toString(), "ana");
    EXPECT_EQ(logged->text(cAlarmLists::Column(w->lvLogAlarm, "LoginName")), "ana");
    // The current alarm and the device's state stay.
    EXPECT_EQ(one("SELECT COUNT(*) FROM CrtAlarm WHERE TrsIndex = ?", {QString(device)}).toInt(), 1);
    w->tabRight->setCurrentIndex(3);
    QTest::qWait(20);
    windowchecks::SavePicture(w.get(), QStringLiteral("frmMain_confirm_log_%1").arg(language == 1 ? "zh" : "en"));
    w->hide();
  }
  EXPECT_EQ(one("SELECT COUNT(*) FROM LogTrap WHERE IsHandel = 0", {}).toInt(), 0);
}

TEST_P(MainWindowAtWork, TheHandlingTextTakesWhatItsColumnHoldsAndRefusesTheRestNamingTheLimit) {
  // A ready-made text longer than the column can be chosen, but not stored.
  const QString tooLong = QString(2200, 'h');
  gIniFile().SetString("SysOption", "AlarmHandelMessageCount", "1");
  gIniFile().SetString("AlarmHandelMessage", "Message1", tooLong);
  enum class Entry { Typed, Pasted, Chosen };
  const struct {
    int language;
    QString text;
    Entry how;
    QString refusal;  // empty: stored
  } cases[] = {
      {2, tooLong, Entry::Chosen, "Handling text may hold at most 100 characters."},
      {1, tooLong, Entry::Pasted, "处理信息最多只能有 100 个字符！"},
      {2, QString(101, QChar(u'处')), Entry::Typed, "Handling text may hold at most 100 characters."},
      {2, QString(100, QChar(u'处')), Entry::Typed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 %2 %3").arg(c.language).arg(int(c.how)).arg(c.text.size()).toStdString());
    gLanguage = c.language;
    testsupport::MessageBoxRecorder shown;
    auto w = NewWindow();
    ASSERT_GT(w->lvAlarm->topLevelItemCount(), 0);
    QTreeWidgetItem* row = w->lvAlarm->topLevelItem(0);
    const qint32 id = row->data(0, Qt::UserRole).toString().section(',', 0, 0).toInt();
    row->setSelected(true);
    w->SetPanelText("Message", "");
    QLineEdit* line = w->cboAlarmHandel->lineEdit();
    if (c.how == Entry::Chosen) {
      w->cboAlarmHandel->setCurrentIndex(0);
    } else if (c.how == Entry::Pasted) {
      line->setText("checked");
      line->selectAll();
      line->insert(c.text);
      // Refused whole at the box, never cut; the status bar says the limit.
      EXPECT_EQ(line->text(), "checked");
      EXPECT_EQ(w->PanelText("Message"), c.refusal);
      line->setText(c.text);  // as if put in whole
    } else {
      line->setText(c.text);
    }
    w->cmdAlarmHandel->click();
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(shown.Boxes.empty());
      EXPECT_EQ(one("SELECT HndMessage FROM LogTrap WHERE LogId = ?", {id}).toString(), c.text);
      EXPECT_EQ(one("SELECT IsHandel FROM LogTrap WHERE LogId = ?", {id}).toInt(), 1);
    } else {
      ASSERT_EQ(shown.Boxes.size(), 1u);
      EXPECT_EQ(shown.Boxes[0].Text, c.refusal);
      EXPECT_EQ(one("SELECT IsHandel FROM LogTrap WHERE LogId = ?", {id}).toInt(), 0);
      EXPECT_NE(w->AlarmLists().UnhandledRow(row->data(0, Qt::UserRole).toString()), nullptr);
    }
  }
  gLanguage = 2;
}

TEST_P(MainWindowAtWork, ListDeletionNeedsTheDeleteRightAndTheUnlockSwitch) {
  auto w = NewWindow();
  const auto deleteNode12 = [&] {
    w->SelectTreeNode(Node(*w, 2));  // East: node1 and node2 listed
    QTreeWidgetItem* row = w->DeviceList().Row("D12");
    EXPECT_NE(row, nullptr);
    if (!row) return;
    gCrtInfo().objDrag = row;
    w->Item("mnuTrsDelete")->trigger();
  };
  const QString unlock = "Needs \"System UnLock\" (advanced settings).";
  const struct {
    bool right, unlocked, deleted;
    QString status;  // a refusal says what it needs
  } cases[] = {{false, true, false, "Needs right: Delete directories and head-ends"},
               {true, false, false, unlock},
               {true, true, true, ""}};
  for (const auto& c : cases) {
    session.Rights = c.right ? QSet<int>{13} : QSet<int>{};
    gCrtInfo().SystemUnLoacked = c.unlocked;
    w->SetPanelText("Message", "");
    EXPECT_TRUE(w->Item("mnuTrsDelete")->isEnabled());
    deleteNode12();
    EXPECT_EQ(gTrsInfos().Item("127.0.0.12") == nullptr, c.deleted) << c.right << c.unlocked;
    EXPECT_EQ(one("SELECT COUNT(*) FROM TrsInfo WHERE TrsIndex = '127.0.0.12'", {}).toInt(), c.deleted ? 0 : 1);
    EXPECT_EQ(w->PanelText("Message"), c.status) << c.right << c.unlocked;
  }
  EXPECT_EQ(w->DeviceList().Row("D12"), nullptr);
  EXPECT_EQ(w->tvTrs->currentItem(), Node(*w, 2));
  gCrtInfo().SystemUnLoacked = false;
}

TEST_P(MainWindowAtWork, EveryGuardedCommandIsOfferedAndARefusedOneSaysWhatItNeeds) {
  gIniFile().SetString("SysOption", "HecDetailAccess", "1");
  auto w = NewWindow();
  const QString unlock = "Needs \"System UnLock\" (advanced settings).";
  const QString right = "Needs right: ";
  const struct {
    const char* what;
    const char* item;
    qint32 node;  // the node the pop-up menu was opened on
    bool unlocked;
    QString status;
  } cases[] = {
      {"new area, switch off", "mnuDirAddDir", 2, false, unlock},
      {"new area, no right 12", "mnuDirAddDir", 2, true, right + "Add directories and head-ends"},
      {"new sub-head-end, switch off", "mnuDirAddHead", 1, false, unlock},
      {"new area below the head-end, switch off", "mnuHeAddDir", 20, false, unlock},
      {"delete an area, switch off", "mnuDirDel", 2, false, unlock},
      {"delete an area, no right 13", "mnuDirDel", 2, true, right + "Delete directories and head-ends"},
      {"delete the head-end, switch off", "mnuHeDel", 20, false, unlock},
      {"head-end debugging, switch off", "mnuHeDebug", 20, false, unlock},
      {"area properties, no right 11", "mnuDirProperty", 2, false, right + "View properties"},
      {"head-end properties, no right 11", "mnuHEProperty", 20, true, right + "View properties"},
      {"device properties, no right 11", "mnuTrsProperty", 11, false, right + "View properties"},
      {"meters, no right 11", "mnuTrsPanel", 11, false, right + "View properties"},
      {"settings, no right 2", "mnuCfgOption", 1, false, right + "System settings"},
  };
  const qsizetype dirs = gDirInfos().Count();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gCrtInfo().SystemUnLoacked = c.unlocked;
    w->SelectTreeNode(Node(*w, c.node));
    ASSERT_NE(w->Directories().PreparePopupMenu(gDirInfos().Item(c.node)), nullptr);
    w->SetPanelText("Message", "");
    QAction* item = w->Item(QLatin1String(c.item));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(w->PanelText("Message"), c.status);
  }
  // Nothing was added or deleted.
  EXPECT_EQ(gDirInfos().Count(), dirs);
  EXPECT_NE(gTrsInfos().Item("127.0.0.20"), nullptr);
  // The refusal as the operator sees it, in both languages.
  gCrtInfo().SystemUnLoacked = false;
  for (int language : {1, 2}) {
    gLanguage = language;
    auto shown = NewWindow();
    shown->show();
    QTest::qWait(20);
    ASSERT_NE(shown->Directories().PreparePopupMenu(gDirInfos().Item(2)), nullptr);
    shown->SelectTreeNode(Node(*shown, 2));
    shown->Item("mnuDirAddDir")->trigger();
    EXPECT_EQ(shown->PanelText("Message"), language == 1 ? "需要打开“System UnLock”开关（高级设置）。" : unlock);
    windowchecks::ExpectNothingClipped(shown->statusBar());
    windowchecks::SavePicture(shown.get(), QStringLiteral("frmMain_refusal_%1").arg(language == 1 ? "zh" : "en"));
    // Every refusal fits the status text of a 1000-pixel window.
    QLabel* message = shown->Panel("Message");
    for (bool unlocked : {false, true})
      for (int n : {2, 11, 12, 13, 14, 17, 18, 19}) {
        gCrtInfo().SystemUnLoacked = unlocked;
        const QString text = StationRights::RefusalText(n);
        EXPECT_LE(message->fontMetrics().horizontalAdvance(text), message->contentsRect().width())
            << text.toStdString();
      }
    gCrtInfo().SystemUnLoacked = false;
    shown->hide();
  }
  gLanguage = 2;
}

// In a 1000-pixel window beside the tree, both alarm lists show each alarm's time, its
// device and its text without scrolling, and no cell is cut.
TEST_P(MainWindowAtWork, TheAlarmListsShowTimeDeviceAndTextWithoutScrolling) {
  gDeviceIcons().LoadDeviceIcons();
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    auto w = NewWindow();
    w->show();
    for (const auto& [tab, list, text] : {std::tuple{2, w->lvAlarm, "VarName"}, std::tuple{3, w->lvLogAlarm, "Message"}}) {
      SCOPED_TRACE(tab);
      w->tabRight->setCurrentIndex(tab);
      QTest::qWait(20);
      ASSERT_EQ(list->topLevelItemCount(), 2);
      const QHeaderView* header = list->header();
      const int room = list->viewport()->width();
      const QFontMetrics fm = list->fontMetrics();
      for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        for (const char* key : {"OccTime", "LogicID", text}) {
          const int c = cAlarmLists::Column(list, QLatin1String(key));
          EXPECT_FALSE(row->text(c).isEmpty()) << key;
          EXPECT_LE(header->sectionViewportPosition(c) + fm.horizontalAdvance(row->text(c)), room) << key;
        }
        for (int c = 0; c < list->columnCount(); ++c)
          EXPECT_GE(header->sectionSize(c), fm.horizontalAdvance(row->text(c)) + (c == 0 ? 16 : 0)) << c;
      }
      EXPECT_EQ(list->topLevelItem(1)->text(cAlarmLists::Column(list, "LogicID")), "Receiver West 1");
      windowchecks::SavePicture(w.get(), QStringLiteral("frmMain_alarms_tab%1_%2").arg(tab).arg(language == 1 ? "zh" : "en"));
    }
    w->hide();
  }
}

// A long alarm text is shown whole in its column in both lists (the list scrolls to it),
// not cut at the window's edge or at a fixed width with the rest left to the tip.
TEST_P(MainWindowAtWork, ALongAlarmTextGetsTheRoomItNeeds) {
  WithALongAlarmInEachList([](frmMain& w, int language, int tab, QTreeWidget* list, const char* key,
                              const AlarmListRow& row) {
    const int c = cAlarmLists::Column(list, QLatin1String(key));
    const QTreeWidgetItem* item = list->topLevelItem(0);
    ASSERT_EQ(item->text(c), row.Message);
    // The cell's text with the item's margins on both sides fits its column: no elision.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    EXPECT_GE(list->header()->sectionSize(c), list->fontMetrics().horizontalAdvance(row.Message) + margins);
    // It starts where the window shows it, the list scrolled to its left end.
    list->horizontalScrollBar()->setValue(0);
    EXPECT_LT(list->header()->sectionViewportPosition(c) + margins, list->viewport()->width());
    windowchecks::SavePicture(&w, QStringLiteral("frmMain_long_alarm_tab%1_%2").arg(tab).arg(language == 1 ? "zh" : "en"));
  });
}

// A cell that shows only part of its text, past the window's edge or in a column the
// operator narrowed, has the whole text as its tip; a cell shown whole has none.
TEST_P(MainWindowAtWork, ACutCellHasItsWholeTextAsItsTip) {
  WithALongAlarmInEachList([](frmMain&, int, int, QTreeWidget* list, const char* key, const AlarmListRow& row) {
    list->horizontalScrollBar()->setValue(0);
    QTreeWidgetItem* item = list->topLevelItem(0);
    const int text = cAlarmLists::Column(list, QLatin1String(key)), time = cAlarmLists::Column(list, "OccTime");
    const auto cellAt = [&](int column) {
      const QRect cell = list->visualItemRect(item);
      const int left = list->header()->sectionViewportPosition(column);
      return QPoint(std::max(left, 0) + 4, cell.center().y());
    };
    struct Case {
      const char* Name;
      int Column;
      int Width;  // the column narrowed to this, or 0
      QString Tip;
    };
    for (const Case& c : {Case{"text past the edge", text, 0, row.Message}, Case{"time whole", time, 0, QString()},
                          Case{"time narrowed", time, 40, item->text(time)}}) {
      SCOPED_TRACE(c.Name);
      const int before = list->header()->sectionSize(c.Column);
      if (c.Width) list->header()->resizeSection(c.Column, c.Width);
      EXPECT_EQ(ListColumnFit::CutCellText(list, cellAt(c.Column)), c.Tip);
      if (!c.Tip.isEmpty()) {
        // The tip the list shows there.
        QHelpEvent help(QEvent::ToolTip, cellAt(c.Column), list->viewport()->mapToGlobal(cellAt(c.Column)));
        QApplication::sendEvent(list->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), c.Tip);
        QToolTip::hideText();
      }
      list->header()->resizeSection(c.Column, before);
    }
  });
}

// The path line under the device list: no blank after a head-end that has no name yet,
// and a node named or renamed later shows in it at once. A head-end without a version
// shows its serial alone.
TEST_P(MainWindowAtWork, ThePathLineFollowsRenamesAndTheSerialNeedsNoEmptyVersion) {
  auto w = NewWindow();
  const auto he = gTrsInfos().Item("127.0.0.20");
  he->SysName = QStringLiteral(" ");
  he->LogicID.clear();
  w->Behaviour().UpdateFace(*he);
  w->SelectTreeNode(Node(*w, 20));
  EXPECT_EQ(w->lblLV->text(), "Network\\[127.0.0.20], devices: 3");
  he->SysName = QStringLiteral("Head-end North");
  w->Behaviour().UpdateFace(*he);
  EXPECT_EQ(w->lblLV->text(), "Network\\[127.0.0.20] Head-end North, devices: 3");
  const auto root = gDirInfos().Item(1);
  root->DirName = QStringLiteral("HFC");
  w->Tree().UpdateDirFace(*root);
  EXPECT_EQ(w->lblLV->text(), "HFC\\[127.0.0.20] Head-end North, devices: 3");
  // Something else written there stays until the list is filled again.
  w->lblLV->setText(QStringLiteral("other"));
  root->DirName = QStringLiteral("Net");
  w->Tree().UpdateDirFace(*root);
  EXPECT_EQ(w->lblLV->text(), "other");

  const struct {
    const char* version;
    const char* serial;
  } serials[] = {{"V2.1", "[V2.1]SN20"}, {"", "SN20"}, {" ", "SN20"}};
  for (const auto& c : serials) {
    gHEInfos().Item("127.0.0.20")->Version = QLatin1String(c.version);
    w->SelectTreeNode(Node(*w, 1));
    EXPECT_EQ(w->DeviceList().Row("D20")->text(5), QLatin1String(c.serial)) << c.version;
  }
}

// A right click on a map icon selects its node and opens the node's own menu.
TEST_P(MainWindowAtWork, ARightClickOnAMapIconOpensItsNodesMenu) {
  gDeviceIcons().LoadDeviceIcons();
  auto w = NewWindow();
  w->show();
  w->tabRight->setCurrentIndex(1);
  QTest::qWait(50);
  for (const auto& [dirId, menu] : {std::pair{13, "mnuTrs"}, std::pair{2, "mnuDir"}}) {
    SCOPED_TRACE(menu);
    const cMapIcon* icon = w->picMap->Icon(dirId);
    ASSERT_NE(icon, nullptr);
    const QPoint at = cMapGeometry::TwipsToPixels(icon->Rect).center().toPoint();
    QTest::mousePress(w->picMap, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(w->picMap, Qt::RightButton, Qt::NoModifier, at);
    auto* popup = w->findChild<QMenu*>(QLatin1String(menu));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(w->tvTrs->currentItem(), Node(*w, dirId));
    popup->hide();
  }
  w->hide();
}

VELTRIM_INSTANTIATE_ENGINES(MainWindowAtWork);

}  // namespace
