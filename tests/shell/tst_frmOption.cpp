// The settings dialog as an operator uses it: pages in both languages, a refused
// field, Apply, OK, Cancel, the close box and the sound file.
#include "frmOption.h"

#include "OptionsFixture.h"
#include "WindowChecks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The dialog with a file choice the test decides.
class TestOption : public frmOption {
 public:
  using frmOption::frmOption;
  QString chosen;

 protected:
  QString AskWaveFile() override { return chosen; }
};

class SettingsDialog : public OptionsDb {
 protected:
  void SetUp() override {
    OptionsDb::SetUp();
    windowchecks::LoadBuiltTexts();
    gLanguage = 2;
    StationFolder::SetAppPath(st().dir.path());  // the error file goes here
  }
  void TearDown() override {
    gLanguage = 2;
    StationFolder::SetAppPath(testsupport::BuiltStation());
    OptionsDb::TearDown();
  }
};

TEST_P(SettingsDialog, EveryPageInBothLanguagesShowsItsTextsUnclipped) {
  st().SetIni("SysOption", "CmtsOption", "1");
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    TestOption dlg(options());
    dlg.show();
    QApplication::processEvents();
    windowchecks::ExpectEveryCaptionTranslated(&dlg, {"lblFile"});
    ASSERT_EQ(dlg.SSTab1->count(), 8);
    EXPECT_TRUE(dlg.cmdOK->isDefault());
    EXPECT_FALSE(dlg.cmdApply->isEnabled());
    for (int page = 0; page < dlg.SSTab1->count(); ++page) {
      SCOPED_TRACE(page);
      dlg.SSTab1->setCurrentIndex(page);
      QApplication::processEvents();
      windowchecks::ExpectNothingClipped(&dlg);
      windowchecks::SavePicture(&dlg, QStringLiteral("frmOption_%1_page%2").arg(language == 1 ? "zh" : "en").arg(page));
    }
    EXPECT_EQ(dlg.SSTab1->tabText(3), "SNMP");
    EXPECT_EQ(dlg.chkInfo[22]->text(), language == 1 ? QStringLiteral("开放语音提示：有报警时循环播放指定的Wav文件（需要声卡）")
                                                     : QStringLiteral("Play the sound file while alarms are listed (needs a sound card)"));
  }
}

TEST_P(SettingsDialog, AFreshDatabaseOpensOnTheDefaultsWithoutAWarningOrAWrite) {
  testsupport::MessageBoxRecorder boxes;
  TestOption dlg(options());
  dlg.show();
  QApplication::processEvents();
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_EQ(dlg.txtInfo[32]->text(), "10");
  EXPECT_EQ(dlg.GetInspectionHours(), 4097u);
  EXPECT_TRUE(dlg.optInfo[53]->isChecked());
  EXPECT_TRUE(dlg.optInfo[82]->isChecked());
  EXPECT_TRUE(dlg.chkInfo[61]->isChecked());
  EXPECT_FALSE(dlg.chkInfo[22]->isChecked());
  EXPECT_FALSE(dlg.cmdSelect->isEnabled());  // the file goes with the sound switch
  EXPECT_TRUE(dlg.fraCmts->isHidden());
  EXPECT_EQ(st().CommonRows(), 0);

  // The first save writes the shared defaults.
  dlg.chkInfo[22]->click();
  EXPECT_TRUE(dlg.cmdSelect->isEnabled());
  EXPECT_TRUE(dlg.cmdApply->isEnabled());
  dlg.cmdApply->click();
  EXPECT_FALSE(dlg.cmdApply->isEnabled());
  EXPECT_EQ(st().Common("RandPollingInterval"), "10");
  EXPECT_EQ(st().Common("PollingInterval"), "4097");
  EXPECT_EQ(st().Common("chkWav"), "1");
  EXPECT_TRUE(options().AlarmSound());
}

TEST_P(SettingsDialog, ARefusedFieldShowsItsPageAndMessageAndWritesNothing) {
  testsupport::MessageBoxRecorder boxes;
  TestOption dlg(options());
  dlg.show();
  QApplication::processEvents();
  const QByteArray iniBefore = st().IniBytes();
  dlg.chkInfo[11]->click();
  dlg.SSTab1->setCurrentIndex(3);
  QApplication::processEvents();
  dlg.txtInfo[44]->selectAll();
  QTest::keyClicks(dlg.txtInfo[44], "11");
  dlg.SSTab1->setCurrentIndex(0);
  dlg.cmdOK->click();

  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_TRUE(boxes.Boxes[0].Text.contains("Time-out")) << boxes.Boxes[0].Text.toStdString();
  EXPECT_TRUE(boxes.Boxes[0].Text.contains("10"));
  EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Exclamation);
  EXPECT_TRUE(dlg.isVisible());  // OK keeps the dialog open on the field
  EXPECT_EQ(dlg.SSTab1->currentIndex(), 3);
  EXPECT_EQ(dlg.txtInfo[44]->text(), "2");
  EXPECT_EQ(st().CommonRows(), 0);
  EXPECT_EQ(st().IniBytes(), iniBefore);

  // The field as reset is accepted, and everything is saved together.
  dlg.cmdOK->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(st().Common("chkDvcDel"), "1");
  EXPECT_EQ(st().Ini("SNMPSetting", "SnmpTimeOut"), "2");
}

TEST_P(SettingsDialog, TheCommunitiesTakeWhatTheDeviceRowsHoldAndNoTextIsCut) {
  const QString hundred(100, 'c');
  const struct {
    int box;
    QString text;
    bool pasted;
    QString refusal;  // empty: saved as typed
    const char* name;  // its CommInfo row
  } cases[] = {
      {41, hundred, false, "", "SnmpCommunity0"},
      {41, hundred + "c", false, "Get, GetNext may hold at most 100 characters.", "SnmpCommunity0"},
      {42, QString(300, 'w'), true, "Set may hold at most 100 characters.", "SnmpCommunity1"},
      {43, QString(300, 't'), false, "", "SnmpCommunity2"},  // stored in the settings table only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.box).arg(c.text.size()).toStdString());
    testsupport::MessageBoxRecorder boxes;
    TestOption dlg(options());
    dlg.show();
    QLineEdit* box = dlg.txtInfo[c.box];
    if (c.pasted) {
      box->setText("public");
      box->selectAll();
      box->insert(c.text);
      EXPECT_EQ(box->text(), "public");  // refused whole, never a part of it
    }
    box->setText(c.text);
    EXPECT_EQ(box->text(), c.text);
    dlg.cmdApply->setEnabled(true);
    dlg.cmdApply->click();
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(boxes.Boxes.empty());
      EXPECT_EQ(st().Common(QLatin1String(c.name)), c.text);
      continue;
    }
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, c.refusal);
    EXPECT_EQ(dlg.SSTab1->currentIndex(), 3);
    EXPECT_TRUE(dlg.cmdApply->isEnabled());
    EXPECT_NE(st().Common(QLatin1String(c.name)), c.text);
  }
  // A number is not cut to fit either: it is refused with its range.
  testsupport::MessageBoxRecorder boxes;
  TestOption dlg(options());
  dlg.show();
  dlg.txtInfo[44]->setText("99999999999999999999999");
  EXPECT_EQ(dlg.txtInfo[44]->text(), "99999999999999999999999");
  dlg.cmdApply->setEnabled(true);
  dlg.cmdApply->click();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_TRUE(boxes.Boxes[0].Text.contains("Time-out")) << boxes.Boxes[0].Text.toStdString();
  EXPECT_TRUE(boxes.Boxes[0].Text.contains("10"));
}

TEST_P(SettingsDialog, ApplyStoresTheTimeOutTheHoursAndTheMode) {
  TestOption dlg(options());
  dlg.show();
  dlg.txtInfo[44]->clear();
  QTest::keyClicks(dlg.txtInfo[44], "3");
  dlg.chk31[0]->click();   // off
  dlg.chk31[23]->click();  // on
  dlg.optInfo[51]->click();
  dlg.cmdApply->click();
  EXPECT_EQ(st().Ini("SNMPSetting", "SnmpTimeOut"), "3");
  EXPECT_EQ(st().Common("PollingInterval"), QString::number((1u << 12) | (1u << 23)));
  EXPECT_EQ(st().Common("SnmpAccessMode"), "1");
  EXPECT_EQ(options().SnmpTimeOut(), 3);
  EXPECT_TRUE(options().IsInspectionHour(23));
  EXPECT_EQ(options().AddressingMode(), AccessMode::Adaptive);
  EXPECT_TRUE(dlg.isVisible());
}

TEST_P(SettingsDialog, CancelAndTheCloseBoxLeaveNothingUnsavedLive) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox);
    TestOption dlg(options());
    dlg.show();
    dlg.chkInfo[22]->click();
    QTest::keyClicks(dlg.txtInfo[41], "secret");
    if (closeBox) dlg.close();
    else dlg.cmdCancel->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(options().AlarmSound());
    EXPECT_EQ(options().ReadCommunity(), "");
    EXPECT_EQ(st().CommonRows(), 0);
    dlg.show();
    EXPECT_FALSE(dlg.chkInfo[22]->isChecked());
    EXPECT_EQ(dlg.txtInfo[41]->text(), "");
    EXPECT_EQ(dlg.SSTab1->currentIndex(), 0);
  }
}

TEST_P(SettingsDialog, AChosenSoundFileIsStoredAtOnceAndSurvivesCancel) {
  st().SetCommon("chkWav", "1");
  TestOption dlg(options());
  dlg.show();
  ASSERT_TRUE(dlg.cmdSelect->isEnabled());
  dlg.chosen = st().dir.filePath("alarm.wav");
  dlg.cmdSelect->click();
  EXPECT_EQ(dlg.lblFile->text(), dlg.chosen);
  EXPECT_EQ(st().Common("AlarmFile"), dlg.chosen);
  dlg.cmdCancel->click();
  EXPECT_EQ(options().AlarmFile(), dlg.chosen);
  EXPECT_EQ(options().PlayableAlarmFile(), "");  // no such file yet

  // Pressing Play with a path that is no wave file plays nothing and fails nothing.
  dlg.show();
  dlg.cmdPlay->click();
  EXPECT_EQ(dlg.lblFile->text(), dlg.chosen);
}

TEST_P(SettingsDialog, MapPageAndCmtsFrameFollowTheAdvancedSwitches) {
  st().SetIni("SysOption", "GisEnable", "0");
  st().SetIni("SysOption", "CmtsOption", "1");
  TestOption dlg(options());
  dlg.show();
  EXPECT_FALSE(dlg.SSTab1->isTabVisible(6));
  EXPECT_FALSE(dlg.fraCmts->isHidden());
  // The hidden frame's box is still saved.
  st().SetIni("SysOption", "CmtsOption", "0");
  dlg.hide();
  dlg.show();
  EXPECT_TRUE(dlg.fraCmts->isHidden());
  dlg.chkInfo[92]->click();
  dlg.cmdApply->click();
  EXPECT_EQ(st().Ini("SysOption", "RemoteCmReading"), "1");
}

TEST_P(SettingsDialog, ADatabaseFailureWhileSavingIsReportedAndKeepsTheDialogOpen) {
  testsupport::MessageBoxRecorder boxes;
  TestOption dlg(options());
  dlg.show();
  dlg.chkInfo[21]->click();
  st().db.Close();
  dlg.cmdOK->click();
  ASSERT_FALSE(boxes.Boxes.empty());  // the error handler's report
  EXPECT_TRUE(boxes.Boxes[0].Text.contains("transaction")) << boxes.Boxes[0].Text.toStdString();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(dlg.cmdApply->isEnabled());
}

TEST_P(SettingsDialog, EnterPressesOkAndEscCancels) {
  TestOption dlg(options());
  dlg.show();
  dlg.SSTab1->setCurrentIndex(3);
  QApplication::processEvents();
  dlg.txtInfo[41]->setFocus();
  QTest::keyClicks(dlg.txtInfo[41], "hfc");
  QTest::keyClick(dlg.txtInfo[41], Qt::Key_Escape);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(st().CommonRows(), 0);

  dlg.show();
  dlg.SSTab1->setCurrentIndex(3);
  QApplication::processEvents();
  dlg.txtInfo[41]->setFocus();
  QTest::keyClicks(dlg.txtInfo[41], "hfc");
  QTest::keyClick(dlg.txtInfo[41], Qt::Key_Return);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(st().Common("SnmpCommunity0"), "hfc");
  EXPECT_EQ(options().ReadCommunity(), "hfc");
}

VELTRIM_INSTANTIATE_ENGINES(SettingsDialog);

}  // namespace
