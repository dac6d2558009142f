// The head-end property window offscreen: against the simulated controller and proxy
// (its boxes filled from the model and then from the answer, its own table walk beside
// the refresh cycle's), and over recording transports (a proxy node asks nothing, a
// GetNext answer that does not advance ends the walk, the local address's question,
// the RF tester button), the RF tester a controller names found from its refresh, with
// its pictures in both languages.
#include "DeviceWindows.h"
#include "DeviceWindowsFixture.h"
#include "EngineFixture.h"
#include "HeDetection.h"
#include "HeRefreshCycle.h"
#include "HeTransponderSync.h"
#include "HeadEndFixture.h"
#include "HfcSimNetwork.h"
#include "ValueSettingWindow.h"
#include "WindowChecks.h"
#include "cDba.h"
#include "cDeviceIcons.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cTrsInfos.h"
#include "frmPrpHE.h"
#include "modlanguage.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

const QString kHec = "1.3.6.1.4.1.17409.1.88";

class Answers : public DialogHooks {
 public:
  Answers() { StationContext::Current().Install<DialogHooks>(this); }
  int ShowMsgbox(const QString& prompt, int buttons, const QString&) override {
    Boxes << QStringLiteral("%1:%2").arg(buttons).arg(prompt);
    return Answer;
  }
  void AddPopupMessage(const QString&) override {}
  QString GetValue(const QString&, const QString&, const QString&) override { return QString(); }
  QStringList Boxes;
  int Answer = 1;
};

class Window : public headendtest::DictionaryDb {
 protected:
  void SetUp() override {
    DictionaryDb::SetUp();
    windowchecks::LoadBuiltTexts();
    gLanguage = 2;
    StationFolder::SetAppPath(dir_.path());
    gIniFile().FileName = dir_.filePath("AppSet.INI");
    gCrtInfo().IsDebug = false;
    auto root = gDirInfos().Add(1);
    root->DirType = 1;
    gDba().DirSaveNew(*root);
    StationContext::Current().Install<ValueSettingWindow>(&setting);
  }
  void TearDown() override {
    window.reset();
    detection.reset();
    cycle.reset();
    engine.reset();
    gLanguage = 2;
    DictionaryDb::TearDown();
  }
  void makeEngine(bool live) {
    engine = live ? StationEngine(settings) : MakeEngine(settings, log);
    cycle = std::make_unique<HeRefreshCycle>(*engine);
    detection = std::make_unique<HeDetection>(*engine, *cycle);
  }
  // The head-end as the model holds it, below node 1 on a node of the kind.
  TrsPtr headEnd(const QString& key, qint32 type, qint32 nodeKind = 4, const QString& tester = QString()) {
    qint32 id = 2;
    while (gDirInfos().Item(id)) ++id;
    auto node = gDirInfos().Add(id);
    node->ParentID = 1;
    node->DirType = nodeKind;
    node->DirName = key;
    gDba().DirSaveNew(*node);
    TrsPtr own = gTrsInfos().Add(key);
    own->TypeID = type;
    own->DirID = id;
    own->isOnline = true;
    own->SysName = "stored-name";
    own->SerialNo = "stored-serial";
    own->LocalAddress = key.section(':', 0, 0);
    gDba().TrsSaveNew(*own);
    auto he = gHEInfos().Add(key);
    he->Segment = "10.9.0.0";
    he->HEMask = "255.255.0.0";
    he->RfChannelDvcIp = tester;
    he->RfChannelDvcPort = 161;
    he->SaveNew();
    return own;
  }
  std::unique_ptr<frmPrpHE> open(const TrsPtr& trs) {
    auto w = std::make_unique<frmPrpHE>(*engine, *detection);
    EXPECT_TRUE(w->ShowHE(trs));
    return w;
  }
  int boxes() const { return static_cast<int>(window->txtPrp.size()) - 1; }
  QString box(const QString& tag) const {
    for (size_t n = 1; n < window->txtPrp.size(); ++n)
      if (window->txtPrp[n]->property("Tag").toString() == tag) return window->txtPrp[n]->text();
    return "(none)";
  }
  int sentCount() const { return static_cast<int>(log.size()); }

  Settings settings;
  std::vector<SentRequest> log;
  std::unique_ptr<SnmpEngine> engine;
  std::unique_ptr<HeRefreshCycle> cycle;
  std::unique_ptr<HeDetection> detection;
  std::unique_ptr<frmPrpHE> window;
  dwtest::Hooks hooks;
  Answers answers;
  dwtest::ValueSetting setting;
};

QJsonObject simulated(const char* name, const char* address, bool hech) {
  const auto trs = [](const char* n, const char* a, const char* mac) {
    return QJsonObject{{"name", n}, {"kind", "nscrtv-rx"}, {"address", a}, {"mac", mac}};
  };
  QJsonObject o{{"name", name},
                {"kind", "hec"},
                {"address", address},
                {"logicalId", QString(name) + "-HE"},
                {"serial", "SN-W"},
                {"transponders", QJsonArray{trs(hech ? "p1" : "t1", hech ? "127.0.0.95" : "127.0.0.92",
                                                hech ? "00A0C9000095" : "00A0C9000092"),
                                            trs(hech ? "p2" : "t2", hech ? "127.0.0.96" : "127.0.0.93",
                                                hech ? "00A0C9000096" : "00A0C9000093")}}};
  if (hech) o["hech"] = true;
  return o;
}

TEST_P(Window, AgainstTheSimulatedHeadEndsBoxesAndItsOwnWalk) {
  struct Case {
    const char* Name;
    const char* Address;
    bool Hech;
    int Boxes;
  };
  settings.Keys["SnmpTimeOut"] = "2";
  makeEngine(true);
  for (const Case& c : {Case{"hecw", "127.0.0.91", false, 14}, Case{"hechw", "127.0.0.94", true, 11}}) {
    SCOPED_TRACE(c.Name);
    HfcSimNetwork net(QJsonArray{simulated(c.Name, c.Address, c.Hech)});
    ASSERT_TRUE(net.Started);
    const QString key = net.Keys.value(c.Name);
    const qint32 type = c.Hech ? 11 : 10;
    const TrsPtr trs = headEnd(key, type, 4, c.Hech ? QString() : QStringLiteral("127.0.0.70"));
    const QString root = c.Hech ? "1.3.6.1.4.1.17409.1.89" : kHec;
    // The refresh cycle's walk goes on apart.
    cycle->RefreshHe(gHEInfos().Item(key));
    window = open(trs);
    EXPECT_EQ(boxes(), c.Boxes);
    EXPECT_EQ(box(root + ".1.1.0"), "stored-name");  // the model first
    ASSERT_TRUE(WaitFor([&] { return box(root + ".1.1.0") == QString(c.Name) + "-HE"; }, 20000));
    EXPECT_EQ(box(root + ".1.4.0"), "SN-W");
    ASSERT_TRUE(WaitFor([&] { return window->cmdDetect->isEnabled(); }, 20000));
    ASSERT_EQ(window->lvTrs->topLevelItemCount(), 2);
    const QTreeWidgetItem* first = window->lvTrs->topLevelItem(0);
    EXPECT_EQ(first->text(0), "1");
    EXPECT_EQ(first->text(1), c.Hech ? "127.0.0.95" : "127.0.0.92");
    EXPECT_EQ(first->text(2), c.Hech ? "00A0C9000095" : "00A0C9000092");
    ASSERT_TRUE(WaitFor([&] { return cycle->Cursor().isEmpty(); }, 20000));
    window.reset();
  }
}

// The property windows the tester button opens, recorded instead of shown.
class PropertyWindows : public DeviceWindows {
 public:
  PropertyWindows() : installed_(this) {}
  bool ShowTrs(PropertyKind, cTrsInfo& device, QWidget*) override {
    Shown << device.TrsIndex;
    return true;
  }
  bool ShowPanel(cTrsInfo&, QWidget*) override { return false; }
  void OpenAlarmSettingWindow(cTrsInfo&, const cMIBInfo&, const QString&, const QString&) override {}
  void OpenSnmpSetWindow(cTrsInfo&, const cMIBInfo&, const QString&, const QString&) override {}
  QStringList Shown;

 private:
  ScopedService<DeviceWindows> installed_;
};

// A controller that names its RF tester, as the demo network's does: the refresh of a
// head-end the station holds without the tester reads the tester's address, port and
// community, the window shows them, and its button opens the tester's property window.
TEST_P(Window, ARefreshReadsTheTesterAControllerNamesAndTheButtonOpensIt) {
  settings.Keys["SnmpTimeOut"] = "2";
  makeEngine(true);
  modeltest::RecordingRunner routes;  // the answered segment replaces the stored one
  HfcSimNetwork net(QJsonArray{QJsonObject{{"name", "rftw"}, {"kind", "rf-tester"}, {"address", "127.0.0.99"},
                                           {"mac", "00A0C9000099"}, {"logicalId", "Tester W"}},
                               QJsonObject{{"name", "hecr"}, {"kind", "hec"}, {"address", "127.0.0.98"},
                                           {"logicalId", "hecr-HE"}, {"rfTester", "rftw"}}});
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("hecr"), testerKey = net.Keys.value("rftw");
  TrsPtr tester = gTrsInfos().Add(testerKey);
  gDba().TrsSaveNew(*tester);
  const TrsPtr trs = headEnd(key, 10);
  const auto he = gHEInfos().Item(key);
  he->RfChannelDvcIp.clear();
  he->RfChannelDvcPort = 0;
  cycle->RefreshHe(he);
  ASSERT_TRUE(WaitFor([&] { return !he->RfChannelDvcIp.isEmpty(); }, 20000)) << "the refresh reads no tester";
  EXPECT_EQ(he->RfChannelDvcIp, "127.0.0.99");
  EXPECT_EQ(QString::number(he->RfChannelDvcPort), testerKey.section(':', 1));
  EXPECT_EQ(he->RfChannelDvcCommunity, "public");
  EXPECT_EQ(one("SELECT RfChannelDvcIp FROM HEInfo WHERE HEIP = ?", {key}).toString(), "127.0.0.99");
  ASSERT_TRUE(WaitFor([&] { return cycle->Cursor().isEmpty(); }, 20000));

  PropertyWindows windows;
  window = open(trs);
  EXPECT_EQ(boxes(), 14);
  EXPECT_EQ(box(kHec + ".7.1.0"), "127.0.0.99");
  window->cmdShowRfChannelTester->click();
  EXPECT_EQ(windows.Shown, QStringList{testerKey});
  window.reset();
  ASSERT_TRUE(modeltest::DrainRouteCommands());
}

TEST_P(Window, AHeadEndOnAProxyNodeAsksNothing) {
  makeEngine(false);
  const TrsPtr trs = headEnd("127.0.0.97:161", 10, 5);
  log.clear();
  window = open(trs);
  EXPECT_FALSE(window->cmdDetect->isEnabled());
  EXPECT_EQ(sentCount(), 0);
  EXPECT_EQ(boxes(), 11);
}

TEST_P(Window, AGetNextAnswerThatDoesNotAdvanceEndsTheWalk) {
  makeEngine(false);
  const TrsPtr trs = headEnd("127.0.0.97:161", 10);
  window = open(trs);
  EXPECT_FALSE(window->cmdDetect->isEnabled());
  const auto row = [&](int n) {
    cSnmpMessage m = Answer("127.0.0.97", 161, "public", "6", {});
    m.SnmpCommandType = SnmpPdu::kGetNext;
    for (const char* col : {".2", ".3", ".4", ".12"})
      m.Variables->Add(MakeSnmpVariable(kHec + ".2.2.1" + col + "." + QString::number(n), 4, "0A"));
    return m;
  };
  engine->Manager_Response(0, row(1));
  EXPECT_FALSE(window->cmdDetect->isEnabled());
  const int before = sentCount();
  engine->Manager_Response(0, row(1));  // the same row again
  EXPECT_TRUE(window->cmdDetect->isEnabled());
  EXPECT_EQ(sentCount(), before);
  EXPECT_EQ(window->lvTrs->topLevelItemCount(), 1);
  // Another head-end's answer, or one of the refresh cycle, touches nothing.
  window->cmdDetect_Click();
  cSnmpMessage other = row(1);
  other.RemoteIP = "127.0.0.98";
  engine->Manager_Response(0, other);
  cSnmpMessage cycles = row(1);
  cycles.Tag = "5";
  engine->Manager_Response(0, cycles);
  EXPECT_EQ(window->lvTrs->topLevelItemCount(), 0);
}

TEST_P(Window, TheLocalAddressAsksFirstAndTheTesterButtonFindsItsDevice) {
  makeEngine(false);
  hooks.Rights = {17};
  const TrsPtr trs = headEnd("127.0.0.97:161", 10, 4, "127.0.0.70");
  window = open(trs);
  int local = 0;
  for (size_t n = 1; n < window->txtPrp.size(); ++n)
    if (window->txtPrp[n]->property("Tag").toString() == kHec + ".3.1.0") local = static_cast<int>(n);
  ASSERT_GT(local, 0);
  answers.Answer = 2;  // Cancel
  window->txtPrp_DblClick(local);
  EXPECT_EQ(answers.Boxes.size(), 1);
  EXPECT_TRUE(setting.Calls.isEmpty());
  answers.Answer = 1;
  window->txtPrp_DblClick(local);
  EXPECT_EQ(setting.Calls.size(), 1) << answers.Boxes.join('\n').toStdString();

  QStringList opened;
  window->ShowDeviceProperty = [&](cTrsInfo& d) { opened << d.TrsIndex; };
  window->cmdShowRfChannelTester_Click();
  EXPECT_TRUE(opened.isEmpty());
  TrsPtr tester = gTrsInfos().Add("127.0.0.70:161");
  gDba().TrsSaveNew(*tester);
  window->cmdShowRfChannelTester_Click();
  EXPECT_EQ(opened, QStringList{"127.0.0.70:161"});
}

TEST_P(Window, PicturesInBothLanguages) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "pictures once";
  makeEngine(false);
  QDir(dir_.path()).mkpath("TrsPic");
  QFile::copy(testsupport::BuiltStation() + "/TrsPic/Default.bmp", dir_.filePath("TrsPic/Default.bmp"));
  gDeviceIcons().LoadDeviceIcons();
  const TrsPtr trs = headEnd("127.0.0.97:161", 10, 4, "127.0.0.70");
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    window = open(trs);
    window->show();
    QTest::qWait(20);
    windowchecks::ExpectEveryCaptionTranslated(window.get(), {"lblPrp", "lblWidthTest", "imgTrsPic", "ImgUnit", "lblState"});
    windowchecks::ExpectNothingClipped(window.get());
    windowchecks::SavePicture(window.get(), QStringLiteral("frmPrpHE_%1").arg(language == 1 ? "zh" : "en"));
    window.reset();
  }
}

VELTRIM_INSTANTIATE_ENGINES(Window);

}  // namespace
