// The device property window over recording transports: how stored variables are
// laid out (rows, grids, the power frame), colours, the model picture, the live
// values and their hooks, the poll timer with pause and resume, the engine events,
// and the grid and value-box actions; pictures of it in both languages on an SCTE
// and an NSCRTV device with the shipped dictionary.
#include "DeviceWindowsFixture.h"
#include "EngineFixture.h"
#include "ModFunctionUi.h"
#include "QVADO2.h"
#include "QVCommonInfo.h"
#include "ModalAnswerer.h"
#include "StationDeviceWindows.h"
#include "StationParameterWindows.h"
#include "modPublicForm.h"
#include "frmSnmpSet.h"
#include "UiUnits.h"
#include "cDeviceIcons.h"
#include "cHEInfos.h"
#include "cMibEnumItems.h"
#include "frmPrpTrs.h"
#include "modLoadMib.h"
#include "modOid.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace dwtest;

namespace {

const QString kEntry = "1.3.6.1.4.1.17409.1.10.11.1";  // the optical-node port table
const QString kTable = "1.3.6.1.4.1.17409.1.10.11";
const QString kLevel = kEntry + ".4";                  // port level, access 2
const QString kName = kEntry + ".5";                   // access 1
const QString kSecret = kEntry + ".6";                 // access 4
const QString kEq = kEntry + ".30";
const QString kTemp = "1.3.6.1.4.1.17409.1.3.1.13";    // scalar, access 2
const QString kVendor = "1.3.6.1.4.1.17409.1.3.1.2";   // scalar, access 3
const QString kAdvanced = "1.3.6.1.4.1.17409.1.3.1.14";  // scalar on the advanced tab
const QString kPower = "1.3.6.1.4.1.17409.1.91.1.2.1";  // power-supply object
const QString kTesterLevels = "1.3.6.1.4.1.33826.1.8.2.4.1";

class PropertyWindow : public Station {
 protected:
  void SetUp() override {
    Station::SetUp();
    ClearDictionary();
    Object(kTable, 2, 3, 1, "Ports");
    Object(kEntry, 130, 3);
    Object(kLevel, 2, 2, 1, "Level");
    Object(kName, 2, 1, 1, "Name");
    Object(kSecret, 2, 4, 1, "Secret");
    Object(kEq, 2, 1, 1, "Eq");
    Object(kTemp, 2, 2, 1, "Temperature");
    Object(kVendor, 3, 3, 1, "Vendor");
    Object(kAdvanced, 2, 1, 2, "Clock");
    Object(kPower, 2, 3, 1, "Power A");
    Object(kTesterLevels, 130, 3);
    Object(kTesterLevels + ".3", 2, 3, 1, "Tester level");
    Object("1.3.6.1.4.1.33826.1.8.1.1", 2, 3, 1, "Tester ports");
    settings.Keys["LocalPort"] = "0";
    engine = enginetest::MakeEngine(settings, log);
    StationContext::Current().Install<AlarmPageWindows>(&pages);
    StationContext::Current().Install<RfChannelWindows>(&rf);
    StationContext::Current().Install<ValueSettingWindow>(&setting);
  }
  void TearDown() override {
    window.reset();
    engine.reset();
    ClearDictionary();
    gCommonInfo().SetCommInfo("RandPollingInterval", "");
    Station::TearDown();
  }
  std::unique_ptr<frmPrpTrs> Open(const QString& key) {
    auto w = std::make_unique<frmPrpTrs>(*engine);
    EXPECT_TRUE(w->ShowTrs(gTrsInfos().Item(key)));
    return w;
  }
  enginetest::RecordingTransport* transport() { return enginetest::At(*engine, 0); }
  int reads() { return static_cast<int>(std::count_if(log.begin(), log.end(), [](const auto& r) { return r.Level == 1; })); }

  enginetest::Settings settings;
  std::vector<enginetest::SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<frmPrpTrs> window;
  AlarmPages pages;
  RfWindows rf;
  ValueSetting setting;
};

TEST_P(PropertyWindow, ScalarRowsPowerRowsAndTabs) {
  AddDevice("10.0.0.5");
  StoreVariable("10.0.0.5", kTemp, "0", "35");
  StoreVariable("10.0.0.5", kVendor, "0", "41636D65");  // "Acme"
  StoreVariable("10.0.0.5", kPower, "1", "48");
  StoreVariable("10.0.0.5", kPower, "2", "47");
  StoreVariable("10.0.0.5", "1.3.6.1.4.1.99.1", "0", "x");  // not in the dictionary: not shown
  window = Open("10.0.0.5");
  ASSERT_EQ(window->txtPrp.size(), 5u);  // template + 2 rows + 2 power rows
  EXPECT_EQ(window->txtPrp[1]->property("Tag").toString(), kTemp + ".0");
  EXPECT_EQ(window->TopOf(window->lblPrp[1]), 250);
  EXPECT_EQ(window->TopOf(window->txtPrp[1]), 190);
  EXPECT_EQ(window->TopOf(window->lblPrp[2]), 520);
  EXPECT_EQ(window->txtPrp[2]->text(), "Acme");
  // The power rows start at 280 in their own frame.
  EXPECT_EQ(window->PageOf(window->txtPrp[3]), -1);
  EXPECT_EQ(window->TopOf(window->lblPrp[3]), 280);
  EXPECT_EQ(window->TopOf(window->lblPrp[4]), 610);
  EXPECT_FALSE(window->fraAdv->isHidden());
  // Nothing on the advanced tab, no maintenance mode: tabs 1 and 2 hidden.
  EXPECT_FALSE(window->STab->isTabVisible(1));
  EXPECT_FALSE(window->STab->isTabVisible(2));
  EXPECT_TRUE(window->cmdPrpAdvance->isHidden());
  EXPECT_TRUE(window->cmdRfChannel->isHidden());
  // The first poll is queued as the window fills.
  EXPECT_GE(reads(), 1);

  // Another opening starts afresh: the power rows are back at 280.
  StoreVariable("10.0.0.5", kAdvanced, "0", "9");
  window = Open("10.0.0.5");
  EXPECT_EQ(window->TopOf(window->lblPrp[3]), 280);
  EXPECT_TRUE(window->STab->isTabVisible(1));
}

TEST_P(PropertyWindow, GridRowsColumnsAndTheSixRowCap) {
  AddDevice("10.0.0.5");
  StoreVariable("10.0.0.5", kName, "1", "a");
  StoreVariable("10.0.0.5", kName, "2", "b");
  StoreVariable("10.0.0.5", kName, "1", "a2");  // a repeat updates row 1
  StoreVariable("10.0.0.5", kSecret, "1", "hidden");
  window = Open("10.0.0.5");
  ASSERT_EQ(window->Fgid.size(), 2u);
  const int g = window->FindGridOf(kName);
  ASSERT_EQ(g, 1);
  QTableWidget* grid = window->Fgid[1];
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(window->Cell(g, 0, 0), "Ports");
  EXPECT_EQ(window->Cell(g, 0, 100), "Index");
  EXPECT_EQ(window->Cell(g, 1, 100), "1");
  EXPECT_EQ(window->Cell(g, 2, 100), "2");
  EXPECT_EQ(window->Cell(g, 1, 0), "Row 1 ");
  EXPECT_EQ(window->Cell(g, 1, 5), "a2");
  EXPECT_EQ(window->Cell(g, 2, 5), "b");
  EXPECT_EQ(window->Cell(g, 0, 5), "Name");
  EXPECT_GT(window->ColumnWidth(g, 5), 0);
  // Access 4: filled but hidden outside maintenance mode; the key column never shows.
  EXPECT_EQ(window->Cell(g, 1, 6), "hidden");
  EXPECT_EQ(window->ColumnWidth(g, 6), 0);
  EXPECT_TRUE(grid->isColumnHidden(6));
  EXPECT_TRUE(grid->isColumnHidden(100));
  EXPECT_EQ(window->TopOf(grid), 180);
  EXPECT_EQ(window->HeightOf(grid), 3 * 270 + 150);

  // A live value of a new index adds its row; more than six rows stay six high.
  for (int i = 3; i <= 9; ++i)
    emit engine->UpDateEvalue(gTrsInfos().Item("10.0.0.5"), kName, QString::number(i), "v");
  EXPECT_EQ(grid->rowCount(), 10);
  EXPECT_EQ(window->Cell(g, 9, 100), "9");
  EXPECT_EQ(window->HeightOf(grid), 6 * 270 + 150);
  // An access-4 update outside maintenance mode changes nothing.
  emit engine->UpDateEvalue(gTrsInfos().Item("10.0.0.5"), kSecret, "1", "new");
  EXPECT_EQ(window->Cell(g, 1, 6), "hidden");
  // Another device's value changes nothing either.
  AddDevice("10.0.0.6");
  emit engine->UpDateEvalue(gTrsInfos().Item("10.0.0.6"), kName, "1", "other");
  EXPECT_EQ(window->Cell(g, 1, 5), "a2");

  // In maintenance mode the access-4 column shows.
  gCrtInfo().IsDebug = true;
  window = Open("10.0.0.5");
  EXPECT_GT(window->ColumnWidth(1, 6), 0);
  EXPECT_TRUE(window->STab->isTabVisible(2));
}

TEST_P(PropertyWindow, AlarmColoursRankMajorAboveMinor) {
  hooks.Rights = {17};
  AddDevice("10.0.0.5");
  StoreVariable("10.0.0.5", kTemp, "0", "35");
  StoreVariable("10.0.0.5", kVendor, "0", "Acme");
  StoreVariable("10.0.0.5", kName, "1", "a");
  conn().Execute("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", CrtAlarmState) VALUES ('10.0.0.5', ?, '0', 3)",
                 {kTemp});
  // Discrete states 6 (major) and 7 (minor) of one parameter: it shows major.
  for (int state : {6, 7})
    conn().Execute("INSERT INTO TrsPropertyDst (TrsIndex, OID, \"Index\", AlarmValue, CrtAlarmState) "
                   "VALUES ('10.0.0.5', ?, '0', ?, ?)",
                   {kVendor, state, state});
  window = Open("10.0.0.5");
  auto colour = [&](int n) { return window->txtPrp[n]->property("BackColor").value<QColor>(); };
  EXPECT_EQ(colour(1), QColor(255, 255, 0));  // HI: yellow
  EXPECT_EQ(colour(2), QColor(255, 0, 0));    // major: red
  EXPECT_EQ(window->Fgid[1]->item(1, 5)->background().color(), QColor(255, 255, 255));  // writable, right 17
  // An alarm-state change recolours; other kinds do not.
  emit engine->UpDatePrpValue(gTrsInfos().Item("10.0.0.5"), 3, kTemp, "0", "1", 0);
  EXPECT_EQ(colour(1), QColor(0, 255, 0));
  emit engine->UpDatePrpValue(gTrsInfos().Item("10.0.0.5"), 4, kTemp, "0", "2", 0);
  EXPECT_EQ(colour(1), QColor(0, 255, 0));
  emit engine->UpDatePrpValue(gTrsInfos().Item("10.0.0.5"), 12, kName, "1", "6 major", 0);
  EXPECT_EQ(window->Fgid[1]->item(1, 5)->background().color(), QColor(255, 0, 0));
}

TEST_P(PropertyWindow, ModelPicture) {
  TrsPtr trs = AddDevice("10.0.0.5");
  trs->VerName = "Node-7";
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(dir_.filePath("TrsPic/Default.bmp"), "BMP"));
  picture.fill(Qt::green);
  ASSERT_TRUE(picture.save(dir_.filePath("TrsPic/node7.png"), "PNG"));
  window = Open("10.0.0.5");
  // An unknown model shows the default, and the picture file now holds it.
  EXPECT_EQ(window->imgTrsPic->property("PictureFile").toString(), "Default.bmp");
  EXPECT_EQ(gTrsPicIni().GetString("TrsPic", "Node-7", "?"), "Default.bmp");

  int asked = 0;
  std::optional<QString> answer = QString("node7.png");
  window->ChoosePicture = [&](const QString& folder) {
    ++asked;
    EXPECT_EQ(folder, dir_.filePath("TrsPic"));
    return answer;
  };
  // Without right 14 no chooser opens and the status bar says what it needs; a
  // cancelled chooser changes nothing.
  hooks.Status.clear();
  window->imgTrsPic_DblClick();
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(hooks.Status.contains(
      "Needs \"System UnLock\" (advanced settings)."))
      << hooks.Status.join('|').toStdString();
  hooks.Rights = {14};
  answer.reset();
  window->imgTrsPic_DblClick();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(gTrsPicIni().GetString("TrsPic", "Node-7", "?"), "Default.bmp");
  answer = QString("node7.png");
  window->imgTrsPic_DblClick();
  EXPECT_EQ(gTrsPicIni().GetString("TrsPic", "Node-7", "?"), "node7.png");
  EXPECT_EQ(window->imgTrsPic->property("PictureFile").toString(), "node7.png");
  // Every device of the model shows it.
  AddDevice("10.0.0.6")->VerName = "Node-7";
  auto other = Open("10.0.0.6");
  EXPECT_EQ(other->imgTrsPic->property("PictureFile").toString(), "node7.png");
}

TEST_P(PropertyWindow, RemarkIsSavedWithTheDevice) {
  AddDevice("10.0.0.5")->Remark = "old";
  window = Open("10.0.0.5");
  EXPECT_EQ(window->txtRemark->toPlainText(), "old");
  EXPECT_FALSE(window->cmdSaveRemark->isEnabled());
  QTest::keyClick(window->txtRemark, Qt::Key_X);
  EXPECT_TRUE(window->cmdSaveRemark->isEnabled());
  window->txtRemark->setPlainText("cabinet 4, it's locked");
  window->cmdSaveRemark_Click();
  EXPECT_EQ(one("SELECT Remark FROM TrsInfo WHERE TrsIndex = '10.0.0.5'").toString(), "cabinet 4, it's locked");
}

TEST_P(PropertyWindow, TimerPauseResumeAndAlarmPages) {
  gCommonInfo().SetCommInfo("RandPollingInterval", "15");
  AddDevice("10.0.0.5");
  StoreVariable("10.0.0.5", kTemp, "0", "35");
  window = Open("10.0.0.5");
  EXPECT_EQ(window->tmrPolling.interval(), 15000);
  EXPECT_TRUE(window->tmrPolling.isActive());
  EXPECT_EQ(window->cmdBegin->text(), "Pause Refresh");
  window->show();
  transport()->Queued[1] = 0;
  const int before = reads();
  // A tick while an alarm page is open queues nothing; after it closes it polls.
  pages.Visible = true;
  window->tmrPolling_Timer();
  EXPECT_EQ(reads(), before);
  pages.Visible = false;
  window->tmrPolling_Timer();
  EXPECT_EQ(reads(), before + 1);

  // Pause: the timer stops and the queued reads are dropped; resume reads at once.
  window->cmdBegin_Click();
  EXPECT_EQ(window->cmdBegin->text(), "Resume Refresh");
  EXPECT_FALSE(window->tmrPolling.isActive());
  EXPECT_TRUE(transport()->Cleared.contains("rnd 10.0.0.5"));
  window->cmdBegin_Click();
  EXPECT_EQ(window->cmdBegin->text(), "Pause Refresh");
  EXPECT_TRUE(window->tmrPolling.isActive());
  EXPECT_EQ(reads(), before + 2);
}

TEST_P(PropertyWindow, PollingIntervalFallsBackToTheDefault) {
  AddDevice("10.0.0.5");
  for (const char* stored : {"", "0", "-3", "abc"}) {
    gCommonInfo().SetCommInfo("RandPollingInterval", stored);
    frmPrpTrs w(*engine);
    EXPECT_EQ(w.tmrPolling.interval(), 10000) << stored;
  }
}

TEST_P(PropertyWindow, ConfigChangedClosesOnlyItsOwnWindowAndAHiddenOneUnloads) {
  AddDevice("10.0.0.5");
  AddDevice("10.0.0.6");
  window = Open("10.0.0.5");
  window->show();
  emit engine->ConfigChanged(gTrsInfos().Item("10.0.0.6"));
  EXPECT_FALSE(window->IsUnloaded());
  EXPECT_TRUE(window->isVisible());
  emit engine->ConfigChanged(gTrsInfos().Item("10.0.0.5"));
  EXPECT_TRUE(window->IsUnloaded());
  EXPECT_FALSE(window->isVisible());
  // Unloaded: no more events reach it.
  emit engine->UpDateEvalue(gTrsInfos().Item("10.0.0.5"), kTemp, "0", "99");

  // The timer finds a hidden window and unloads it.
  auto hidden = Open("10.0.0.6");
  hidden->tmrPolling_Timer();
  EXPECT_TRUE(hidden->IsUnloaded());
  EXPECT_FALSE(hidden->tmrPolling.isActive());
}

TEST_P(PropertyWindow, FillFailureUnloadsAtOnce) {
  AddDevice("10.0.0.5");
  Object(kVendor, 3, 3, 7, "Vendor");  // a page that does not exist
  StoreVariable("10.0.0.5", kVendor, "0", "Acme");
  frmPrpTrs w(*engine);
  EXPECT_FALSE(w.ShowTrs(gTrsInfos().Item("10.0.0.5")));
  EXPECT_TRUE(w.IsUnloaded());
  EXPECT_FALSE(w.tmrPolling.isActive());
  ASSERT_EQ(dialogs.Boxes.size(), 1);
  EXPECT_EQ(dialogs.Boxes[0], "48:The properties of this device cannot be shown.");
  // No device at all.
  frmPrpTrs none(*engine);
  EXPECT_FALSE(none.ShowTrs(nullptr));
  EXPECT_EQ(dialogs.Boxes.last(), "48:No device was given.");
}

TEST_P(PropertyWindow, PortLevelSpreadsOverTheHeadEndChannelPlan) {
  // The head-end's RF tester and its plan: 110.0, 187.3 and 264.6 MHz.
  modeltest::RecordingTransports transports;
  auto he = gHEInfos().Add("127.0.0.20:161");
  he->RfChannelDvcIp = "127.0.0.30";
  he->RfChannelDvcPort = 161;
  AddDevice("127.0.0.30");
  const int plan[][2] = {{11000, 1000}, {18730, 989}, {26460, 980}};
  for (int i = 0; i < 3; ++i) {
    const QString idx = QString::number(i + 1);
    StoreVariable("127.0.0.30", "1.3.6.1.4.1.17409.1.90.9.2.1.2", idx, "1");
    StoreVariable("127.0.0.30", "1.3.6.1.4.1.17409.1.90.9.2.1.3", idx, QString::number(plan[i][0]));
    StoreVariable("127.0.0.30", "1.3.6.1.4.1.17409.1.90.9.2.1.5", idx, QString::number(plan[i][1]));
  }
  AddDevice("0X00A0C9000021", 2, "127.0.0.20:161");
  StoreVariable("0X00A0C9000021", kEq, "1", "10");
  StoreVariable("0X00A0C9000021", kLevel, "1", "95");
  StoreVariable("0X00A0C9000021", kLevel, "2", "0");
  window = Open("0X00A0C9000021");
  const int g = window->FindGridOf(kLevel);
  ASSERT_GT(g, 0);
  EXPECT_EQ(window->Cell(g, 1, 4), "95");
  EXPECT_EQ(window->Cell(g, 0, 4), "110.0M.dBuV");
  EXPECT_EQ(window->Cell(g, 0, 31), "187.3M.dBuV");
  EXPECT_EQ(window->Cell(g, 0, 32), "264.6M.dBuV");
  EXPECT_EQ(window->Cell(g, 1, 31), "949");
  EXPECT_EQ(window->Cell(g, 2, 31), "0");  // port level 0
  EXPECT_EQ(window->Cell(g, 2, 32), "0");
  EXPECT_EQ(window->Cell(g, 1, 33), "");   // no third computed channel
  EXPECT_EQ(window->Cell(g, 1, 100), "1");  // the key column is untouched

  // The chart of a port: channel 1 at the port level, the others computed.
  window->Fgid[g]->setCurrentCell(1, 31);
  window->Fgid_DblClick(g);
  ASSERT_EQ(rf.Calls.size(), 1);
  EXPECT_TRUE(rf.Calls[0].startsWith("map [1] 950,949,")) << rf.Calls[0].toStdString();

  // A device without a head-end: its port level is just a value.
  AddDevice("10.0.0.5");
  StoreVariable("10.0.0.5", kLevel, "1", "95");
  window = Open("10.0.0.5");
  EXPECT_EQ(window->Cell(1, 1, 4), "95");
  EXPECT_EQ(window->ColumnWidth(1, 31), 0);
}

TEST_P(PropertyWindow, ManyChannelsNeverReachTheOffsetsOrTheKey) {
  modeltest::RecordingTransports transports;
  auto he = gHEInfos().Add("127.0.0.20:161");
  he->RfChannelDvcIp = "127.0.0.30";
  he->RfChannelDvcPort = 161;
  AddDevice("127.0.0.30");
  for (int i = 1; i <= 70; ++i) {
    const QString idx = QString::number(i);
    StoreVariable("127.0.0.30", "1.3.6.1.4.1.17409.1.90.9.2.1.2", idx, "1");
    StoreVariable("127.0.0.30", "1.3.6.1.4.1.17409.1.90.9.2.1.3", idx, QString::number(11000 + i * 600));
    StoreVariable("127.0.0.30", "1.3.6.1.4.1.17409.1.90.9.2.1.5", idx, "1000");
  }
  AddDevice("0X00A0C9000021", 2, "127.0.0.20:161");
  StoreVariable("0X00A0C9000021", kEntry + ".46", "1", "2");  // channel 4's offset
  StoreVariable("0X00A0C9000021", kLevel, "1", "95");
  Object(kEntry + ".46", 2, 1, 1, "Offset 4");
  window = Open("0X00A0C9000021");
  const int g = window->FindGridOf(kLevel);
  EXPECT_EQ(window->Cell(g, 1, 46), "2");
  EXPECT_EQ(window->Cell(g, 1, 100), "1");
  EXPECT_FALSE(window->Cell(g, 1, 43).isEmpty());
  EXPECT_EQ(window->Cell(g, 1, 44), "");
}

TEST_P(PropertyWindow, TesterHooksAndRowsToPorts) {
  AddDevice("10.0.0.7")->SysName = "Tester";
  StoreVariable("10.0.0.7", "1.3.6.1.4.1.33826.1.8.2.1", "0", "80");
  StoreVariable("10.0.0.7", "1.3.6.1.4.1.33826.1.8.2.2", "0", "3");
  for (int r = 1; r <= 8; ++r) StoreVariable("10.0.0.7", kTesterLevels + ".3", QString::number(r), "5");
  window = Open("10.0.0.7");
  EXPECT_TRUE(rf.Calls.contains("channels 10"));
  EXPECT_TRUE(rf.Calls.contains("settings 3"));
  EXPECT_TRUE(rf.Calls.contains("data 1=5"));
  const int g = window->FindGridOf(kTesterLevels + ".3");
  // Before a port count arrives a double click does nothing.
  window->Fgid[g]->setCurrentCell(3, 3);
  rf.Calls.clear();
  window->Fgid_DblClick(g);
  EXPECT_TRUE(rf.Calls.isEmpty());
  emit engine->UpDateEvalue(gTrsInfos().Item("10.0.0.7"), "1.3.6.1.4.1.33826.1.8.1.1", "0", "4");
  EXPECT_EQ(window->TesterPortCount(), 4);
  const int ports[] = {1, 2, 3, 4, 1, 2, 3, 4};
  for (int row = 1; row <= 8; ++row) {
    rf.Calls.clear();
    window->Fgid[g]->setCurrentCell(row, 3);
    window->Fgid_DblClick(g);
    ASSERT_EQ(rf.Calls.size(), 1) << row;
    EXPECT_EQ(rf.Calls[0], QStringLiteral("showdata 10.0.0.7 Tester[%1] %1").arg(ports[row - 1]));
    // Refresh is paused around the level window and running again after it.
    EXPECT_TRUE(window->tmrPolling.isActive());
  }
}

TEST_P(PropertyWindow, ValueBoxesOpenTheEditingAction) {
  hooks.Rights = {17, 18};
  AddDevice("10.0.0.5");
  StoreVariable("10.0.0.5", kTemp, "0", "35");
  StoreVariable("10.0.0.5", kName, "2", "b");
  window = Open("10.0.0.5");
  window->show();
  QTest::mouseDClick(window->txtPrp[1], Qt::LeftButton);
  ASSERT_EQ(pages.Calls.size(), 1);
  EXPECT_EQ(pages.Calls[0], "analog 10.0.0.5 " + kTemp + " 0 35");
  // Any key typed into a value box does the same.
  QTest::keyClick(window->txtPrp[1], Qt::Key_A);
  EXPECT_EQ(pages.Calls.size(), 2);
  // A grid cell: its column and the row's key.
  window->Fgid[1]->setCurrentCell(1, 5);
  window->Fgid_DblClick(1);
  ASSERT_EQ(setting.Calls.size(), 1);
  EXPECT_EQ(setting.Calls[0], "set 10.0.0.5 " + kName + " 2 b");
}

TEST_P(PropertyWindow, StateIconTextAndCaption) {
  TrsPtr trs = AddDevice("10.0.0.5");
  trs->NeStatus = 2;
  window = Open("10.0.0.5");
  EXPECT_EQ(window->lblState->text(), "Major alarm");
  EXPECT_TRUE(window->windowTitle().startsWith("Device Properties-["));
  EXPECT_TRUE(window->windowTitle().endsWith("\\10.0.0.5"));
  trs->isOnline = false;
  emit engine->UpDateTrsState(trs);
  EXPECT_NE(window->lblState->text(), "Major alarm");
}

TEST_P(PropertyWindow, TheServiceOpensTheWindowModally) {
  AddDevice("10.0.0.5");
  StoreVariable("10.0.0.5", kTemp, "0", "35");
  StationDeviceWindows service(*engine);
  bool sawWindow = false;
  QTimer::singleShot(50, [&] {
    frmPrpTrs* w = service.Current();
    sawWindow = w && w->isVisible() && w->txtPrp.size() == 2;
    if (w) w->cmdOK->click();
  });
  EXPECT_TRUE(service.ShowTrs(DeviceWindows::PropertyKind::Standard, *gTrsInfos().Item("10.0.0.5"), nullptr));
  EXPECT_TRUE(sawWindow);
  EXPECT_EQ(service.Current(), nullptr);
  EXPECT_TRUE(transport()->Cleared.contains("rnd 10.0.0.5"));
}

TEST_P(PropertyWindow, TheStationsDialogsBehindTheActions) {
  hooks.Rights = {17, 18};
  AddDevice("10.0.0.5");
  AddDevice("0X00A0C9000021", 2, "127.0.0.20:12346");
  StationDeviceWindows service(*engine);      // installs the station's alarm pages
  StationParameterWindows pageWindows(*engine);  // and its value-setting dialog
  QList<SnmpSetTarget> targets;
  ModalAnswerer answerer([&](QDialog* d) {
    if (auto* set = qobject_cast<frmSnmpSet*>(d)) targets << set->Target();
    d->reject();
  });
  // Behind a head-end the dialog reads through the head-end, the device key as community.
  PropertyDoubleClick("0X00A0C9000021", kName + ".1", "a");
  PropertyDoubleClick("10.0.0.5", kName + ".2", "b");
  ASSERT_EQ(targets.size(), 2);
  EXPECT_EQ(targets[0].IpAddress, "127.0.0.20:12346");
  EXPECT_EQ(targets[0].CommunityRead, "0X00A0C9000021");
  EXPECT_EQ(targets[0].MibIndex, "1");
  EXPECT_EQ(targets[1].IpAddress, "10.0.0.5");
  EXPECT_EQ(targets[1].CommunityWrite, "private");
  EXPECT_EQ(answerer.Seen, QStringList({"frmSnmpSet", "frmSnmpSet"}));
  // The analog page and the discrete dialog need the parameter's alarm-property rows.
  PropertyDoubleClick("10.0.0.5", kTemp + ".0", "35");
  Object(kVendor, 128, 2, 1, "Door");
  PropertyDoubleClick("10.0.0.5", kVendor + ".0", "open");
  EXPECT_EQ(answerer.Seen.size(), 2);
}

VELTRIM_INSTANTIATE_ENGINES(PropertyWindow);

// ---------------------------------------------------------------- pictures

QString SampleValue(const cMIBInfo& o) {
  switch (o.DataType) {
    case 128: {
      const cMibEnumItems* items = gMibEnums().Find(o.MibOid);
      return items && items->Count() > 0 ? QString::number((*items->begin())->EValue) : "1";
    }
    case 3: return "56656C7472696D20484643";  // "Veltrim HFC"
    case 4: return "00A0C9000031";
    case 6: return "1.3.6.1.4.1.5591.1.5";
    case 64: return "127.0.0.31";
    default: return "123";
  }
}

class Pictures : public PropertyWindow {
 protected:
  void SetUp() override {
    enginetest::LoadStationDictionary();
    Station::SetUp();
    settings.Keys["LocalPort"] = "0";
    engine = enginetest::MakeEngine(settings, log);
    gDeviceIcons().LoadDeviceIcons();
    QFile::copy(testsupport::BuiltStation() + "/TrsPic/Default.bmp", dir_.filePath("TrsPic/Default.bmp"));
  }
  // Every displayable object under the prefixes, scalars once, table columns for rows.
  void StoreDevice(const QString& key, const QStringList& prefixes, int rows) {
    for (const auto& o : gMIBInfos()) {
      if (!o->DspEnable || o->DataType == 130) continue;
      if (std::none_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return o->MibOid.startsWith(p); }))
        continue;
      const bool column = gMibTables().Item(GetOidParent(o->MibOid)) != nullptr;
      for (int r = 1; r <= (column ? rows : 1); ++r)
        StoreVariable(key, o->MibOid, column ? QString::number(r) : "0", SampleValue(*o));
    }
  }
};

TEST_P(Pictures, ScteAndNscrtvDevicesInBothLanguages) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "pictures once";
  hooks.Rights = {17};
  TrsPtr scte = AddDevice("127.0.0.31", 1);
  scte->SysName = "node1";
  scte->NeStatus = 4;
  // A type, and device nodes under a directory, for the state icon and the caption.
  auto type = gTrsTypeS().Add(5);
  type->TypeNameCn = "光节点";
  type->TypeNameEn = "Optical Node";
  type->Icon = "OptHead";
  scte->TypeID = 5;
  auto area = gDirInfos().Add(1);
  area->DirName = "North";
  area->DirType = cDirInfo::kArea;
  for (auto [id, trs] : {std::pair{2, scte}}) {
    auto node = gDirInfos().Add(id);
    node->DirName = trs->TrsIndex;
    node->DirType = cDirInfo::kDevice;
    node->ParentID = 1;
    trs->DirID = id;
  }
  StoreDevice("127.0.0.31", {"1.3.6.1.4.1.5591.1.3.1.", "1.3.6.1.4.1.5591.1.5.5.1.", "1.3.6.1.4.1.5591.1.5.11.1."}, 4);
  TrsPtr ns = AddDevice("127.0.0.21", 2);
  ns->SysName = "rx1";
  auto nsNode = gDirInfos().Add(3);
  nsNode->DirName = ns->TrsIndex;
  nsNode->DirType = cDirInfo::kDevice;
  nsNode->ParentID = 1;
  ns->DirID = 3;
  ns->TypeID = 5;
  StoreDevice("127.0.0.21", {"1.3.6.1.4.1.17409.1.3.1.", "1.3.6.1.4.1.17409.1.9.3.1.", "1.3.6.1.4.1.17409.1.9.8.1."}, 2);
  for (int language : {1, 2}) {
    gLanguage = language;
    for (const QString& key : {QString("127.0.0.31"), QString("127.0.0.21")}) {
      SCOPED_TRACE(key.toStdString() + (language == 1 ? " zh" : " en"));
      window = Open(key);
      window->show();
      QTest::qWait(20);
      windowchecks::ExpectEveryCaptionTranslated(window.get(), {"lblPrp", "lblWidthTest", "imgTrsPic", "ImgUnit",
                                                                "lblState"});
      EXPECT_FALSE(window->STab->tabText(0).contains("Not Found"));
      EXPECT_FALSE(window->cmdBegin->text().contains('&'));
      for (QLabel* l : window->lblPrp)
        if (l->isVisible()) {
          EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
        }
      for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisible()) {
          EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
        }
      // The grids lie inside their page; OK is the default button.
      for (size_t g = 1; g < window->Fgid.size(); ++g)
        EXPECT_TRUE(window->Fgid[g]->parentWidget()->rect().contains(window->Fgid[g]->geometry())) << g;
      EXPECT_TRUE(window->cmdOK->isDefault());
      EXPECT_FALSE(window->ImgUnit->pixmap().isNull());
      EXPECT_FALSE(window->imgTrsPic->pixmap().isNull());
      EXPECT_TRUE(window->windowTitle().contains("] \\North\\" + key)) << window->windowTitle().toStdString();
      const QString name = QStringLiteral("frmPrpTrs_%1_%2.png").arg(key == "127.0.0.31" ? "scte" : "nscrtv",
                                                                    language == 1 ? "zh" : "en");
      EXPECT_TRUE(window->grab().save(name));
    }
  }
}

VELTRIM_INSTANTIATE_ENGINES(Pictures);

}  // namespace
