// A transponder added behind a head-end by its MAC, on SQLite and PostgreSQL: the key
// made of what was typed, the refusals of a bad address, a bad MAC and a key held, the
// device filed under the head-end's own node (also when the head-end is keyed without
// its port) with its registration started; pictures in both languages.
#include "EditingFixture.h"
#include "EngineFixture.h"
#include "HfcSimNetwork.h"
#include "SnmpEngine.h"
#include "modLoadMib.h"
#include "ModalAnswerer.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cTrsInfos.h"
#include "frmAgentAdd.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QString T(int n) { return GetLanguageText("frmAgentAdd", QStringLiteral("lFunction.%1").arg(n)); }

class AgentAdd : public headendtest::EditingDb {
 protected:
  void SetUp() override {
    EditingDb::SetUp();
    editing->editor.AddHeadEndDevice(1, "10.0.0.1:161", 10);
    editing->editor.AddHeadEndDevice(1, "10.0.0.2", 10);
  }
};

TEST_P(AgentAdd, KeysRefusalsAndTheHeadEndsNode) {
  struct Case {
    const char* he;
    const char* typed;
    bool hex;
    const char* key;  // the device made, or nothing
    int refusal;      // the text shown, 0 none
  } cases[] = {
      {"10.0.0.1:161", "00a0b1c2d3e4", true, "0X00A0B1C2D3E4", 0},
      {"10.0.0.1:161", "00a0b1c2d3e4", false, "00A0B1C2D3E4", 0},
      {"10.0.0.1:161", "00a0b1c2d3e", false, nullptr, 2},
      {"10.0.0.1:161", "00a0b1c2d3eG", false, nullptr, 2},
      {"10.0.0.1:161", "00:A0:B1:C2:D3:E4", false, nullptr, 2},
      // Characters between "9" and "A" are no hex digits.
      {"10.0.0.1:161", "00A0B1C2D3:;", false, nullptr, 2},
      {"10.0.0.1:161", "00a0b1c2d3e4", true, nullptr, 3},
      {"10.0.0.2", "0011223344aa", false, "0011223344AA", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.he) + " " + c.typed);
    boxes.Boxes.clear();
    steps.Calls.clear();
    const auto he = gHEInfos().Item(c.he);
    ASSERT_TRUE(he);
    const qint32 before = gTrsInfos().Count();
    frmAgentAdd dlg;
    dlg.MacTrsAddNew(*he);
    EXPECT_EQ(dlg.txtInfo[0]->text(), c.he);
    EXPECT_FALSE(dlg.txtInfo[0]->isEnabled());
    dlg.txtInfo[1]->setText(c.typed);
    dlg.chkHex->setChecked(c.hex);
    dlg.cmdOK->click();
    if (c.refusal) {
      EXPECT_EQ(boxes.Boxes, QStringList{T(c.refusal)});
      EXPECT_EQ(gTrsInfos().Count(), before);
      EXPECT_NE(dlg.result(), QDialog::Accepted) << "a refusal leaves the dialog open";
      continue;
    }
    EXPECT_TRUE(boxes.Boxes.isEmpty()) << boxes.Boxes.join('|').toStdString();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const auto trs = gTrsInfos().Item(c.key);
    ASSERT_TRUE(trs);
    EXPECT_EQ(trs->TrsIndex, c.key);
    EXPECT_EQ(trs->HEIP, c.he);
    EXPECT_EQ(trs->MacAddress, c.key);
    EXPECT_EQ(trs->CommunityRead, c.key);
    EXPECT_EQ(trs->CommunityWrite, c.key);
    EXPECT_EQ(trs->DownFlag, cTrsInfo::kRegPending);
    EXPECT_TRUE(trs->isOnline);
    // The box was rewritten with its port, and the device carries that address.
    const QString address = ParseIpPort(c.he).Ip + ":161";
    EXPECT_EQ(dlg.txtInfo[0]->text(), address);
    EXPECT_EQ(trs->LocalAddress, address);
    EXPECT_EQ(trs->DirInfo()->ParentID, gTrsInfos().Item(c.he)->DirID);
    EXPECT_EQ(trs->DirInfo()->DirType, cDirInfo::kDevice);
    EXPECT_EQ(one("SELECT HEIP FROM TrsInfo WHERE TrsIndex = ?", {QString(c.key)}).toString(), c.he);
    EXPECT_EQ(steps.Calls, (QStringList{QStringLiteral("face ") + c.key, "next"}));
  }
}

TEST_P(AgentAdd, AnAddressWithoutAnIpIsRefused) {
  frmAgentAdd dlg;
  dlg.MacTrsAddNew(*gHEInfos().Item("10.0.0.1:161"));
  dlg.txtInfo[0]->setText("nowhere");
  dlg.txtInfo[1]->setText("00a0b1c2d3e4");
  dlg.cmdOK->click();
  EXPECT_EQ(boxes.Boxes, QStringList{T(1)});
  EXPECT_FALSE(gTrsInfos().Item("00A0B1C2D3E4"));
}

TEST_P(AgentAdd, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    frmAgentAdd dlg;
    dlg.MacTrsAddNew(*gHEInfos().Item("10.0.0.1:161"));
    ModalAnswerer answer([&](QDialog* d) {
      windowchecks::ExpectEveryCaptionTranslated(d);
      windowchecks::ExpectNothingClipped(d);
      EXPECT_EQ(dlg.lblInfo[1]->text(), T(4));
      windowchecks::SavePicture(d, QStringLiteral("frmAgentAdd_%1").arg(language == 1 ? "zh" : "en"));
      d->reject();
    });
    dlg.exec();
  }
}

VELTRIM_INSTANTIATE_ENGINES(AgentAdd);

// Behind the simulated head-end controller: the transponder added by its MAC registers
// through the head-end, which relays for it.
class AgentAddLive : public headendtest::EditingDb {
 protected:
  void SetUp() override {
    enginetest::LoadStationDictionary();
    EditingDb::SetUp();
  }
  void TearDown() override {
    engine.reset();
    ReleaseMibs();
    EditingDb::TearDown();
  }
  enginetest::Settings settings;
  std::unique_ptr<SnmpEngine> engine;
};

TEST_P(AgentAddLive, TheTransponderRegistersThroughTheHeadEnd) {
  enginetest::HfcSimNetwork net(QJsonArray{QJsonObject{
      {"name", "hec1"},
      {"kind", "hec"},
      {"address", "127.0.0.80"},
      {"transponders", QJsonArray{QJsonObject{{"name", "t1"}, {"kind", "nscrtv-rx"}, {"address", "127.0.0.81"},
                                              {"mac", "00A0C9000081"}}}}}});
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("hec1");
  editing->editor.AddHeadEndDevice(1, key, 10);
  settings.Keys["SnmpTimeOut"] = "2";
  engine = enginetest::StationEngine(settings);
  const auto he = gHEInfos().Item(key);
  ASSERT_TRUE(he);
  engine->LoadHeManager(*he);

  frmAgentAdd dlg;
  dlg.MacTrsAddNew(*he);
  dlg.txtInfo[1]->setText("00a0c9000081");
  dlg.cmdOK->click();
  ASSERT_EQ(dlg.result(), QDialog::Accepted) << boxes.Boxes.join('|').toStdString();
  const auto trs = gTrsInfos().Item("00A0C9000081");
  ASSERT_TRUE(trs);
  EXPECT_EQ(trs->HEIP, key);
  ASSERT_TRUE(enginetest::WaitFor([&] { return trs->DownFlag == 0; }, 60000))
      << trs->DownFlag << " at " << trs->LastOID.toStdString();
  EXPECT_EQ(one("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = '00A0C9000081'").toInt(), 0);
  EXPECT_GT(one("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = '00A0C9000081'").toInt(), 0);
}

VELTRIM_INSTANTIATE_ENGINES(AgentAddLive);

}  // namespace
