// The debug-information windows of a controller and a proxy: debug mode held and
// switched off however the window closes, the first reading, the switches, the counters,
// the streams with their 3000 lines, only this controller's answers and traps, the
// frequency dialogs, the reset question, key G, and the pictures.
#include "HecDebugFixture.h"
#include "WindowChecks.h"
#include "frmHecMacInfo.h"
#include "frmHechMacInfo.h"
#include "modPublicFunction.h"
#include "ucListbox.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace headendtest;

namespace {

const QString kHec = "1.3.6.1.4.1.17409.1.88";
const QString kHech = "1.3.6.1.4.1.17409.1.89";

class MacInfo : public HecDebugDb {};

TEST_P(MacInfo, HoldsDebugModeReadsFirstAndSwitchesItOffHoweverItCloses) {
  for (const char* how : {"close box", "return", "escape", "dropped"}) {
    SCOPED_TRACE(how);
    auto w = std::make_unique<frmHecMacInfo>(*engine);
    w->NewDebug(kHeip);
    EXPECT_EQ(w->windowTitle(), "HEC Debug [127.0.0.20:161]");
    EXPECT_TRUE(w->tmrSendDebug.isActive());
    EXPECT_EQ(w->tmrSendDebug.interval(), 4990);
    EXPECT_EQ(Sent(), QStringList({"0 163 " + kHec + ".6.1.3.0=1 7", "1 160 " + kHec + ".4.1.0 7",
                                   "1 160 " + kHec + ".4.2.0 7",
                                   "2 160 " + kHec + ".6.1.4.0," + kHec + ".6.1.5.0," + kHec + ".5.1.0," + kHec +
                                       ".5.2.0," + kHec + ".5.3.0," + kHec + ".5.4.0 7"}));
    w->show();
    const QString how_ = how;
    if (how_ == "close box") w->close();
    else if (how_ == "return") w->cmdReturn->click();
    else if (how_ == "escape") QTest::keyClick(w.get(), Qt::Key_Escape);
    else w.reset();
    EXPECT_EQ(Sent(), QStringList({"0 163 " + kHec + ".6.1.3.0=0 7"}));
    if (w) {
      EXPECT_FALSE(w->tmrSendDebug.isActive());
    }
    w.reset();
    EXPECT_TRUE(Sent().isEmpty()) << "switched off once";
  }
}

TEST_P(MacInfo, ShowsOnlyThisControllersAnswers) {
  frmHecMacInfo w(*engine);
  w.NewDebug(kHeip);
  Sent();
  for (QLabel* l : w.lblInfo) EXPECT_TRUE(l->text().isEmpty());
  Answer("127.0.0.20", 161,
         {{kHec + ".5.1.0", "12"}, {kHec + ".5.2.0", "1"}, {kHec + ".5.3.0", "30"}, {kHec + ".5.4.0", "2"},
          {kHec + ".4.1.0", "4200"}, {kHec + ".4.2.0", "86000"}, {kHec + ".6.1.4.0", "0"}, {kHec + ".6.1.5.0", "1"}});
  const QStringList shown{"12", "1", "30", "2", "4200", "86000"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w.lblInfo[i]->text(), shown[i]) << i;
  // An SNMP switch read as 0: "&Start", the picture "Stop", and the button switches it on.
  EXPECT_EQ(w.cmdSnmpStop->text(), "&Start");
  EXPECT_EQ(w.imgSnmp->property("Picture").toString(), "Stop");
  EXPECT_EQ(w.cmdMacStop->text(), "S&top");
  EXPECT_EQ(w.imgMac->property("Picture").toString(), "Run");
  w.cmdSnmpStop->click();
  w.cmdMacStop->click();
  EXPECT_EQ(Sent(), QStringList({"0 163 " + kHec + ".6.1.4.0=1 7", "0 163 " + kHec + ".6.1.5.0=0 7"}));

  // Another port, another host, an error answer: nothing changes.
  Answer("127.0.0.20", 1161, {{kHec + ".5.1.0", "99"}});
  Answer("127.0.0.21", 161, {{kHec + ".5.1.0", "98"}});
  Answer("127.0.0.20", 161, {{kHec + ".5.1.0", "97"}}, 2);
  EXPECT_EQ(w.lblInfo[0]->text(), "12");
  // A window opened for the bare address is not this port's.
  frmHecMacInfo bare(*engine);
  bare.NewDebug("127.0.0.20");
  Answer("127.0.0.20", 161, {{kHec + ".5.1.0", "13"}});
  EXPECT_EQ(w.lblInfo[0]->text(), "13");
  EXPECT_TRUE(bare.lblInfo[0]->text().isEmpty());
}

TEST_P(MacInfo, StreamsFillFromThisControllersTrapsUntilUnticked) {
  frmHecMacInfo w(*engine);
  w.NewDebug(kHeip);
  w.show();
  const QString e = kHec + ".6";
  Trap("127.0.0.20", e,
       {{kHec + ".6.2.1.0", StringToHex("snmp 1")}, {kHec + ".6.2.2.0", StringToHex("mac 1")},
        {kHec + ".6.2.3.0", StringToHex("event 1")}, {kHec + ".5.1.0", "5"}});
  for (int n = 0; n < 3; ++n) ASSERT_EQ(w.lstInfo[n]->ListCount(), 1) << n;
  EXPECT_EQ(w.lstInfo[0]->lstFace->item(0)->text(), "snmp 1");
  EXPECT_EQ(w.lstInfo[2]->lstFace->item(0)->text(), "event 1");
  EXPECT_EQ(w.lblInfo[0]->text(), "5");
  // A second controller's traps leave the window as it is.
  Trap("127.0.0.30", e, {{kHec + ".6.2.1.0", StringToHex("other")}, {kHec + ".5.1.0", "77"}});
  EXPECT_EQ(w.lstInfo[0]->ListCount(), 1);
  EXPECT_EQ(w.lblInfo[0]->text(), "5");
  // Key G unticks "Message Rcv": lines are dropped, counters still move; G again ticks it.
  QTest::keyClick(&w, Qt::Key_G);
  EXPECT_FALSE(w.chkShowMessage->isChecked());
  Trap("127.0.0.20", e, {{kHec + ".6.2.1.0", StringToHex("snmp 2")}, {kHec + ".5.1.0", "6"}});
  EXPECT_EQ(w.lstInfo[0]->ListCount(), 1);
  EXPECT_EQ(w.lblInfo[0]->text(), "6");
  QTest::keyClick(&w, Qt::Key_G);
  EXPECT_TRUE(w.chkShowMessage->isChecked());
  // A double click clears that stream alone.
  QTest::mouseDClick(w.lstInfo[1]->lstFace->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(w.lstInfo[1]->ListCount(), 0);
  EXPECT_EQ(w.lstInfo[2]->ListCount(), 1);
}

TEST_P(MacInfo, The3001stMessageClearsItsList) {
  frmHecMacInfo w(*engine);
  w.NewDebug(kHeip);
  for (int i = 2; i <= 3000; ++i) Trap("127.0.0.20", kHec + ".6", {{kHec + ".6.2.1.0", StringToHex(QString::number(i))}});
  Trap("127.0.0.20", kHec + ".6", {{kHec + ".6.2.1.0", StringToHex("one more")}});
  EXPECT_EQ(w.lstInfo[0]->ListCount(), 3000);
  Trap("127.0.0.20", kHec + ".6", {{kHec + ".6.2.1.0", StringToHex("3001st")}});
  ASSERT_EQ(w.lstInfo[0]->ListCount(), 1);
  EXPECT_EQ(w.lstInfo[0]->lstFace->item(0)->text(), "3001st");
}

TEST_P(MacInfo, ClearResetAndTheFrequencyDialogs) {
  frmHecMacInfo w(*engine);
  w.NewDebug(kHeip);
  Answer("127.0.0.20", 161, {{kHec + ".4.1.0", "4200"}, {kHec + ".4.2.0", "86000"}});
  Sent();
  w.cmdMacClear->click();
  EXPECT_EQ(Sent(), QStringList({"0 163 " + kHec + ".5.5.0=1 7"}));
  {
    testsupport::MessageBoxRecorder cancel(SystemMessageBox::kCancel);
    w.cmdResetall->click();
    ASSERT_EQ(cancel.Boxes.size(), 1u);
    EXPECT_EQ(cancel.Boxes[0].Buttons, SystemMessageBox::Buttons::OkCancel);
    EXPECT_TRUE(Sent().isEmpty()) << "Cancel sends nothing";
    w.lblInfo_DblClick(5);
    EXPECT_TRUE(setting.Calls.isEmpty()) << "the down frequency is not changed after Cancel";
  }
  w.cmdResetall->click();
  EXPECT_EQ(Sent(), QStringList({"0 163 " + kHec + ".4.10.0=254 7"}));
  // The station's default community, the one of the head-end queries.
  QTest::mouseDClick(w.lblInfo[4], Qt::LeftButton);
  w.lblInfo_DblClick(5);
  w.lblInfo_DblClick(0);
  EXPECT_EQ(setting.Calls, QStringList({"at 127.0.0.20:161 public " + kHec + ".4.1 0 4200",
                                        "at 127.0.0.20:161 public " + kHec + ".4.2 0 86000"}));
}

TEST_P(MacInfo, TheProxysWindowNamesTheDeviceAndListsTwoStreams) {
  frmHechMacInfo w(*engine);
  w.NewDebug(kHeip, 3);
  w.show();
  EXPECT_EQ(w.windowTitle(), "HEC Debug [127.0.0.20:161]");
  EXPECT_EQ(Sent(), QStringList({"0 163 " + kHech + ".4.1.3.0=1 7", "2 160 " + kHech + ".4.1.4.0 7",
                                 "0 163 " + kHech + ".4.1.5.0=3 7"}));
  Answer("127.0.0.20", 161, {{kHech + ".4.1.4.0", "0"}});
  EXPECT_EQ(w.cmdSnmpStop->text(), "&Start");
  w.cmdSnmpStop->click();
  EXPECT_EQ(Sent(), QStringList({"0 163 " + kHech + ".4.1.4.0=1 7"}));
  Trap("127.0.0.20", kHech + ".4", {{kHech + ".4.2.2.0", StringToHex("dev 3")}});
  Trap("127.0.0.30", kHech + ".4", {{kHech + ".4.2.1.0", StringToHex("other")}});
  EXPECT_EQ(w.lstInfo[0]->count(), 0);
  ASSERT_EQ(w.lstInfo[1]->count(), 1);
  EXPECT_EQ(w.lstInfo[1]->item(0)->text(), "dev 3");
  w.close();
  EXPECT_EQ(Sent(), QStringList({"0 163 " + kHech + ".4.1.3.0=0 7"}));
}

TEST_P(MacInfo, PicturesInBothLanguages) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "pictures once";
  windowchecks::LoadBuiltTexts();
  const int before = gLanguage;
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    frmHecMacInfo w(*engine);
    w.NewDebug(kHeip);
    Answer("127.0.0.20", 161, {{kHec + ".5.1.0", "120"}, {kHec + ".5.2.0", "0"}, {kHec + ".4.1.0", "4200"},
                               {kHec + ".4.2.0", "86000"}, {kHec + ".6.1.4.0", "1"}, {kHec + ".6.1.5.0", "0"}});
    for (int i = 1; i <= 30; ++i)
      Trap("127.0.0.20", kHec + ".6", {{kHec + ".6.2.1.0", StringToHex(QStringLiteral("snmp message %1").arg(i))},
                                       {kHec + ".6.2.3.0", StringToHex(QStringLiteral("event %1").arg(i))}});
    w.show();
    QTest::qWait(20);
    windowchecks::ExpectEveryCaptionTranslated(&w, {"lblInfo", "imgSnmp", "imgMac"});
    EXPECT_EQ(w.cmdResetall->text().contains("ResetAll"), language == 2);
    windowchecks::ExpectNothingClipped(&w);
    windowchecks::SavePicture(&w, QStringLiteral("frmHecMacInfo_%1").arg(language == 1 ? "zh" : "en"));
    frmHechMacInfo h(*engine);
    h.NewDebug(kHeip, 1);
    h.show();
    QTest::qWait(20);
    windowchecks::ExpectEveryCaptionTranslated(&h, {"imgSnmp"});
    windowchecks::ExpectNothingClipped(&h);
    windowchecks::SavePicture(&h, QStringLiteral("frmHechMacInfo_%1").arg(language == 1 ? "zh" : "en"));
  }
  gLanguage = before;
}

VELTRIM_INSTANTIATE_ENGINES(MacInfo);

}  // namespace
