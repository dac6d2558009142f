// The advanced settings: the switches, Apply at once (the main window's menus and map
// follow), the marker switches, Cancel.
#include "frmOptionAdv.h"

#include "OptionsFixture.h"
#include "DemoNetwork.h"
#include "FakeSession.h"
#include "IniStore.h"
#include "frmMain.h"
#include "PasswordHash.h"
#include "WindowChecks.h"
#include "cCrtInfo.h"
#include "ModalAnswerer.h"
#include "frmMarkerEntry.h"
#include "frmOption.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <map>

namespace {

// The dialog with marker answers the test gives; each question is recorded.
class TestOptionAdv : public frmOptionAdv {
 public:
  using frmOptionAdv::frmOptionAdv;
  std::deque<std::optional<QString>> answers;
  std::vector<std::pair<int, bool>> asked;

 protected:
  std::optional<QString> AskMarker(int index, bool defining) override {
    asked.emplace_back(index, defining);
    if (answers.empty()) return std::nullopt;
    std::optional<QString> a = answers.front();
    answers.pop_front();
    return a;
  }
};

class AdvancedDialog : public OptionsDb {
 protected:
  void SetUp() override {
    OptionsDb::SetUp();
    windowchecks::LoadBuiltTexts();
    gLanguage = 2;
    gCrtInfo().SystemUnLoacked = false;
  }
  void TearDown() override {
    gLanguage = 2;
    gCrtInfo().SystemUnLoacked = false;
    OptionsDb::TearDown();
  }
};

TEST_P(AdvancedDialog, ItsPagesInBothLanguagesShowTheirTextsUnclipped) {
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    TestOptionAdv dlg(options());
    dlg.show();
    QApplication::processEvents();
    windowchecks::ExpectEveryCaptionTranslated(&dlg, {"lblHecState"});
    EXPECT_TRUE(dlg.cmdOK->isDefault());
    ASSERT_EQ(dlg.SSTab1->count(), 2);
    for (int page = 0; page < dlg.SSTab1->count(); ++page) {
      SCOPED_TRACE(page);
      dlg.SSTab1->setCurrentIndex(page);
      QApplication::processEvents();
      windowchecks::ExpectNothingClipped(&dlg);
      windowchecks::SavePicture(&dlg, QStringLiteral("frmOptionAdv_%1_page%2").arg(language == 1 ? "zh" : "en").arg(page));
    }
    EXPECT_EQ(dlg.chkInfo[18]->text(), language == 1 ? QStringLiteral("系统解锁") : QStringLiteral("System unlock"));
    EXPECT_EQ(dlg.SSTab1->tabText(1), language == 1 ? QStringLiteral("密码") : QStringLiteral("Passwords"));
    EXPECT_FALSE(dlg.lblHecState->text().isEmpty());
    EXPECT_EQ(dlg.txtHecPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.txtHecConfirm->echoMode(), QLineEdit::Password);
  }
}

// The head-end controller password, typed in the dialog's two masked fields: a typo in
// the second entry saves nothing at all, matching entries store only the hash.
TEST_P(AdvancedDialog, TheHecPasswordIsSetTypedTwiceAndKeptOnlyAsItsHash) {
  testsupport::MessageBoxRecorder boxes;
  {
    frmOptionAdv dlg(options());
    dlg.show();
    EXPECT_EQ(dlg.lblHecState->text(),
              "This station has no head-end controller password: outside maintenance mode every debug-level set is "
              "refused. Type one twice below to set it.");
    dlg.chkInfo[15]->click();
    dlg.SSTab1->setCurrentIndex(1);
    QTest::keyClicks(dlg.txtHecPassword, "Hec-Pass-1");
    QTest::keyClicks(dlg.txtHecConfirm, "Hec-Pass-2");
    EXPECT_EQ(dlg.txtHecPassword->displayText(), QString(10, dlg.txtHecPassword->displayText().at(0)));
    EXPECT_NE(dlg.txtHecPassword->displayText(), "Hec-Pass-1");
    windowchecks::SavePicture(&dlg, QStringLiteral("frmOptionAdv_en_page1_typed"));
    dlg.cmdOK->click();
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, "The two entries differ: the password is not changed.");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.txtHecConfirm->text().isEmpty());
    EXPECT_EQ(st().Ini("SysOption", "HecPasswordHash"), "");
    EXPECT_EQ(st().Ini("SysOption", "LanguageOption"), "0");  // nothing else either
    EXPECT_TRUE(dlg.cmdApply->isEnabled());

    QTest::keyClicks(dlg.txtHecConfirm, "Hec-Pass-1");
    dlg.cmdApply->click();
    EXPECT_EQ(boxes.Boxes.size(), 1u);
    const QString stored = st().Ini("SysOption", "HecPasswordHash");
    EXPECT_TRUE(PasswordHash::Verify("Hec-Pass-1", stored)) << stored.toStdString();
    EXPECT_FALSE(st().IniBytes().contains("Hec-Pass-1"));
    EXPECT_EQ(st().Ini("SysOption", "LanguageOption"), "1");
    EXPECT_TRUE(dlg.txtHecPassword->text().isEmpty());
    EXPECT_TRUE(dlg.txtHecConfirm->text().isEmpty());
    EXPECT_EQ(dlg.lblHecState->text(),
              "This station has a head-end controller password. Type a new one twice below to replace it.");
    // Empty fields leave it as it is.
    dlg.cmdOK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(st().Ini("SysOption", "HecPasswordHash"), stored);
  }
  frmOptionAdv again(options());
  QTest::keyClicks(again.txtHecPassword, "Hec-Pass-3");
  QTest::keyClicks(again.txtHecConfirm, "Hec-Pass-3");
  again.cmdOK->click();
  EXPECT_TRUE(PasswordHash::Verify("Hec-Pass-3", st().Ini("SysOption", "HecPasswordHash")));
  EXPECT_FALSE(PasswordHash::Verify("Hec-Pass-1", st().Ini("SysOption", "HecPasswordHash")));
}

// The marker prompt itself: masked, and asking twice while the station defines its
// marker, where a typo in the second entry is caught before it becomes the marker.
TEST_P(AdvancedDialog, AFirstMarkerIsTypedTwiceInMaskedFields) {
  testsupport::MessageBoxRecorder boxes;
  for (int language : {1, 2}) {
    gLanguage = language;
    frmOptionAdv dlg(options());
    dlg.show();
    ModalAnswerer answer([&](QDialog* d) {
      auto* prompt = qobject_cast<frmMarkerEntry*>(d);
      ASSERT_NE(prompt, nullptr);
      EXPECT_EQ(prompt->txtMarker->echoMode(), QLineEdit::Password);
      EXPECT_EQ(prompt->txtConfirm->echoMode(), QLineEdit::Password);
      EXPECT_TRUE(prompt->txtConfirm->isVisible());
      windowchecks::ExpectEveryCaptionTranslated(prompt, {"lblPrompt"});
      windowchecks::ExpectNothingClipped(prompt);
      QTest::keyClicks(prompt->txtMarker, "Night-Shift-7");
      QTest::keyClicks(prompt->txtConfirm, "Night-Shift-8");
      windowchecks::SavePicture(prompt, QStringLiteral("frmMarkerEntry_%1").arg(language == 1 ? "zh" : "en"));
      prompt->cmdOK->click();
      EXPECT_TRUE(prompt->isVisible());  // the typo is caught
      EXPECT_TRUE(prompt->txtConfirm->text().isEmpty());
      QTest::keyClicks(prompt->txtConfirm, "Night-Shift-7");
      prompt->cmdOK->click();
    });
    boxes.Boxes.clear();
    dlg.chkInfo[18]->click();
    EXPECT_EQ(answer.Seen, QStringList{"frmMarkerEntry"});
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, language == 1 ? QString::fromUtf8("两次输入不一致，请再输入一次。")
                                                 : QStringLiteral("The two entries differ. Enter it again."));
    EXPECT_TRUE(dlg.chkInfo[18]->isChecked());
    dlg.cmdCancel->click();  // the first language's marker is not kept
  }
  EXPECT_EQ(st().Ini("SysOption", "SystemUnLockMarker"), "");

  // Defined once, it is asked for once.
  {
    frmOptionAdv define(options());
    ModalAnswerer typed([](QDialog* d) {
      auto* prompt = qobject_cast<frmMarkerEntry*>(d);
      QTest::keyClicks(prompt->txtMarker, "Night-Shift-7");
      QTest::keyClicks(prompt->txtConfirm, "Night-Shift-7");
      prompt->cmdOK->click();
    });
    define.chkInfo[18]->click();
    define.cmdOK->click();
  }
  ASSERT_TRUE(PasswordHash::Verify("Night-Shift-7", st().Ini("SysOption", "SystemUnLockMarker")));
  frmOptionAdv check(options());
  check.show();
  check.chkInfo[18]->click();  // off
  ModalAnswerer once([](QDialog* d) {
    auto* prompt = qobject_cast<frmMarkerEntry*>(d);
    EXPECT_FALSE(prompt->txtConfirm->isVisible());
    EXPECT_FALSE(prompt->lblConfirm->isVisible());
    QTest::keyClicks(prompt->txtMarker, "Night-Shift-7");
    prompt->cmdOK->click();
  });
  check.chkInfo[18]->click();
  EXPECT_TRUE(check.chkInfo[18]->isChecked());
  EXPECT_EQ(once.Seen, QStringList{"frmMarkerEntry"});
}

TEST_P(AdvancedDialog, AFreshStationShowsOnlyTheMapTicked) {
  TestOptionAdv dlg(options());
  for (int i = 10; i <= 20; ++i) EXPECT_EQ(dlg.chkInfo[i]->isChecked(), i == 13) << i;
  EXPECT_FALSE(dlg.cmdApply->isEnabled());
  EXPECT_EQ(st().Ini("SysOption", "GisEnable"), "True");
  EXPECT_EQ(st().Ini("SysOption", "HecEneble"), "0");
}

TEST_P(AdvancedDialog, TickingSystemUnlockAsksForTheMarkerAndUnlocksAtOnce) {
  testsupport::MessageBoxRecorder boxes;
  {
    TestOptionAdv dlg(options());
    dlg.show();
    dlg.answers = {QString("Night-Shift-7")};
    dlg.chkInfo[18]->click();
    ASSERT_EQ(dlg.asked.size(), 1u);
    EXPECT_EQ(dlg.asked[0], std::make_pair(18, true));  // the station had none
    EXPECT_TRUE(dlg.chkInfo[18]->isChecked());
    EXPECT_FALSE(gCrtInfo().SystemUnLoacked);  // not before Apply
    dlg.cmdApply->click();
    EXPECT_TRUE(gCrtInfo().SystemUnLoacked);
    EXPECT_TRUE(options().SystemUnlocked());
    EXPECT_FALSE(st().IniBytes().contains("Night-Shift-7"));
    EXPECT_TRUE(PasswordHash::Verify("Night-Shift-7", st().Ini("SysOption", "SystemUnLockMarker")));
    dlg.chkInfo[18]->click();  // off: asks nothing
    EXPECT_EQ(dlg.asked.size(), 1u);
    dlg.cmdOK->click();
    EXPECT_FALSE(gCrtInfo().SystemUnLoacked);
    EXPECT_EQ(st().Ini("SysOption", "SystemUnLockInfo"), "");
  }
  // Now the marker exists: a wrong one (wrong case) is refused, a cancel says nothing.
  TestOptionAdv dlg(options());
  dlg.show();
  EXPECT_FALSE(dlg.chkInfo[18]->isChecked());
  dlg.answers = {QString("night-shift-7"), std::nullopt, QString("Night-Shift-7")};
  dlg.chkInfo[18]->click();
  EXPECT_FALSE(dlg.chkInfo[18]->isChecked());
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Wrong marker: the switch stays off.");
  EXPECT_FALSE(dlg.cmdApply->isEnabled());
  dlg.chkInfo[18]->click();
  EXPECT_FALSE(dlg.chkInfo[18]->isChecked());
  EXPECT_EQ(boxes.Boxes.size(), 1u);
  dlg.chkInfo[18]->click();
  EXPECT_TRUE(dlg.chkInfo[18]->isChecked());
  EXPECT_EQ(dlg.asked.back(), std::make_pair(18, false));
  dlg.cmdOK->click();
  EXPECT_TRUE(gCrtInfo().SystemUnLoacked);
  EXPECT_FALSE(options().RemoteCenterShown());  // a marker of its own
}

TEST_P(AdvancedDialog, CancelWritesNothingAndOkSavesEvenUnchanged) {
  QSignalSpy applied(&options(), &cStationOptions::AdvancedApplied);
  {
    TestOptionAdv dlg(options());
    dlg.show();
    const QByteArray before = st().IniBytes();
    dlg.chkInfo[10]->click();
    dlg.chkInfo[20]->click();
    dlg.cmdCancel->click();
    EXPECT_EQ(st().IniBytes(), before);
    EXPECT_EQ(applied.count(), 0);
  }
  st().SetIni("SysOption", "chkShowReport", "sometimes");
  TestOptionAdv dlg(options());
  dlg.show();
  EXPECT_FALSE(dlg.chkInfo[11]->isChecked());
  dlg.cmdOK->click();
  EXPECT_EQ(applied.count(), 1);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(st().Ini("SysOption", "chkShowReport"), "sometimes");  // kept, not "1"
}

VELTRIM_INSTANTIATE_ENGINES(AdvancedDialog);

// The dialog over the station's own options, with the main window open.
class AdvancedOverTheMainWindow : public shelltest::DemoStation {
 protected:
  void SetUp() override {
    DemoStation::SetUp();
    gCrtInfo().SystemUnLoacked = false;
    w = std::make_unique<frmMain>(&session);
    frmMain::Services s;
    s.ExitProgram = [] {};
    w->SetServices(s);
    w->LoadFace();
    w->show();
  }
  void TearDown() override {
    w.reset();
    gCrtInfo().SystemUnLoacked = false;
    DemoStation::TearDown();
  }
  // The items the advanced switches show, as the main window shows them now.
  std::map<std::string, bool> Shown() const {
    std::map<std::string, bool> m;
    for (const char* item : {"mnuToolReport", "mnuToolsLanguage", "mnuCfgAlmPrpMdf", "mnuHeDebug", "mnuViewMap"})
      m[item] = w->Item(QLatin1String(item))->isVisible();
    m["map tab"] = w->tabRight->isTabVisible(1);
    return m;
  }
  shelltest::FakeSession session{QSet<int>{18}};
  std::unique_ptr<frmMain> w;
};

TEST_P(AdvancedOverTheMainWindow, ApplyChangesTheMenusAndTheMapAtOnce) {
  using Items = std::map<std::string, bool>;
  const Items before{{"mnuToolReport", false}, {"mnuToolsLanguage", false}, {"mnuCfgAlmPrpMdf", false},
                     {"mnuHeDebug", false},    {"mnuViewMap", true},        {"map tab", true}};
  EXPECT_EQ(Shown(), before);
  QSignalSpy applied(&gStationOptions(), &cStationOptions::AdvancedApplied);
  {
    TestOptionAdv dlg(gStationOptions(), w.get());
    dlg.show();
    for (int box : {11, 13, 15, 16, 17}) dlg.chkInfo[box]->click();
    EXPECT_TRUE(dlg.cmdApply->isEnabled());
    dlg.cmdApply->click();
    ASSERT_EQ(applied.count(), 1);
    const auto menus = applied.at(0).at(0).value<cAdvancedMenus>();
    EXPECT_FALSE(menus.GisMap);
    EXPECT_TRUE(menus.mnuToolsLanguage);
    EXPECT_TRUE(menus.mnuToolReport);
    EXPECT_EQ(IniStore::GetProfileString(gIniFile().FileName, "SysOption", "GisEnable", 100), "0");
    EXPECT_FALSE(dlg.cmdApply->isEnabled());
    // The main window follows at once, without a new login.
    EXPECT_EQ(Shown(), (Items{{"mnuToolReport", true}, {"mnuToolsLanguage", true}, {"mnuCfgAlmPrpMdf", true},
                              {"mnuHeDebug", true},    {"mnuViewMap", false},      {"map tab", false}}));
    EXPECT_TRUE(w->Item("mnuCfgAlmPrpMdf")->isEnabled());
    windowchecks::SavePicture(w.get(), QStringLiteral("frmOptionAdv_applied_main_window"));
    // The settings dialog then leaves out its map page.
    frmOption settings(gStationOptions());
    settings.show();
    EXPECT_FALSE(settings.SSTab1->isTabVisible(6));
    // OK with the switches back off: back as before.
    for (int box : {11, 13, 15, 16, 17}) dlg.chkInfo[box]->click();
    dlg.cmdOK->click();
  }
  EXPECT_EQ(applied.count(), 2);
  EXPECT_EQ(Shown(), before);
  // Without its right the calibration item is still shown, as at login: its command
  // says what it needs.
  session.Rights.clear();
  TestOptionAdv dlg(gStationOptions(), w.get());
  dlg.chkInfo[16]->click();
  dlg.cmdOK->click();
  EXPECT_TRUE(w->Item("mnuCfgAlmPrpMdf")->isVisible());
  EXPECT_TRUE(w->Item("mnuCfgAlmPrpMdf")->isEnabled());
}

VELTRIM_INSTANTIATE_ENGINES(AdvancedOverTheMainWindow);

}  // namespace
