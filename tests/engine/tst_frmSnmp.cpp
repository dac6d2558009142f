// The engine window: its texts in both languages, its close box hiding it, the
// protocol list's clicks; pictures of it in both languages.
#include "EngineFixture.h"
#include "StationFolder.h"
#include "frmSnmp.h"
#include "ManagerTransport.h"
#include "TestSupport.h"
#include "modPublicFunction.h"
#include "modSnmpPack.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

TEST(frmSnmp, TextsPicturesAndTheCloseBox) {
  modeltest::ResetModel();
  StationFolder::SetAppPath(testsupport::BuiltStation());
  LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
  LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  Settings settings;
  settings.Keys["LocalPort"] = "0";
  std::vector<SentRequest> log;
  auto engine = MakeEngine(settings, log);
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    frmSnmp w(*engine);
    EXPECT_EQ(w.windowTitle(), language == 1 ? QStringLiteral("SNMP数据报收发") : QStringLiteral("SNMP Traffic"));
    EXPECT_EQ(w.findChild<QLabel*>("lblCaptionTimeOut")->text(),
              language == 1 ? QStringLiteral("SNMP超时报：") : QStringLiteral("Time-outs:"));
    EXPECT_EQ(w.findChild<QLabel*>("lblCaptionDropAnswer")->text(),
              language == 1 ? QStringLiteral("丢弃应答：") : QStringLiteral("Dropped answers:"));
    EXPECT_EQ(w.findChild<QLabel*>("lblCaptionDropTrap")->text(),
              language == 1 ? QStringLiteral("丢弃Trap：") : QStringLiteral("Dropped traps:"));
    for (QLabel* l : {w.lblSend, w.lblReceive, w.lblErrSNMP, w.lblErrReceive, w.lblDropAnswer, w.lblTimeOut,
                      w.lblRetry, w.lblTrap, w.lblDropTrap})
      EXPECT_EQ(l->text(), "0");
    w.show();
    QTest::qWait(20);
    w.grab().save(QStringLiteral("frmSnmp_%1.png").arg(language == 1 ? "zh" : "en"));
    for (QLabel* l : w.findChildren<QLabel*>())
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->objectName().toStdString();

    w.lstSnmp->addItem("Send 127.0.0.1:161 30 26 02 01 00");
    QTest::mouseClick(w.lstSnmp->viewport(), Qt::LeftButton, {},
                      w.lstSnmp->visualItemRect(w.lstSnmp->item(0)).center());
    EXPECT_EQ(w.txtSnmp->text(), "Send 127.0.0.1:161 30 26 02 01 00");
    QTest::mouseDClick(w.lstSnmp->viewport(), Qt::LeftButton, {},
                       w.lstSnmp->visualItemRect(w.lstSnmp->item(0)).center());
    EXPECT_EQ(w.lstSnmp->count(), 0);

    // Closing hides the window; the engine goes on.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isHidden());
    EXPECT_NE(engine->ManagerAt(0), nullptr);
  }
  gLanguage = 2;
}

TEST(frmSnmp, QueueDisplayPointsAtTheFirstBusyLevelRegistrationBeforeOnDemand) {
  modeltest::ResetModel();
  StationFolder::SetAppPath(testsupport::BuiltStation());
  LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  gLanguage = 2;
  Settings settings;
  std::vector<SentRequest> log;
  std::vector<RecordingTransport*> made;
  auto engine = MakeEngine(settings, log, &made);
  frmSnmp w(*engine);
  w.show();
  QTest::qWait(20);
  EXPECT_FALSE(w.linPolling->isVisible());  // no stray pointer before a level is busy
  RecordingTransport* zero = made[0];
  zero->Queued[1] = 2;
  zero->Queued[2] = 1;
  zero->Message().RemoteIP = "127.0.0.11";
  w.ShowManagerState(0);
  EXPECT_EQ(w.lblState5->text(), "GetNext");
  EXPECT_EQ(w.lblState6->text(), "127.0.0.11");
  EXPECT_TRUE(w.linPolling->isVisible());
  EXPECT_NEAR(w.linPolling->geometry().center().y(), w.lblReg->geometry().center().y(), 2);
  EXPECT_TRUE(w.lblReg->styleSheet().contains("0, 255, 0"));
  EXPECT_TRUE(w.lblRnd->styleSheet().contains("0, 255, 0"));
  EXPECT_TRUE(w.lblNom->styleSheet().contains("128, 128, 128"));
  w.grab().save(QStringLiteral("frmSnmp_busy_en.png"));

  zero->Queued[1] = zero->Queued[2] = 0;
  w.ShowManagerState(0);
  EXPECT_EQ(w.lblState5->text(), w.lblState6->text());
  EXPECT_NE(w.lblState5->text(), "GetNext");
}

TEST(frmSnmp, CountsLampsAndTheProtocolListFollowTheEngine) {
  modeltest::ResetModel();
  StationFolder::SetAppPath(testsupport::BuiltStation());
  LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  Settings settings;
  std::vector<SentRequest> log;
  std::vector<RecordingTransport*> made;
  auto engine = MakeEngine(settings, log, &made);
  frmSnmp w(*engine);
  for (int i = 0; i < 3; ++i) engine->CountSnmpEvent(4);
  engine->CountSnmpEvent(7);
  EXPECT_EQ(w.lblSend->text(), "3");
  EXPECT_EQ(w.lblTrap->text(), "1");
  engine->Lamps().tmrState_Timer();
  EXPECT_TRUE(w.findChild<QFrame*>("shpSend")->styleSheet().contains("rgb(0, 252, 0)"));
  EXPECT_TRUE(w.findChild<QFrame*>("shpTrap")->styleSheet().contains("rgb(252, 252, 0)"));
  EXPECT_TRUE(w.findChild<QFrame*>("shpTimeOut")->styleSheet().contains("rgb(0, 0, 0)"));

  // Answers to no request, dropped by element 0 and by the reachability test's transport.
  emit made[0]->AnswerDropped();
  EXPECT_EQ(w.lblDropAnswer->text(), "1");
  ASSERT_EQ(made[1], engine->Manager2());
  emit made[1]->AnswerDropped();
  EXPECT_EQ(w.lblDropAnswer->text(), "2");
  EXPECT_EQ(engine->CounterOf(SnmpEngine::kDroppedAnswer), 2);
  // Traps not handled have a counter of their own.
  engine->CountSnmpEvent(SnmpEngine::kDroppedTrap);
  EXPECT_EQ(w.lblDropTrap->text(), "1");
  EXPECT_EQ(w.lblDropAnswer->text(), "2");

  // Off: nothing is listed. On: a line per datagram, and past 500 the list starts anew.
  emit made[0]->SockInfo(true, "127.0.0.11:161", "3026");
  EXPECT_EQ(w.lstSnmp->count(), 0);
  w.chkShowMessage->setChecked(true);
  emit made[0]->SockInfo(false, "127.0.0.11:161", "3027");
  ASSERT_EQ(w.lstSnmp->count(), 1);
  EXPECT_EQ(w.lstSnmp->item(0)->text(), "<- 127.0.0.11:161 3027");
  for (int i = 0; i < 500; ++i) w.lstSnmp->addItem("x");
  emit made[0]->SockInfo(true, "127.0.0.11:161", "3028");
  ASSERT_EQ(w.lstSnmp->count(), 1);
  EXPECT_EQ(w.lstSnmp->item(0)->text(), "-> 127.0.0.11:161 3028");
}

// The station's own transport renders a datagram as hex only while someone reads it:
// with the window's tick box off nothing is rendered for the protocol list (the
// control raises no line); ticked, each datagram is a line; off again, none.
TEST(frmSnmp, DatagramsAreRenderedOnlyWhileTheListShowsThem) {
  modeltest::ResetModel();
  StationFolder::SetAppPath(testsupport::BuiltStation());
  LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  Settings settings;
  auto engine = StationEngine(settings);
  frmSnmp w(*engine);
  auto* transport = dynamic_cast<ManagerTransport*>(engine->ManagerAt(0));
  ASSERT_NE(transport, nullptr);
  Manager& control = transport->Control();
  int rendered = 0;
  QObject::connect(&control, &Manager::SockInfo, &w, [&] { ++rendered; });
  QUdpSocket peer;
  ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
  // An answer to no request: dropped and counted, whatever the list shows.
  const auto stray = [&] {
    cSnmpMessage answer;
    answer.SnmpCommandType = 162;
    answer.ID = 4242;
    answer.Community = StringToHex(QStringLiteral("public"));
    answer.Variables->Add(MakeSnmpVariable(QStringLiteral("1.3.6.1.2.1.1.3.0"), 2, QStringLiteral("1")));
    const qint64 dropped = control.DroppedAnswerCount();
    peer.writeDatagram(EncodeMessage(answer), QHostAddress::LocalHost, control.BoundPort());
    EXPECT_TRUE(testsupport::WaitUntil([&] { return control.DroppedAnswerCount() == dropped + 1; }));
    QTest::qWait(20);
  };
  const struct {
    bool shown;
    int rendered, lines;
  } steps[] = {{false, 0, 0}, {true, 1, 1}, {false, 1, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.shown);
    w.chkShowMessage->setChecked(step.shown);
    stray();
    EXPECT_EQ(rendered, step.rendered);
    EXPECT_EQ(w.lstSnmp->count(), step.lines);
  }
}

}  // namespace
