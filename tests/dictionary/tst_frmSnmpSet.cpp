// The value-setting dialog over a recording channel: its layout of enumerations and
// text, the Apply rule, what Read, Apply, OK and Cancel send, and answers.
#include "RaisedError.h"
#include "UiUnits.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "frmSnmpSet.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kFour = "1.3.6.1.4.1.99999.1.4";    // enumerated, four values
const QString kSingle = "1.3.6.1.4.1.99999.1.1";  // enumerated, one value
const QString kText = "1.3.6.1.4.1.99999.1.2";    // plain value
const QString kKept = "1.3.6.1.4.1.99999.1.5";    // kept by the station

void registerObjects() {
  static bool done = false;
  if (done) return;
  done = true;
  auto add = [](const QString& oid, int type, int access) {
    cMIBInfo* i = gMIBInfos().Add(oid);
    i->DataType = type;
    i->Access = access;
    i->VarEn = i->VarCs = "obj";
  };
  add(kFour, 128, 1);
  add(kSingle, 128, 1);
  add(kText, 2, 1);
  add(kKept, 2, 5);
  cMibEnumItems* four = gMibEnums().Add(kFour);
  const char* names[] = {"Off", "Low", "Mid", "High"};
  for (int v = 1; v <= 4; ++v) {
    MibEnumItem* item = four->Add(static_cast<qint16>(v * 10));
    item->VarCs = item->VarEn = item->EName = names[v - 1];
  }
  MibEnumItem* only = gMibEnums().Add(kSingle)->Add(7);
  only->VarCs = only->VarEn = only->EName = "Only";
}

class Channel : public SnmpSetChannel {
 public:
  void Attach(frmSnmpSet* d, const SnmpSetTarget&) override { attached = d; }
  void Detach() override { attached = nullptr; }
  void Read(const SnmpSetTarget& t) override { sent.push_back("Read " + t.IpAddress + " " + t.CommunityRead + " " + t.MibOid + "." + t.MibIndex); }
  void Write(const SnmpSetTarget& t, const QString& v) override {
    sent.push_back("Write " + t.CommunityWrite + " " + t.MibOid + "." + t.MibIndex + "=" + v);
  }
  QString ValueOfText(const QString&, const QString& text) override {
    if (text == "bad") throw RaisedError(3000, "test", "unfit value");
    return "raw:" + text;
  }
  QString ObjectCaption(const SnmpSetTarget&) override { return "Parameter Setting"; }
  bool Keep(const SnmpSetTarget& t, const QString& v) override {
    sent.push_back("Keep " + t.MibOid + "=" + v);
    return true;
  }
  void ShowError() override {
    try {
      throw;
    } catch (const RaisedError& e) {
      errors.push_back(e.Description);
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
  }
  frmSnmpSet* attached = nullptr;
  QStringList sent, errors;
};

class SnmpSet : public ::testing::Test {
 protected:
  void SetUp() override { registerObjects(); }
  Channel channel;
};

int twips(int px) { return UiUnits::PixelsToTwips(px); }

}  // namespace

TEST_F(SnmpSet, FourValuesLaidOutWithTheMatchingOneChosen) {
  frmSnmpSet d(channel);
  d.ShowSetting("10.0.0.5", "pub", kFour, "0", "Mid");
  ASSERT_EQ(d.optValue.size(), 4u);
  EXPECT_TRUE(d.optValue[2]->isChecked());
  EXPECT_EQ(d.SelectedOptionValue(), 30);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(d.optValue[i]->y() - d.optValue[i - 1]->y(), 16);  // 240 twips
  EXPECT_NEAR(twips(d.fraOption->height()), twips(d.optValue[0]->y()) + 3 * 240 + 315, 15);
  EXPECT_NEAR(twips(d.fraMibName->height()), qMax(twips(d.fraOption->height()) + 1140, 1935), 15);
  EXPECT_NEAR(twips(d.height()), twips(d.fraMibName->height()) + 690, 15);
  EXPECT_FALSE(d.fraOption->isHidden());
  EXPECT_TRUE(d.txtValue->isHidden());
  EXPECT_FALSE(d.cmdApply->isEnabled());
  EXPECT_EQ(d.windowTitle(), "[10.0.0.5]-Setting");
  EXPECT_EQ(d.fraMibName->title(), "Parameter Setting");
  EXPECT_EQ(channel.sent, QStringList{"Read 10.0.0.5 pub " + kFour + ".0"});
  EXPECT_EQ(d.StateImage(), "Go");
  // A default that matches no caption chooses the first.
  frmSnmpSet other(channel);
  other.ShowSetting("10.0.0.5", "pub", kFour, "0", "Unknown");
  EXPECT_TRUE(other.optValue[0]->isChecked());
}

TEST_F(SnmpSet, ApplyRule) {
  frmSnmpSet single(channel);
  single.ShowSetting("10.0.0.5", "pub", kSingle, "0", "Only");
  EXPECT_TRUE(single.cmdApply->isEnabled());  // nothing to click, so Apply stays open
  single.ShowAnswer("Only");
  EXPECT_TRUE(single.cmdApply->isEnabled());

  frmSnmpSet text(channel);
  text.ShowSetting("10.0.0.5", "pub", kText, "3", "12");
  EXPECT_FALSE(text.cmdApply->isEnabled());
  EXPECT_EQ(text.txtValue->selectedText(), "12");
  QTest::keyClicks(text.txtValue, "5");
  EXPECT_TRUE(text.cmdApply->isEnabled());
  text.ShowTimeOut();
  EXPECT_EQ(text.StateImage(), "TimeOut");
}

TEST_F(SnmpSet, ReadApplyOkAndCancel) {
  frmSnmpSet d(channel);
  d.ShowSettingWithCommunityWrite("10.0.0.5:1161", "pub", "priv", kFour, "2", "Low");
  d.optValue[3]->click();
  EXPECT_TRUE(d.cmdApply->isEnabled());
  d.cmdOK->click();
  EXPECT_EQ(channel.sent, (QStringList{"Read 10.0.0.5:1161 pub " + kFour + ".2", "Write priv " + kFour + ".2=40"}));
  EXPECT_EQ(channel.attached, nullptr);  // closing ends the subscription

  // OK without an edit sends nothing; a value the channel refuses shows its error.
  channel.sent.clear();
  frmSnmpSet t(channel);
  t.ShowSetting("0211223344AB", "0211223344AB", kText, "0", "1");
  EXPECT_EQ(t.windowTitle(), "[0211223344AB]-Setting");
  channel.sent.clear();
  t.cmdOK->click();
  EXPECT_TRUE(channel.sent.isEmpty());
  frmSnmpSet u(channel);
  u.ShowSetting("10.0.0.5", "pub", kText, "0", "1");
  u.txtValue->setText("bad");
  u.cmdApply_Click();
  EXPECT_EQ(channel.errors, QStringList{"unfit value"});
  u.txtValue->setText("9");
  u.cmdApply_Click();
  EXPECT_EQ(channel.sent.last(), "Write pub " + kText + ".0=raw:9");
  u.cmdCancel->click();
  EXPECT_EQ(channel.attached, nullptr);
}

TEST_F(SnmpSet, StationKeptAndUnknownObjects) {
  frmSnmpSet kept(channel);
  kept.ShowSetting("10.0.0.5", "pub", kKept, "0", "4");
  EXPECT_FALSE(kept.cmdRead->isEnabled());
  EXPECT_TRUE(channel.sent.isEmpty());
  kept.txtValue->setText("8");
  kept.cmdApply_Click();
  EXPECT_EQ(channel.sent, QStringList{"Keep " + kKept + "=raw:8"});
  EXPECT_EQ(kept.lblValue->text(), "8");
  EXPECT_EQ(kept.StateImage(), "OK");

  frmSnmpSet unknown(channel);
  unknown.ShowSetting("10.0.0.5", "pub", "1.3.6.1.4.1.99999.9", "0", "x");
  ASSERT_EQ(channel.errors.size(), 1);
}

TEST_F(SnmpSet, DoubleClickOnAnOptionActsAsOk) {
  frmSnmpSet d(channel);
  d.ShowSetting("10.0.0.5", "pub", kFour, "0", "Off");
  d.show();
  const QPointF at(d.optValue[1]->rect().center());
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, d.optValue[1]->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(d.optValue[1], &dbl);
  EXPECT_EQ(channel.sent.last(), "Write pub " + kFour + ".0=20");
  EXPECT_FALSE(d.isVisible());
}
