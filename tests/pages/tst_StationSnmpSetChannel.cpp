// The value-setting dialog in the station: its requests on element 0's set queue with
// purpose tag "1" and separate communities, the value typed by the dictionary's scale,
// only its own answers and time-outs taken, a refusal shown with Apply open again, and
// a value the station keeps stored and announced.
#include "PagesFixture.h"
#include "StationSnmpSetChannel.h"
#include "frmSnmpSet.h"
#include "modPublicFunction.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pagestest;

namespace {

const QString kLevel = QStringLiteral("1.3.6.1.4.1.17409.1.3.2.2.3");   // scale 0.1
const QString kMode = QStringLiteral("1.3.6.1.4.1.17409.1.3.2.2.4");    // four values
const QString kKept = QStringLiteral("1.3.6.1.4.1.17409.1.3.2.2.5");    // kept by the station, two values

class SetDialog : public PagesDb {
 protected:
  void SetUp() override {
    PagesDb::SetUp();
    owned = std::make_unique<StationSnmpSetChannel>(*engine);
    channelPtr = owned.get();
    cMIBInfo* level = enginetest::AddObject(kLevel, 2, 1);
    level->ValueScale = 0.1f;
    level->VarEn = level->VarCs = QStringLiteral("Level");
    cMIBInfo* mode = enginetest::AddObject(kMode, 128, 1);
    mode->VarEn = mode->VarCs = QStringLiteral("Mode");
    cMIBInfo* kept = enginetest::AddObject(kKept, 128, 5);
    kept->VarEn = kept->VarCs = QStringLiteral("Kept");
    if (!gMibEnums().Find(kMode)) {
      const char* names[] = {"Off", "Low", "Mid", "High"};
      cMibEnumItems* four = gMibEnums().Add(kMode);
      for (int v = 1; v <= 4; ++v) {
        MibEnumItem* item = four->Add(static_cast<qint16>(v));
        item->VarCs = item->VarEn = item->EName = names[v - 1];
      }
      cMibEnumItems* two = gMibEnums().Add(kKept);
      for (int v = 1; v <= 2; ++v) {
        MibEnumItem* item = two->Add(static_cast<qint16>(v));
        item->VarCs = item->VarEn = item->EName = v == 1 ? "On" : "Standby";
      }
    }
  }
  // The requests on element 0 as "Get|Set community oid[=value]".
  QStringList Sent() const {
    QStringList out;
    for (const auto& r : log) {
      const auto& m = r.Message;
      const auto& v = m.Variables->Item(1);
      out << QStringLiteral("%1 %2 %3%4")
                 .arg(m.SnmpCommandType == 163 ? "Set" : "Get", HexToString(m.Community), v->OID,
                      m.SnmpCommandType == 163 ? "=" + v->Value : QString());
      EXPECT_EQ(r.Level, 0);
      EXPECT_EQ(m.Tag, "1");
    }
    return out;
  }
  void TearDown() override {
    owned.reset();
    PagesDb::TearDown();
  }
  void Answer(const cSnmpMessage& m) { emit enginetest::At(*engine, 0)->Response(m); }

  std::unique_ptr<StationSnmpSetChannel> owned;
  StationSnmpSetChannel* channelPtr = nullptr;
};

TEST_P(SetDialog, ReadAndApplyWithTheirCommunitiesAndTheScale) {
  testsupport::MessageBoxRecorder boxes;
  frmSnmpSet d(*channelPtr);
  d.ShowSettingWithCommunityWrite("10.0.0.7", "public", "private", kLevel, "0", "12.0");
  EXPECT_EQ(Sent(), QStringList{"Get public " + kLevel + ".0"});
  EXPECT_EQ(d.StateImage(), "Go");
  d.txtValue->setText("abc");
  d.cmdApply_Click();
  EXPECT_EQ(Sent().size(), 1);  // refused: nothing sent
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_TRUE(boxes.Boxes[0].Text.contains("Level")) << boxes.Boxes[0].Text.toStdString();
  QTest::keyClicks(d.txtValue, "");
  d.txtValue->setText("12.5");
  d.cmdApply_Click();
  EXPECT_EQ(Sent().last(), "Set private " + kLevel + ".0=125");
  EXPECT_FALSE(d.cmdApply->isEnabled());
}

TEST_P(SetDialog, OnlyItsOwnAnswersAndTimeOuts) {
  frmSnmpSet d(*channelPtr);
  d.ShowSettingWithCommunityWrite("10.0.0.7", "public", "private", kLevel, "0", "12.0");
  const cSnmpMessage request = log.back().Message;
  // Another port, another index, another request, another purpose: all ignored.
  cSnmpMessage otherPort = enginetest::Answer("10.0.0.7", 1161, "public", "1", {{kLevel + ".0", "99"}});
  cSnmpMessage otherIndex = enginetest::Answer("10.0.0.7", 161, "public", "1", {{kLevel + ".1", "99"}});
  cSnmpMessage otherId = enginetest::Answer("10.0.0.7", 161, "public", "1", {{kLevel + ".0", "99"}});
  otherId.ID = request.ID + 7;
  for (const cSnmpMessage& m : {otherPort, otherIndex, otherId}) Answer(m);
  EXPECT_EQ(d.lblValue->text(), "12.0");
  EXPECT_EQ(d.StateImage(), "Go");
  cSnmpMessage otherTimeOut = request;
  otherTimeOut.Tag = "0";
  emit enginetest::At(*engine, 0)->TimeOut(otherTimeOut);
  EXPECT_EQ(d.StateImage(), "Go");

  cSnmpMessage own = enginetest::Answer("10.0.0.7", 161, "public", "1", {{kLevel + ".0", "131"}});
  own.ID = request.ID;
  Answer(own);
  EXPECT_EQ(d.lblValue->text(), "13.1");
  EXPECT_EQ(d.StateImage(), "OK");
  // Answered once: the same answer again is no longer awaited.
  own.Variables->Item(1)->Value = "5";
  Answer(own);
  EXPECT_EQ(d.lblValue->text(), "13.1");

  // A refused set says why and opens Apply again; the value stays.
  d.txtValue->setText("14");
  d.cmdApply_Click();
  cSnmpMessage refused = enginetest::Answer("10.0.0.7", 161, "private", "1", {{kLevel + ".0", "140"}}, 4);
  refused.ID = log.back().Message.ID;
  Answer(refused);
  EXPECT_EQ(d.StateImage(), "TimeOut");
  EXPECT_EQ(d.lblStatus->text(), SnmpEngine::SnmpErrorText(4));
  EXPECT_TRUE(d.cmdApply->isEnabled());
  EXPECT_EQ(d.lblValue->text(), "13.1");

  d.cmdRead_Click();
  emit enginetest::At(*engine, 0)->TimeOut(log.back().Message);
  EXPECT_EQ(d.StateImage(), "TimeOut");
  EXPECT_TRUE(d.cmdApply->isEnabled());
}

TEST_P(SetDialog, EnumerationsAndOkWithoutAnEdit) {
  frmSnmpSet d(*channelPtr);
  d.ShowSetting("10.0.0.7", "public", kMode, "0", "Mid");
  ASSERT_EQ(d.optValue.size(), 4u);
  EXPECT_TRUE(d.optValue[2]->isChecked());
  log.clear();
  d.cmdOK->click();
  EXPECT_TRUE(log.empty());

  frmSnmpSet e(*channelPtr);
  e.ShowSetting("10.0.0.7", "public", kMode, "0", "none of them");
  EXPECT_TRUE(e.optValue[0]->isChecked());
  e.optValue[3]->click();
  e.cmdOK->click();
  EXPECT_EQ(Sent().last(), "Set public " + kMode + ".0=4");
}

TEST_P(SetDialog, AStationKeptEnumerationIsStoredAnnouncedAndShownByItsCaption) {
  trs->SaveNewTrsVariable(kKept, "0", "1");
  QStringList announced;
  QObject::connect(engine.get(), &SnmpEngine::UpDateEvalue,
                   [&](const TrsPtr& t, const QString& o, const QString& i, const QString& v) {
                     announced << t->TrsIndex + " " + o + "." + i + "=" + v;
                   });
  frmSnmpSet d(*channelPtr);
  log.clear();
  d.ShowSetting("10.0.0.7", "public", kKept, "0", "On");
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(d.cmdRead->isEnabled());
  d.optValue[1]->click();
  d.cmdApply_Click();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(announced, QStringList{"10.0.0.7 " + kKept + ".0=2"});
  EXPECT_EQ(d.lblValue->text(), "Standby");
  EXPECT_EQ(one("SELECT EValue FROM TrsVariable WHERE TrsIndex = ? AND OID = ?", {trs->TrsIndex, kKept}).toString(),
            "2");
}

TEST_P(SetDialog, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    LoadTexts(language);
    for (const QString& oid : {kMode, kLevel}) {
      frmSnmpSet d(*channelPtr);
      d.ShowSettingWithCommunityWrite("10.0.0.7", "public", "private", oid, "0", oid == kMode ? "Low" : "12.0");
      if (oid == kLevel) d.ShowFailure(SnmpEngine::SnmpErrorText(4));
      d.show();
      QTest::qWait(20);
      d.grab().save(QStringLiteral("frmSnmpSet_%1_%2.png").arg(oid == kMode ? "enum" : "text", language == 1 ? "zh" : "en"));
      windowchecks::ExpectEveryCaptionTranslated(&d, {"lblValue", "imgDown", "lblStatus", "optValue", "fraOption"});
      windowchecks::ExpectNothingClipped(&d);
      EXPECT_EQ(d.cmdRead->text(), language == 1 ? "读取 &R" : "&Read");
      EXPECT_EQ(d.fraMibName->title(), oid == kMode ? "Mode" : "Level");
      EXPECT_LE(d.lblStatus->geometry().bottom(), d.height());
      EXPECT_GE(d.lblStatus->y(), d.fraMibName->geometry().bottom());
      EXPECT_TRUE(d.cmdOK->isDefault());
    }
  }
}

VELTRIM_INSTANTIATE_ENGINES(SetDialog);

}  // namespace
