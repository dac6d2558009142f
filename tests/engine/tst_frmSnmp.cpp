// The engine window: its texts in both languages, its close box hiding it, the
// protocol list's clicks; pictures of it in both languages.
#include "EngineFixture.h"
#include "StationFolder.h"
#include "frmSnmp.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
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
    for (QLabel* l : {w.lblSend, w.lblReceive, w.lblErrSNMP, w.lblErrReceive, w.lblTimeOut, w.lblRetry, w.lblTrap})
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

}  // namespace
