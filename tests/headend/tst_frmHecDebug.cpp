// The controller's remote-debugging window and its transponder dialog over recording
// transports: the columns by maintenance mode, the walk and what alone ends it, the
// test marks and ratios, the commands, keys and mouse, the sound and automatic refresh
// switches, and the entry the dialog writes.
#include "HeTrsListView.h"
#include "HecDebugFixture.h"
#include "ModalAnswerer.h"
#include "RecordingReports.h"
#include "WindowChecks.h"
#include "cCrtInfo.h"
#include "frmHecDebug.h"
#include "frmHecTrsPrp.h"
#include "modPublicFunction.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace headendtest;

namespace {

const QString kHec = "1.3.6.1.4.1.17409.1.88";
const QString kCol = kHec + ".2.2.1.";

QString walkVars(int row) {
  QStringList v;
  for (int c = 2; c <= 12; ++c) v << kCol + QString::number(c) + (row ? "." + QString::number(row) : QString());
  return v.join(',');
}

class HecDebug : public HecDebugDb {
 protected:
  void TearDown() override {
    gCrtInfo().IsDebug = false;
    HecDebugDb::TearDown();
  }
  // A window on the controller whose first walk found the rows given (table index and
  // MAC), then ended.
  std::unique_ptr<frmHecDebug> Open(std::initializer_list<std::pair<int, QString>> rows, bool maintenance = false) {
    gCrtInfo().IsDebug = maintenance;
    auto w = std::make_unique<frmHecDebug>(*engine);
    w->NewDebug(kHeip, "HEC North");
    for (const auto& [n, mac] : rows)
      Row(n, {"127.0.0." + QString::number(20 + n), mac, "1", StringToHex("t" + QString::number(n)), "0", "0", "0",
              "0", "100", StringToHex(QString::number(n)), "00"});
    Answer("127.0.0.20", 161, {{kCol + "3.1", "x"}}, 0, 161);
    Answer("127.0.0.20", 161, {{kHec + ".4.8.0", "-1"}, {kHec + ".4.9.0", "-1"}});
    Sent();
    return w;
  }
  static QStringList keys(const frmHecDebug& w) {
    QStringList k;
    for (int i = 0; i < w.lvTrs->columnCount(); ++i) k << w.lvTrs->headerItem()->data(i, kColumnKeyRole).toString();
    return k;
  }
  static void select(frmHecDebug& w, int index) {
    w.lvTrs->setCurrentItem(w.Row(index));
    w.Row(index)->setSelected(true);
  }
};

TEST_P(HecDebug, ColumnsFollowMaintenanceMode) {
  windowchecks::LoadBuiltTexts();
  gLanguage = 2;
  struct Case {
    bool Maintenance;
    QStringList Keys, Captions;
  } cases[] = {
      {false, {"C1", "C2", "C3", "C4", "C11", "Function"}, {"No", "IP", "MAC", "OnLine", "Port", "Test"}},
      {true,
       {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "=C7/C6", "C8", "C9", "=C9/C8", "C10", "C12", "C11", "Function"},
       {"No", "IP", "MAC", "OnLine", "Name", "Unicast Sent", "Unicast Answered", "Unicast Ratio", "Carrier Sent",
        "Carrier Received", "Carrier Ratio", "Level", "Status", "Port", "Test"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Maintenance);
    gCrtInfo().IsDebug = c.Maintenance;
    frmHecDebug w(*engine);
    EXPECT_EQ(keys(w), c.Keys);
    QStringList captions;
    for (int i = 0; i < w.lvTrs->columnCount(); ++i) captions << w.lvTrs->headerItem()->text(i);
    EXPECT_EQ(captions, c.Captions);
    EXPECT_EQ(w.cmdMacInfo->isEnabled(), c.Maintenance);
    EXPECT_EQ(w.lvTrs->headerItem()->data(0, Qt::UserRole).toString(), "Number");
    EXPECT_EQ(w.lvTrs->headerItem()->data(1, Qt::UserRole).toString(), "IP");
  }
  gLanguage = 1;
}

TEST_P(HecDebug, WalksTheTableAndOnlyItsEndsStopTheWalk) {
  frmHecDebug w(*engine);
  w.NewDebug(kHeip, "HEC North");
  EXPECT_EQ(w.windowTitle(), "[127.0.0.20:161]-HEC North");
  EXPECT_EQ(Sent(), QStringList{"2 161 " + walkVars(0) + " 7"});
  EXPECT_TRUE(w.Walking());
  EXPECT_FALSE(w.btnRefresh->isEnabled());
  Row(1, {"127.0.0.21", "00A0C9000021", "1", StringToHex("t1"), "10", "9", "0", "0", "100", StringToHex("5"), "00"});
  ASSERT_TRUE(w.Row(1));
  EXPECT_EQ(w.Row(1)->text(0), "1");
  EXPECT_EQ(w.Cell(w.Row(1), "C2"), "127.0.0.21");
  EXPECT_EQ(w.Cell(w.Row(1), "C3"), "00A0C9000021");
  EXPECT_EQ(w.Cell(w.Row(1), "C11"), "5");
  EXPECT_EQ(Sent(), QStringList{"2 161 " + walkVars(1) + " 7"}) << "the next step from the answer's variables";

  // The Set answers of the commands, another host's answer, another port's, a timer
  // tick and the Refresh key do not end the walk or start another.
  Answer("127.0.0.20", 161, {{kHec + ".4.10.0", "0"}}, 0, 163);
  Answer("127.0.0.20", 161, {{kHec + ".1.11.0", "1"}}, 0, 163);
  Answer("127.0.0.30", 161, {{kCol + "3.1", "x"}}, 0, 161);
  Answer("127.0.0.20", 1161, {{kCol + "3.1", "x"}}, 0, 161);
  w.RefreshList();
  QTest::keyClick(&w, Qt::Key_F);
  EXPECT_TRUE(w.Walking());
  EXPECT_TRUE(Sent().isEmpty());

  // The table's end asks for the test numbers and ends the walk.
  Row(2, {"127.0.0.22", "00A0C9000022", "1", StringToHex("t2"), "0", "0", "0", "0", "100", StringToHex("6"), "00"});
  Sent();
  Answer("127.0.0.20", 161, {{kCol + "3.1", "x"}}, 0, 161);
  EXPECT_FALSE(w.Walking());
  EXPECT_TRUE(w.btnRefresh->isEnabled());
  EXPECT_EQ(Sent(), QStringList{"2 160 " + kHec + ".4.8.0," + kHec + ".4.9.0 7"});
  Answer("127.0.0.20", 161, {{kHec + ".4.8.0", "1"}, {kHec + ".4.9.0", "-1"}});
  EXPECT_EQ(w.Cell(w.Row(2), "Function"), "P");

  // Each of the other ends: an error answer, a step that does not move on, the test
  // numbers' answer, the controller reported unreachable.
  for (const char* end : {"error", "no advance", "test numbers", "list fail"}) {
    SCOPED_TRACE(end);
    w.RefreshList();
    ASSERT_TRUE(w.Walking());
    Row(1, {"127.0.0.21", "00A0C9000021", "1", "", "0", "0", "0", "0", "0", "", "00"});
    const QString e = end;
    if (e == "error") Answer("127.0.0.20", 161, {{kCol + "2.1", ""}}, 2, 161);
    else if (e == "no advance") Row(1, {"127.0.0.21", "00A0C9000021", "1", "", "0", "0", "0", "0", "0", "", "00"});
    else if (e == "test numbers") Answer("127.0.0.20", 161, {{kHec + ".4.8.0", "1"}, {kHec + ".4.9.0", "-1"}});
    else emit engine->HETrsListFail(hec);
    EXPECT_FALSE(w.Walking());
    Sent();
  }
  // Another controller's failure leaves the walk running.
  w.RefreshList();
  emit engine->HETrsListFail(gTrsInfos().Add("127.0.0.30:161"));
  EXPECT_TRUE(w.Walking());
}

TEST_P(HecDebug, AWindowForTheBareAddressIgnoresTheAnswersOfPort161) {
  frmHecDebug w(*engine);
  w.NewDebug("127.0.0.20", "HEC North");
  Row(1, {"127.0.0.21", "00A0C9000021", "1"});
  EXPECT_FALSE(w.Row(1));
  EXPECT_TRUE(w.Walking());
}

TEST_P(HecDebug, TestMarksAndRatios) {
  auto w = Open({{1, "00A0C9000021"}, {2, "00A0C9000022"}, {3, "00A0C9000023"}, {4, "00A0C9000024"}}, true);
  // The carrier test runs on 3, then unicast starts there too: "PZ"; stopping unicast leaves "Z".
  Answer("127.0.0.20", 161, {{kHec + ".4.9.0", "3"}}, 0, 163);
  EXPECT_EQ(w->Cell(w->Row(4), "Function"), "Z");
  Answer("127.0.0.20", 161, {{kHec + ".4.8.0", "3"}}, 0, 163);
  EXPECT_EQ(w->Cell(w->Row(4), "Function"), "PZ");
  Answer("127.0.0.20", 161, {{kHec + ".4.8.0", "-1"}}, 0, 163);
  EXPECT_EQ(w->Cell(w->Row(4), "Function"), "Z");
  EXPECT_EQ(w->UnicastNumber(), -1);
  Answer("127.0.0.20", 161, {{kHec + ".4.9.0", "-1"}}, 0, 163);
  EXPECT_EQ(w->Cell(w->Row(4), "Function"), "");
  EXPECT_FALSE(w->Walking());

  // The ratios, blue, in one decimal with a point whatever the locale.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German));
  Row(2, {"127.0.0.22", "00A0C9000022", "1", "", "200", "191", "0", "5"}, 160);
  EXPECT_EQ(w->Cell(w->Row(2), "=C7/C6"), "95.5%");
  EXPECT_EQ(w->Cell(w->Row(2), "=C9/C8"), "0.0%");
  EXPECT_EQ(w->Row(2)->foreground(w->ColumnOf("=C7/C6")).color(), QColor(0, 0, 255));
  QLocale::setDefault(before);
}

TEST_P(HecDebug, CommandsOnTheSelectedRow) {
  auto w = Open({{1, "00A0C9000021"}, {2, "00A0C9000022"}, {3, "00A0C9000023"}});
  w->show();
  // Nothing selected: the row commands do nothing.
  w->ToggleUnicastTest();
  w->ResetTransponder();
  w->DeleteDebugTransponder();
  EXPECT_TRUE(Sent().isEmpty());

  select(*w, 3);
  w->mnuTrsP->trigger();
  w->mnuTrsZ->trigger();
  w->mnuTrsReset->trigger();
  w->btnRegister->trigger();
  EXPECT_EQ(Sent(), QStringList({"0 163 " + kHec + ".4.8.0=2 7", "0 163 " + kHec + ".4.9.0=2 7",
                                 "0 163 " + kHec + ".4.10.0=2 7", "0 163 " + kHec + ".4.3.0=0 7"}));
  EXPECT_TRUE(tones.Notes.isEmpty()) << "the sound is off";
  // With the mark shown, the test stops; with the sound on, a start plays "SetOK", a stop "Set".
  Answer("127.0.0.20", 161, {{kHec + ".4.8.0", "2"}}, 0, 163);
  w->imgSpeaker_Click();
  w->ToggleUnicastTest();
  EXPECT_EQ(Sent(), QStringList{"0 163 " + kHec + ".4.8.0=-1 7"});
  EXPECT_EQ(tones.Notes.size(), 1);
  w->ToggleCarrierTest();
  EXPECT_EQ(tones.Notes.size(), 5);
  Sent();

  // Reboot and delete ask first; Cancel sends nothing.
  {
    testsupport::MessageBoxRecorder cancel(SystemMessageBox::kCancel);
    w->btnReboot->trigger();
    w->mnuTrsDelete->trigger();
    EXPECT_EQ(cancel.Boxes.size(), 2u);
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(w->Row(3));
  }
  w->btnReboot->trigger();
  // The Delete key: the row leaves the list at once, answered or not, on tag 0.
  QTest::keyClick(w->lvTrs, Qt::Key_Delete);
  EXPECT_EQ(Sent(), QStringList({"0 163 " + kHec + ".1.11.0=1 7", "0 163 " + kHec + ".3.9.0=2 0"}));
  EXPECT_FALSE(w->Row(3));

  // The level through the controller with the MAC as community; printing the list.
  select(*w, 2);
  w->mnuTrsLevelSetting->trigger();
  EXPECT_EQ(setting.Calls, QStringList{"at 127.0.0.20:161 00A0C9000022 1.3.6.1.4.1.17409.1.3.2.2.3 0 "});
  testsupport::RecordingReports reports;
  w->btnPrint->trigger();
  EXPECT_TRUE(reports.Calls().isEmpty()) << "no report windows installed";
  StationContext::Current().Install<ReportWindows>(&reports);
  w->btnPrint->trigger();
  StationContext::Current().Install<ReportWindows>(nullptr);
  EXPECT_EQ(reports.Calls(), QStringList{"lvTrs|frmHecDebug.HecDebug|[127.0.0.20:161]-HEC North"});
}

TEST_P(HecDebug, KeysWithTheirShiftStates) {
  auto w = Open({{1, "00A0C9000021"}, {2, "00A0C9000022"}});
  w->show();
  select(*w, 2);
  const Qt::KeyboardModifiers alt = Qt::AltModifier;
  QTest::keyClick(w.get(), Qt::Key_P, alt);
  QTest::keyClick(w.get(), Qt::Key_Z, alt);
  QTest::keyClick(w.get(), Qt::Key_R, alt);
  QTest::keyClick(w.get(), Qt::Key_P);  // without Alt: nothing
  EXPECT_EQ(Sent(), QStringList({"0 163 " + kHec + ".4.8.0=1 7", "0 163 " + kHec + ".4.9.0=1 7",
                                 "0 163 " + kHec + ".4.3.0=0 7"}));
  QTest::keyClick(w.get(), Qt::Key_S, alt);
  EXPECT_TRUE(w->SoundOn());
  QTest::keyClick(w.get(), Qt::Key_L, alt);
  EXPECT_EQ(setting.Calls.size(), 1);
  QTest::keyClick(w.get(), Qt::Key_F);
  EXPECT_EQ(Sent(), QStringList{"2 161 " + walkVars(0) + " 7"});

  // Ctrl+N and Enter act only after their key went down here; Ctrl+Shift+Alt+D only in
  // maintenance mode.
  ModalAnswerer answer;
  QTest::keyRelease(w.get(), Qt::Key_N, Qt::ControlModifier);
  QTest::keyRelease(w.get(), Qt::Key_Return);
  QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  QTest::qWait(50);
  EXPECT_TRUE(answer.Seen.isEmpty());
  QTest::keyClick(w.get(), Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(w.get(), Qt::Key_Return);
  EXPECT_EQ(answer.Seen, QStringList({"frmHecTrsPrp", "frmHecTrsPrp"}));
  // In maintenance mode Ctrl+Shift+Alt+D opens the controller's debug information.
  w.reset();
  auto m = Open({{1, "00A0C9000021"}}, true);
  m->show();
  QTest::keyClick(m.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(answer.Seen.value(2), "frmHecMacInfo");
  EXPECT_TRUE(Sent().contains("0 163 " + kHec + ".6.1.3.0=0 7")) << "its debug mode switched off as it closed";
}

TEST_P(HecDebug, MouseAndTheMenu) {
  auto w = Open({{1, "00A0C9000021"}, {2, "00A0C9000022"}});
  w->show();
  QTest::qWait(20);
  const QPoint onRow = w->lvTrs->visualItemRect(w->Row(2)).center();
  const QPoint empty(10, w->lvTrs->viewport()->height() - 5);
  QTest::mouseClick(w->lvTrs->viewport(), Qt::RightButton, {}, onRow);
  EXPECT_EQ(w->lvTrs->currentItem(), w->Row(2));
  EXPECT_TRUE(w->mnuTrs->isVisible());
  EXPECT_TRUE(w->mnuTrsDelete->isEnabled());
  w->mnuTrs->hide();
  QTest::mouseClick(w->lvTrs->viewport(), Qt::RightButton, {}, empty);
  EXPECT_FALSE(w->mnuTrsDelete->isEnabled());
  EXPECT_TRUE(w->mnuTrsAddNew->isEnabled());
  w->mnuTrs->hide();
  // A press while P is held runs the unicast test on the row pressed.
  QTest::keyPress(w.get(), Qt::Key_P);
  QTest::mousePress(w->lvTrs->viewport(), Qt::LeftButton, {}, w->lvTrs->visualItemRect(w->Row(1)).center());
  QTest::keyRelease(w.get(), Qt::Key_P);
  EXPECT_EQ(Sent(), QStringList{"0 163 " + kHec + ".4.8.0=0 7"});
  ModalAnswerer answer;
  QTest::mouseDClick(w->lvTrs->viewport(), Qt::LeftButton, {}, onRow);
  QTest::mouseDClick(w->lvTrs->viewport(), Qt::LeftButton, {}, empty);
  EXPECT_EQ(answer.Seen, QStringList({"frmHecTrsPrp", "frmHecTrsPrp"}));
}

TEST_P(HecDebug, SwitchesAreKeptAndTheTimerWaitsForTheWalk) {
  {
    auto w = Open({});
    EXPECT_FALSE(w->SoundOn());
    EXPECT_TRUE(w->chkAutoUpdate->isChecked()) << "automatic refresh by default";
    EXPECT_EQ(w->tmrRefreshList.interval(), 1000);
    w->imgSpeaker_Click();
    w->chkAutoUpdate->click();
    EXPECT_EQ(gIniFile().GetString("SysOption", "AutoUpdateListInHecDebug", "?"), "0");
    w->show();
    w->close();
    EXPECT_EQ(gIniFile().GetString("SysOption", "HecDebugSoundEnable", "?"), "True");
  }
  auto w = Open({});
  EXPECT_TRUE(w->SoundOn());
  EXPECT_FALSE(w->chkAutoUpdate->isChecked());
  w->chkAutoUpdate->click();
  // Ticks start a walk while none runs, and nothing while one does.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return w->Walking(); }, 5000));
  EXPECT_EQ(Sent(), QStringList{"2 161 " + walkVars(0) + " 7"});
  QTest::qWait(2200);
  EXPECT_TRUE(Sent().isEmpty());
}

TEST_P(HecDebug, TheTransponderDialogWritesTheEntryThePortAndReadsTheRowBack) {
  auto w = Open({{1, "00A0C9000021"}, {2, "00A0C9000022"}, {3, "0X00A0C9000023"}, {5, "00A0C9000025"}});
  const QString readBack4 = "2 160 " + QStringList({kCol + "2.4", kCol + "3.4", kCol + "4.4", kCol + "5.4", kCol + "6.4",
                                                     kCol + "7.4", kCol + "8.4", kCol + "9.4", kCol + "10.4", kCol + "11.4"})
                                           .join(',') + " 7";
  struct Case {
    const char* What;
    int Index;  // -1 new
    QString Mac, Port;
    QStringList Sent;
    int Notes;
  } cases[] = {
      {"new with a port: number 3, index 4", -1, "0a1b2c3d4e5f", "5",
       {"0 163 " + kHec + ".3.12.0=0A1B2C3D4E5F0300 7", "0 163 " + kCol + "11.4=35 7", readBack4}, 4},
      {"new without a port", -1, "0a1b2c3d4e5f", "", {"0 163 " + kHec + ".3.12.0=0A1B2C3D4E5F0300 7", readBack4}, 0},
      {"edit without changes", 2, "00A0C9000022", "2", {QString(readBack4).replace(".4,", ".2,").replace(".4 ", ".2 ")}, 0},
      {"edit of the MAC", 6, "0a1b2c3d4e5f", "6", {}, 4},
      {"cleared port", 1, "00A0C9000021", "", {"0 163 " + kCol + "11.1=20 7"}, 4},
  };
  w->imgSpeaker_Click();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    tones.Notes.clear();
    frmHecTrsPrp d(*engine, *w);
    if (c.Index < 0) {
      d.ShowNewProperty(kHeip);
      EXPECT_EQ(d.windowTitle(), d.cmdOK->text() == "添加" ? "新建应答器" : d.windowTitle());
    } else {
      const QString tagMac = c.What == QString("edit of the MAC") ? "00A0C9000026" : c.Mac.toUpper();
      d.ShowProperty(kHeip, static_cast<qint16>(c.Index), tagMac, QString::number(c.Index));
    }
    d.txtMac->setText(c.Mac);
    d.txtRX->setText(c.Port);
    d.cmdOK_Click();
    const QStringList got = Sent();
    if (c.What == QString("edit of the MAC")) {
      ASSERT_GE(got.size(), 1);
      EXPECT_EQ(got[0], "0 163 " + kHec + ".3.12.0=0A1B2C3D4E5F0500 7");
    } else if (c.What == QString("cleared port")) {
      ASSERT_GE(got.size(), 2);
      EXPECT_EQ(got[0], c.Sent[0]);
    } else {
      EXPECT_EQ(got, c.Sent);
    }
    EXPECT_EQ(tones.Notes.size(), c.Notes);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }

  // The read-back fills the row without walking on.
  Row(4, {"127.0.0.24", "0A1B2C3D4E5F", "2", "", "0", "0", "0", "0", "0", StringToHex("5")}, 160);
  EXPECT_EQ(w->Cell(w->Row(4), "C3"), "0A1B2C3D4E5F");
  EXPECT_EQ(w->Cell(w->Row(4), "C11"), "5");
  EXPECT_TRUE(Sent().isEmpty());
}

TEST_P(HecDebug, TheTransponderDialogRefusesBadFullAndTakenEntries) {
  auto w = Open({{1, "00A0C9000021"}, {2, "0X00A0C9000022"}});
  struct Case {
    const char* What;
    int Index;
    QString Mac;
    int Text;
  } cases[] = {{"not 12 digits", -1, "0A1B2C3D4E", 4},
               {"not hex", -1, "0A1B2C3D4E5G", 4},
               {"another row's MAC, listed with 0X", 1, "00a0c9000022", 5},
               {"a new one with a listed MAC", -1, "00A0C9000021", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    testsupport::MessageBoxRecorder boxes;
    frmHecTrsPrp d(*engine, *w);
    if (c.Index < 0) d.ShowNewProperty(kHeip);
    else d.ShowProperty(kHeip, static_cast<qint16>(c.Index), "00A0C9000021", "1");
    d.txtMac->setText(c.Mac);
    d.cmdOK_Click();
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, GetLanguageText("frmHecTrsPrp", QStringLiteral("lFunction.%1").arg(c.Text)));
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_NE(d.result(), QDialog::Accepted);
  }
  // A full table: every number taken.
  for (int n = 3; n <= 255; ++n) Row(n, {"127.0.0.1", QStringLiteral("00A0C9%1").arg(n, 6, 10, QLatin1Char('0'))}, 160);
  Sent();
  testsupport::MessageBoxRecorder boxes;
  frmHecTrsPrp d(*engine, *w);
  d.ShowNewProperty(kHeip);
  d.txtMac->setText("0A1B2C3D4E5F");
  d.cmdOK_Click();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, GetLanguageText("frmHecTrsPrp", "lFunction.3"));
  EXPECT_TRUE(Sent().isEmpty());
}

TEST_P(HecDebug, PicturesInBothLanguages) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "pictures once";
  windowchecks::LoadBuiltTexts();
  const int before = gLanguage;
  gIniFile().SetString("SysOption", "HecTrsMacPrefix", "00a0c9");
  for (int language : {1, 2}) {
    gLanguage = language;
    const QString lang = language == 1 ? "zh" : "en";
    for (bool maintenance : {false, true}) {
      SCOPED_TRACE((lang + (maintenance ? " maintenance" : " plain")).toStdString());
      auto w = Open({{1, "00A0C9000021"}, {2, "00A0C9000022"}, {3, "00A0C9000023"}}, maintenance);
      Row(2, {"127.0.0.22", "00A0C9000022", "1", StringToHex("t2"), "200", "191", "80", "70", "100", StringToHex("6"), "00"}, 160);
      Answer("127.0.0.20", 161, {{kHec + ".4.8.0", "1"}}, 0, 163);
      Answer("127.0.0.20", 161, {{kHec + ".4.9.0", "1"}}, 0, 163);
      w->imgSpeaker_Click();
      w->show();
      QTest::qWait(20);
      windowchecks::ExpectEveryCaptionTranslated(w.get(), {"imgSpeaker"});
      windowchecks::SavePicture(w.get(), QStringLiteral("frmHecDebug_%1_%2").arg(maintenance ? "maintenance" : "plain", lang));
      if (maintenance) continue;
      frmHecTrsPrp add(*engine, *w);
      add.ShowNewProperty(kHeip);
      EXPECT_EQ(add.txtMac->text(), "00A0C9") << "the prefix fills the first six digits";
      add.show();
      QTest::qWait(20);
      windowchecks::ExpectEveryCaptionTranslated(&add);
      windowchecks::ExpectNothingClipped(&add);
      windowchecks::SavePicture(&add, "frmHecTrsPrp_new_" + lang);
      frmHecTrsPrp edit(*engine, *w);
      edit.ShowProperty(kHeip, 2, "00A0C9000022", "6");
      edit.show();
      QTest::qWait(20);
      windowchecks::ExpectNothingClipped(&edit);
      windowchecks::SavePicture(&edit, "frmHecTrsPrp_edit_" + lang);
    }
  }
  gLanguage = before;
}

VELTRIM_INSTANTIATE_ENGINES(HecDebug);

}  // namespace
