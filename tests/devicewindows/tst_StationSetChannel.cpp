// The value-setting dialog over the station's engine: what Read and Apply queue, which
// answers reach the dialog (address, port, object and index must match), time-outs,
// and a station-kept value stored and announced.
#include "DeviceWindowsFixture.h"
#include "EngineFixture.h"
#include "StationSetChannel.h"
#include "frmSnmpSet.h"

#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace dwtest;

namespace {

const QString kLevel = "1.3.6.1.4.1.17409.1.3.2.2.3";
const QString kKept = "1.3.6.1.4.1.17409.1.3.1.99";

class SetChannel : public Station {
 protected:
  void SetUp() override {
    Station::SetUp();
    ClearDictionary();
    Object(kLevel, 2, 1, 1, "Return level");
    Object(kKept, 2, 5, 1, "Kept");
    settings.Keys["LocalPort"] = "0";
    engine = enginetest::MakeEngine(settings, log);
  }
  void TearDown() override {
    engine.reset();
    ClearDictionary();
    Station::TearDown();
  }
  void answer(const QString& ip, int port, const QString& oid, const QString& value, int status = 0) {
    engine->Manager_Response(0, enginetest::Answer(ip, port, "public", "1", {{oid, value}}, status));
  }
  enginetest::Settings settings;
  std::vector<enginetest::SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
};

TEST_P(SetChannel, ReadApplyAnswersAndTimeOuts) {
  AddDevice("10.0.0.5:1161");
  StationSetChannel channel(*engine);
  frmSnmpSet dialog(channel);
  dialog.ShowSettingWithCommunityWrite("10.0.0.5:1161", "public", "private", kLevel, "0", "12");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Level, 0);
  EXPECT_EQ(log[0].Message.Tag, "1");
  EXPECT_EQ(log[0].Message.SnmpCommandType, 160);
  EXPECT_EQ(log[0].Message.RemotePort, 1161);
  EXPECT_EQ(log[0].Message.Variables->Item(1)->OID, kLevel + ".0");
  EXPECT_EQ(dialog.fraMibName->title(), "Return level");
  EXPECT_EQ(dialog.StateImage(), "Go");

  // Another port or another index is not the dialog's answer.
  answer("10.0.0.5", 161, kLevel + ".0", "20");
  answer("10.0.0.5", 1161, kLevel + ".1", "21");
  EXPECT_EQ(dialog.StateImage(), "Go");
  answer("10.0.0.5", 1161, kLevel + ".0", "22");
  EXPECT_EQ(dialog.StateImage(), "OK");
  EXPECT_EQ(dialog.lblValue->text(), "22");
  // A refusal leaves the value.
  answer("10.0.0.5", 1161, kLevel + ".0", "23", 2);
  EXPECT_EQ(dialog.StateImage(), "TimeOut");
  EXPECT_EQ(dialog.lblValue->text(), "22");

  // Apply sends a Set with the write community.
  dialog.txtValue->setText("30");
  dialog.cmdApply_Click();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].Message.SnmpCommandType, 163);
  EXPECT_EQ(log[1].Message.Variables->Item(1)->Value, "30");
  // Any time-out lets the operator apply again.
  emit engine->SNMPTimeout(nullptr, kLevel, "0");
  EXPECT_EQ(dialog.StateImage(), "TimeOut");
  EXPECT_TRUE(dialog.cmdApply->isEnabled());
}

TEST_P(SetChannel, AStationKeptValueIsStoredAndAnnounced) {
  AddDevice("10.0.0.5");
  StoreVariable("10.0.0.5", kKept, "0", "1");
  QStringList announced;
  QObject::connect(engine.get(), &SnmpEngine::UpDateEvalue,
                   [&](const TrsPtr& t, const QString& o, const QString& i, const QString& v) {
                     announced << t->TrsIndex + " " + o + "." + i + "=" + v;
                   });
  StationSetChannel channel(*engine);
  frmSnmpSet dialog(channel);
  dialog.ShowSettingWithCommunityWrite("10.0.0.5", "public", "private", kKept, "0", "1");
  EXPECT_TRUE(log.empty());
  dialog.txtValue->setText("7");
  dialog.cmdApply_Click();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(one("SELECT EValue FROM TrsVariable WHERE TrsIndex = '10.0.0.5' AND OID = ?", {kKept}).toString(), "7");
  EXPECT_EQ(announced, QStringList{"10.0.0.5 " + kKept + ".0=7"});
}

VELTRIM_INSTANTIATE_ENGINES(SetChannel);

}  // namespace
