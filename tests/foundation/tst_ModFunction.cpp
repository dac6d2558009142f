// The user-interface helpers, on a small offscreen main window with the named menus,
// toolbar and status panels, and with fake dialogs.
#include "DialogHooks.h"
#include "LanguageFixture.h"
#include "MainWindowHooks.h"
#include "ModFunction.h"
#include "ModFunctionUi.h"
#include "PasswordHash.h"
#include "PopupQueue.h"
#include "RaisedError.h"
#include "StatusMessageTimer.h"
#include "TestSupport.h"
#include "cCrtInfo.h"
#include "cIniFile.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>
#include <set>

namespace {

void UseMarkerTexts() {
  std::vector<langfixture::Row> rows;
  for (int n : {1, 3, 4, 5, 6})
    rows.push_back({"ModFunction", QStringLiteral("lFunction.%1").arg(n), QStringLiteral("[C%1]").arg(n),
                    QStringLiteral("[T%1]").arg(n)});
  for (int n : {3, 8, 12, 16})
    rows.push_back({"modErr", QStringLiteral("lFunction.%1").arg(n), QStringLiteral("[C%1]").arg(n),
                    QStringLiteral("[E%1]").arg(n)});
  langfixture::SetTexts(rows);
  gLanguage = 2;
}

// The parts of frmMain that the helpers reach, and the splash window's rights check.
class FakeMainWindow : public QMainWindow, public MainWindowHooks {
 public:
  FakeMainWindow() : clock([this] { message->setText("Ready"); }) {
    setObjectName("frmMain");
    auto* cfg = menuBar()->addMenu("Config");
    add(cfg, "mnuCfgOption");
    add(cfg, "mnuCfgAlmPrpMdf");
    auto* tools = menuBar()->addMenu("Tools");
    tools->addMenu("Language")->setObjectName("mnuToolsLanguage");
    tools->addMenu("Report")->setObjectName("mnuToolReport");
    auto* view = menuBar()->addMenu("View");
    add(view, "mnuVQuery");
    auto* dir = new QMenu(this);  // pop-up menus
    for (const char* n : {"mnuDirAdd", "mnuDirDel", "mnuDirProperty"}) add(dir, n);
    auto* he = new QMenu(this);
    for (const char* n : {"mnuHeDebug", "mnuHeAdd", "mnuHeDel", "mnuHEProperty"}) add(he, n);
    auto* bar = addToolBar("Tools");
    bar->setObjectName("Toolbar1");
    bar->addAction("Refresh")->setProperty("Key", "Refresh");
    query = bar->addAction("Query");
    query->setProperty("Key", "Query");
    statusBar()->setObjectName("STBar");
    message = new QLabel(this);
    worker = new QLabel(this);
    statusBar()->addWidget(message);
    statusBar()->addWidget(worker);
    SetMaintenanceMode(false);
    StationContext::Current().Install<MainWindowHooks>(this);
  }

  void SetMaintenanceMode(bool on) {
    message->setFrameStyle(QFrame::Panel | (on ? QFrame::Sunken : QFrame::Plain));
    gCrtInfo().IsDebug = on;
  }
  QAction* Item(const char* name) {
    if (auto* a = findChild<QAction*>(name)) return a;
    return findChild<QMenu*>(name)->menuAction();
  }

  QWidget* MainWindow() override { return this; }
  bool IsPanelInset(const QString& key) override {
    return key == "Message" && message->frameShadow() == QFrame::Sunken;
  }
  void SetPanelText(const QString& key, const QString& text) override {
    (key == "Message" ? message : worker)->setText(text);
  }
  void SetMsgTimer(qint16 ms) override { clock.msgTimer = ms; }
  bool chkAuth(int authId) override { return admin || rights.count(authId) > 0; }
  QString WorkerName() override { return "Li Lei"; }
  QString LoginName() override { return "lilei"; }

  StatusMessageTimer clock;
  QLabel* message;
  QLabel* worker;
  QAction* query;
  std::set<int> rights;
  bool admin = false;

 private:
  void add(QMenu* m, const char* name) { m->addAction(name)->setObjectName(name); }
};

class ModFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseMarkerTexts();
    ASSERT_TRUE(dir_.isValid());
    savedIni_ = gIniFile().FileName;
    gIniFile().FileName = dir_.filePath("AppSet.INI");
  }
  void TearDown() override {
    gIniFile().FileName = savedIni_;
    gCrtInfo().IsDebug = false;
  }
  QTemporaryDir dir_;
  QString savedIni_;
};

TEST_F(ModFunctionTest, StatusMessageShownForThirtyOneTicksOnlyWhenForcedOrInMaintenance) {
  FakeMainWindow w;
  w.message->setText("Ready");
  ShowStatusMessage("Polling", false);  // flat panel: nothing at all
  EXPECT_EQ(w.message->text(), "Ready");
  EXPECT_EQ(w.clock.msgTimer, 0);

  ShowStatusMessage("Polling", true);
  EXPECT_EQ(w.message->text(), "Polling");
  EXPECT_EQ(w.clock.msgTimer, 3000);
  for (int tick = 1; tick <= 30; ++tick) w.clock.Tick();
  EXPECT_EQ(w.message->text(), "Polling");
  w.clock.Tick();  // the 31st
  EXPECT_EQ(w.message->text(), "Ready");

  w.SetMaintenanceMode(true);
  ShowStatusMessage("Debug", false);
  EXPECT_EQ(w.message->text(), "Debug");
  EXPECT_EQ(w.clock.msgTimer, 3000);
  for (int tick = 1; tick <= 10; ++tick) w.clock.Tick();
  ShowStatusMessage("Newer", false);  // restarts the count
  for (int tick = 1; tick <= 30; ++tick) w.clock.Tick();
  EXPECT_EQ(w.message->text(), "Newer");
  w.clock.Tick();
  EXPECT_EQ(w.message->text(), "Ready");
}

TEST_F(ModFunctionTest, StripKeyPrefixAndEscapeAmpersand) {
  EXPECT_EQ(StripKeyPrefix("D12"), "12");
  EXPECT_EQ(StripKeyPrefix("K"), "");
  EXPECT_EQ(StripKeyPrefix("Key7"), "ey7");
  EXPECT_THROW(StripKeyPrefix(""), RaisedError);
  const std::pair<const char*, const char*> amp[] = {
      {"A&B&C", "A&&B&C"}, {"Plain", "Plain"}, {"&", "&&"}, {"", ""}, {"R&&D", "R&&&D"}};
  for (const auto& [in, out] : amp) EXPECT_EQ(EscapeAmpersand(in), out) << in;
}

TEST_F(ModFunctionTest, HexBitsAndAlarmKinds) {
  struct Case {
    int bit;
    const char* hex;
    int value;
  } bits[] = {
      {3, "0F", 1}, {4, "0F", 0}, {15, "8000", 1}, {0, "1", 1}, {1, "1", 0}, {16, "FFFF", 0},
      {7, "ff", 1},
      // More than four digits: read without overflow.
      {3, "10008", 1}, {16, "10008", 1}, {63, "8000000000000000", 1}, {200, "8000000000000000", 0},
      {-1, "FF", 0},
  };
  for (const Case& c : bits) EXPECT_EQ(GetHexBit(c.bit, c.hex), c.value) << c.bit << " " << c.hex;
  for (const char* bad : {"", "G1", "0x10", " 1"}) {
    try {
      GetHexBit(0, bad);
      ADD_FAILURE() << bad;
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kErrTypeMismatch);
    }
  }
  const std::pair<const char*, int> kinds[] = {
      {"18", 2}, {"10", 4}, {"08", 2}, {"07", 0}, {"00", 0}, {"FFF10", 4}, {"123456789A18", 2}};
  for (const auto& [status, kind] : kinds) EXPECT_EQ(GetAlarmKind(status), kind) << status;
}

TEST_F(ModFunctionTest, StateColors) {
  const std::pair<int, QColor> cases[] = {
      {0, QColor(0, 255, 0)},   {1, QColor(255, 255, 0)}, {2, QColor(255, 0, 0)}, {3, QColor(0, 0, 255)},
      {4, QColor(192, 192, 192)}, {5, QColor(125, 125, 255)}, {6, QColor(0, 0, 0)}, {-1, QColor(0, 0, 0)},
  };
  for (const auto& [state, colour] : cases) EXPECT_EQ(StateColor(state), colour) << state;
}

TEST_F(ModFunctionTest, ValueBackColorByAccessRightAndMaintenanceMode) {
  const QColor white(255, 255, 255), grey(192, 192, 192), black(0, 0, 0), green(0, 255, 0),
      red(255, 0, 0), yellow(255, 255, 0);
  FakeMainWindow w;
  struct Case {
    int access, alarm;
    bool right17, maintenance;
    QColor colour;
  } cases[] = {
      {1, 0, true, false, white}, {1, 0, false, false, grey}, {5, 0, true, false, white},
      {5, 0, false, true, grey},  {2, 0, true, true, grey},   {3, 0, true, true, grey},
      {4, 0, true, false, grey},  {4, 0, false, true, white}, {9, 0, true, true, black},
      {0, 0, true, true, black},  {2, 1, false, false, green}, {9, 2, false, false, red},
      {1, 5, true, false, red},   {1, 6, true, false, red},   {4, 3, false, true, yellow},
      {4, 4, false, false, yellow}, {2, 7, false, false, yellow}, {1, 8, true, false, white},
  };
  for (const Case& c : cases) {
    w.rights = c.right17 ? std::set<int>{17} : std::set<int>{};
    w.SetMaintenanceMode(c.maintenance);
    EXPECT_EQ(ValueBackColor(c.access, c.alarm), c.colour) << c.access << "/" << c.alarm;
  }
}

TEST_F(ModFunctionTest, CheckRangeMessages) {
  auto description = [](const QString& value, int lo, int hi) -> QString {
    try {
      CheckRange(value, lo, hi, "Interval");
      return "passed";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kUserError);
      return e.Description;
    }
  };
  EXPECT_EQ(description("5", 10, 60), "Interval[T1]10[T1]60");
  EXPECT_EQ(description("61", 10, 60), "Interval[T1]10[T1]60");
  EXPECT_EQ(description("-3", 0, 20), "Interval[T1]0[T1]20");
  EXPECT_EQ(description("10", 10, 60), "passed");
  EXPECT_EQ(description("60", 10, 60), "passed");
  EXPECT_EQ(description("  20", 10, 60), "passed");
  EXPECT_EQ(description("12.5", 10, 60), "Interval[E8]");
  EXPECT_EQ(description("abc", 10, 60), "Interval[E3]");
  EXPECT_EQ(description("", 10, 60), "Interval[E12]");
}

TEST_F(ModFunctionTest, TrsStateTexts) {
  struct Trs {
    bool isOnline;
    qint32 NeStatus;
  };
  EXPECT_EQ(GetTrsStateText(Trs{false, 0}), "[T6]");
  EXPECT_EQ(GetTrsStateText(Trs{false, 2}), "[T6]");
  EXPECT_EQ(GetTrsStateText(Trs{true, 0}), "[T3]");
  EXPECT_EQ(GetTrsStateText(Trs{true, 2}), "[T4]");
  EXPECT_EQ(GetTrsStateText(Trs{true, 4}), "[T5]");
  EXPECT_EQ(GetTrsStateText(Trs{true, 1}), "");
}

TEST_F(ModFunctionTest, ApplyWorkerRightsSetsTheNamedItems) {
  struct Case {
    const char* what;
    std::set<int> rights;
    const char *languageOption, *calibration, *showReport;
    bool language, calVisible, report;
  } cases[] = {
      {"nobody, switches off", {}, nullptr, nullptr, nullptr, false, false, false},
      {"all rights, switches off", {2, 11, 12, 13, 18, 19}, "0", "0", "0", false, false, false},
      {"calibration switch without right 18", {2, 12}, "1", "1", "True", true, true, true},
      {"calibration switch with right 18", {18, 13, 11}, "-1", "1", "False", true, true, false},
      {"calibration number 2 with right 18", {18, 19}, "TRUE", "2", "5", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(gIniFile().FileName);
    if (c.languageOption) gIniFile().SetString("SysOption", "LanguageOption", c.languageOption);
    if (c.calibration) gIniFile().SetString("SysOption", "CfgAlmPrpMdf", c.calibration);
    if (c.showReport) gIniFile().SetString("SysOption", "chkShowReport", c.showReport);
    FakeMainWindow w;
    w.rights = c.rights;
    ApplyWorkerRights();
    EXPECT_EQ(w.Item("mnuToolsLanguage")->isVisible(), c.language);
    // Shown by its switch, with right 18 or without: its command refuses and says why.
    EXPECT_EQ(w.Item("mnuCfgAlmPrpMdf")->isVisible(), c.calVisible);
    EXPECT_EQ(w.Item("mnuCfgAlmPrpMdf")->isEnabled(), c.calVisible);
    EXPECT_EQ(w.Item("mnuToolReport")->isVisible(), c.report);
    // The items guarded by a right stay offered: their commands refuse and say why.
    for (const char* item : {"mnuCfgOption", "mnuDirAdd", "mnuHeAdd", "mnuDirDel", "mnuHeDel", "mnuDirProperty",
                             "mnuHEProperty", "mnuHeDebug"})
      EXPECT_TRUE(w.Item(item)->isEnabled()) << item;
    EXPECT_EQ(w.worker->text(), "Li Lei[lilei]");
  }
  // The switches' defaults are written back.
  QFile::remove(gIniFile().FileName);
  FakeMainWindow w;
  ApplyWorkerRights();
  EXPECT_EQ(gIniFile().GetString("SysOption", "LanguageOption", "x"), "0");
  EXPECT_EQ(gIniFile().GetString("SysOption", "CfgAlmPrpMdf", "x"), "0");
  EXPECT_EQ(gIniFile().GetString("SysOption", "chkShowReport", "x"), "0");
}

TEST_F(ModFunctionTest, ApplyWorkerRightsTakesTheUnlockFromTheStationMarker) {
  const QString reference = PasswordHash::Hash("Field-Work");
  const struct {
    QString marker, value;
    bool unlocked;
  } cases[] = {
      {reference, reference, true},
      {reference, "", false},
      {reference, "Field-Work", false},  // typed by hand
      {reference, PasswordHash::Hash("field-work"), false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    gIniFile().SetString("SysOption", "SystemUnLockMarker", c.marker);
    gIniFile().SetString("SysOption", "SystemUnLockInfo", c.value);
    gCrtInfo().SystemUnLoacked = !c.unlocked;
    ApplyWorkerRights();  // also without a main window
    EXPECT_EQ(gCrtInfo().SystemUnLoacked, c.unlocked) << c.value.toStdString();
  }
  gCrtInfo().SystemUnLoacked = false;
}

TEST_F(ModFunctionTest, ApplyWorkerRightsQueryButtonFollowsTheViewMenuAndAdministratorHoldsAll) {
  FakeMainWindow w;
  w.admin = true;
  w.Item("mnuVQuery")->setEnabled(false);
  ApplyWorkerRights();
  EXPECT_FALSE(w.query->isEnabled());
  EXPECT_TRUE(w.Item("mnuCfgOption")->isEnabled());
  EXPECT_TRUE(w.Item("mnuHeDebug")->isEnabled());
  w.Item("mnuVQuery")->setEnabled(true);
  ApplyWorkerRights();
  EXPECT_TRUE(w.query->isEnabled());
}

TEST_F(ModFunctionTest, ApplyWorkerRightsStopsAtASwitchThatIsNoNumber) {
  gIniFile().SetString("SysOption", "LanguageOption", "yes");
  FakeMainWindow w;
  w.rights = {2, 12};
  try {
    ApplyWorkerRights();
    ADD_FAILURE() << "no error";
  } catch (const RaisedError& e) {
    EXPECT_EQ(e.Number, kErrTypeMismatch);
  }
  EXPECT_TRUE(w.Item("mnuCfgOption")->isEnabled());  // offered whatever the rights
  EXPECT_EQ(w.worker->text(), "");                      // never reached
}

class FakeDialogs : public DialogHooks {
 public:
  FakeDialogs() : installed_(this) {}
  int ShowMsgbox(const QString& prompt, int buttons, const QString& title) override {
    Shown.push_back({prompt, title, buttons});
    return Answer;
  }
  void AddPopupMessage(const QString& message) override { Popups << message; }
  QString GetValue(const QString& prompt, const QString& title, const QString& dft) override {
    Shown.push_back({prompt, title, -1});
    return dft + "!";
  }
  struct Box {
    QString Prompt, Title;
    int Buttons;
  };
  std::vector<Box> Shown;
  QStringList Popups;
  int Answer = MsgBoxStyle::kCancel;

 private:
  ScopedService<DialogHooks> installed_;
};

TEST_F(ModFunctionTest, BoxWrappersPassThroughAndPopupsQueueHeadingAndText) {
  FakeDialogs d;
  EXPECT_EQ(MsgBoxEx("Delete?", MsgBoxStyle::kOkCancel | MsgBoxStyle::kQuestion, ""), MsgBoxStyle::kCancel);
  EXPECT_EQ(InputBoxEx("Name", "New", "abc"), "abc!");
  ASSERT_EQ(d.Shown.size(), 2u);
  EXPECT_EQ(d.Shown[0].Prompt, "Delete?");
  EXPECT_EQ(d.Shown[0].Buttons, 33);
  EXPECT_EQ(d.Shown[1].Title, "New");
  PopupMessage("Link down", 0, "10.0.0.1");
  PopupMessage("Link up", 0, "10.0.0.2");
  EXPECT_EQ(d.Popups, QStringList({"10.0.0.1\rLink down", "10.0.0.2\rLink up"}));
}

TEST_F(ModFunctionTest, PopupQueueShowsOneAtATime) {
  QStringList shown;
  PopupQueue* queue = nullptr;
  PopupQueue q([&](const QString& m) {
    shown << m;
    queue->Tick();  // a tick while the box is open shows nothing more
  });
  queue = &q;
  q.AddPopupMessage("one");
  q.AddPopupMessage("two");
  EXPECT_TRUE(q.tmrPopup.isActive());
  q.Tick();
  EXPECT_EQ(shown, QStringList({"one"}));
  EXPECT_EQ(q.Pending(), QStringList({"two"}));
  q.Tick();
  q.Tick();  // empty: the timer stops
  EXPECT_EQ(shown, QStringList({"one", "two"}));
  EXPECT_FALSE(q.tmrPopup.isActive());
}

TEST_F(ModFunctionTest, DefaultMessageBoxIsTheSystemBoxWithTheApplicationTitle) {
  QGuiApplication::setApplicationDisplayName("Veltrim HFC");
  testsupport::MessageBoxRecorder boxes(SystemMessageBox::kCancel);
  EXPECT_EQ(MsgBoxEx("Sure?", MsgBoxStyle::kOkCancel | MsgBoxStyle::kExclamation, ""), MsgBoxStyle::kCancel);
  EXPECT_EQ(MsgBoxEx("Done", MsgBoxStyle::kOkOnly, "Backup"), MsgBoxStyle::kCancel);
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[0].Title, "Veltrim HFC");
  EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Exclamation);
  EXPECT_EQ(boxes.Boxes[0].Buttons, SystemMessageBox::Buttons::OkCancel);
  EXPECT_EQ(boxes.Boxes[1].Title, "Backup");
  EXPECT_EQ(boxes.Boxes[1].Buttons, SystemMessageBox::Buttons::Ok);
}

TEST_F(ModFunctionTest, WithoutAMainWindowTheHelpersDoNothing) {
  ASSERT_EQ(gMainWindowHooks(), nullptr);
  ShowStatusMessage("x", true);
  ApplyWorkerRights();
  EXPECT_EQ(ValueBackColor(1, 0), QColor(192, 192, 192));  // nobody holds right 17
}

}  // namespace
