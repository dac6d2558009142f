// The subnet scan, on SQLite and PostgreSQL. Inside a network namespace of its own, with
// the simulated network's agents at 127.0.0.5:161 and 127.0.0.9:161 (the latter managed
// already) and a slow agent that keeps a queued request of the engine's transport in
// flight the whole time: 254 GetRequests, one to each host, 10 ms apart at the least;
// the two rows, the managed one red and not tickable; "add now" twice adds one device,
// which registers. Outside it: the segment typed is refused, Cancel stores nothing and
// OK (Enter) stores the inputs; pictures empty and with rows in both languages.
#include "EditingFixture.h"
#include "EngineFixture.h"
#include "HfcSimNetwork.h"
#include "ModalAnswerer.h"
#include "NetNamespace.h"
#include "RegistrationWalk.h"
#include "SnmpEngine.h"
#include "cDeviceIcons.h"
#include "cTrsInfos.h"
#include "frmTrsListNew.h"
#include "modLoadMib.h"
#include "modPublicFunction.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

class Scan : public headendtest::EditingDb {
 protected:
  void SetUp() override {
    LoadStationDictionary();
    EditingDb::SetUp();
  }
  void TearDown() override {
    engine.reset();
    ReleaseMibs();
    EditingDb::TearDown();
  }
  void startEngine() {
    settings.Keys["SnmpTimeOut"] = "5";
    engine = StationEngine(settings);
  }
  // What a row shows: address, description, name, icon key, ticked, red.
  static QString rowText(QTreeWidgetItem* r) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(r->text(0), r->text(1), r->text(2), frmTrsListNew::IconKey(r))
        .arg(r->checkState(0) == Qt::Checked ? "ticked" : "unticked")
        .arg(r->foreground(0).color() == QColor(Qt::red) ? "red" : "plain");
  }
  Settings settings;
  std::unique_ptr<SnmpEngine> engine;
};

TEST_P(Scan, SegmentOfTwoAgentsOneManagedWhileAQueuedRequestIsInFlight) {
  if (!headendtest::InsideNetNamespace()) return headendtest::RunInNetNamespace(headendtest::CurrentTestName());

  HfcSimNetwork net(
      QJsonArray{QJsonObject{{"name", "a5"}, {"kind", "nscrtv-rx"}, {"address", "127.0.0.5"}, {"port", 161}, {"mac", "00A0C9000005"}},
                 QJsonObject{{"name", "a9"}, {"kind", "scte-node"}, {"address", "127.0.0.9"}, {"port", 161}, {"mac", "00A0C9000009"}}},
      {}, HfcSimNetwork::Ports::AsGiven);
  ASSERT_TRUE(net.Started);
  ASSERT_EQ(net.Keys.value("a5"), "127.0.0.5:161");
  editing->editor.AddIpTransponder(1, "127.0.0.9", "public", "private");
  startEngine();

  // The slow agent: it hears the queued request and never answers it in time.
  QUdpSocket slow;
  ASSERT_TRUE(slow.bind(QHostAddress("127.0.0.200"), 1161));
  auto vars = std::make_shared<cSnmpVariableS>();
  vars->Add(MakeSnmpVariable("1.3.6.1.2.1.1.5.0"));
  engine->SendSnmpToAddress("127.0.0.200", 1161, "public", vars, SnmpPdu::kGet, RequestPurpose::Device, QString());
  ASSERT_TRUE(WaitFor([&] { return slow.hasPendingDatagrams(); }));

  QStringList sentTo;
  QElapsedTimer clock;
  clock.start();
  qint64 first = -1, last = -1;
  QObject::connect(engine.get(), &SnmpEngine::SockInfo, [&](qint32 element, bool isSend, const QString& address, const QString&) {
    if (element != 0 || !isSend || !address.endsWith(":161")) return;
    sentTo << address;
    if (first < 0) first = clock.elapsed();
    last = clock.elapsed();
  });

  frmTrsListNew dlg(*engine);
  dlg.ParentDirId = 1;
  dlg.show();
  dlg.txtPrp[0]->setText("127.0.0.77");
  dlg.txtPrp[1]->setText("public");
  dlg.txtPrp[2]->setText("private");
  dlg.txtPrp[3]->setText("255.255.0.0");  // shown only
  dlg.cmdSerch->click();
  EXPECT_FALSE(dlg.cmdSerch->isEnabled());
  EXPECT_FALSE(dlg.fraSerch->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return !dlg.Scanning(); }, 60000));
  const QStringList scanned = sentTo;
  // The queued request is still in flight: the answers came past it.
  EXPECT_EQ(engine->ManagerAt(0)->BufferCount(2), 1);
  ASSERT_TRUE(WaitFor([&] { return dlg.lvTrs->topLevelItemCount() == 2 && !dlg.RowOf("127.0.0.5")->text(1).isEmpty(); }));
  EXPECT_TRUE(dlg.cmdSerch->isEnabled());

  QStringList expected;
  for (int n = 1; n <= 254; ++n) expected << QStringLiteral("127.0.0.%1:161").arg(n);
  EXPECT_EQ(scanned, expected);
  EXPECT_GE(last - first, 253 * 9) << "one host every 10 ms";

  QTreeWidgetItem* fresh = dlg.RowOf("127.0.0.5");
  QTreeWidgetItem* managed = dlg.RowOf("127.0.0.9");
  ASSERT_TRUE(fresh && managed);
  EXPECT_TRUE(rowText(fresh).endsWith("|TrsNew|ticked|plain")) << rowText(fresh).toStdString();
  EXPECT_EQ(rowText(managed).section('|', 3), "TrsReged|unticked|red");
  EXPECT_FALSE(fresh->text(2).isEmpty());
  managed->setCheckState(0, Qt::Checked);
  EXPECT_EQ(managed->checkState(0), Qt::Unchecked) << "a managed device cannot be chosen";
  dlg.chkAll->click();
  EXPECT_EQ(fresh->checkState(0), Qt::Unchecked);
  dlg.chkAll->click();
  EXPECT_EQ(fresh->checkState(0), Qt::Checked);
  EXPECT_EQ(managed->checkState(0), Qt::Unchecked);

  const qint32 before = gTrsInfos().Count();
  dlg.cmdAddNew->click();
  dlg.cmdAddNew->click();
  EXPECT_EQ(gTrsInfos().Count(), before + 1);
  EXPECT_EQ(one("SELECT COUNT(*) FROM TrsInfo WHERE TrsIndex = '127.0.0.5:161'").toInt(), 1);
  EXPECT_EQ(rowText(fresh).section('|', 3), "TrsReged|unticked|red");
  const TrsPtr added = gTrsInfos().Item("127.0.0.5:161");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->CommunityRead, "public");
  EXPECT_EQ(added->CommunityWrite, "private");
  EXPECT_EQ(added->DirInfo()->ParentID, 1);

  // Its registration walk: through the engine's transport, once the slow request ends.
  engine->Walk().RegNextTrs();
  ASSERT_TRUE(WaitFor([&] { return added->DownFlag == 0; }, 90000)) << added->DownFlag;
  EXPECT_EQ(one("SELECT DownFlag FROM TrsInfo WHERE TrsIndex = '127.0.0.5:161'").toInt(), 0);
}

TEST_P(Scan, RefusedSegmentCancelAndOkByEnter) {
  startEngine();
  QString T13 = GetLanguageText("frmTrsListNew", "lFunction.13");
  {
    frmTrsListNew dlg(*engine);
    dlg.show();
    EXPECT_EQ(dlg.txtPrp[0]->text(), "192.168.0.0");
    EXPECT_EQ(dlg.txtPrp[1]->text(), gStationOptions().ReadCommunity());
    EXPECT_EQ(dlg.txtPrp[2]->text(), gStationOptions().WriteCommunity());
    EXPECT_EQ(Ini("InputInfo", "NewTrsListCommunityRead"), "stationread") << "the default written back";
    dlg.txtPrp[0]->setText("10.1.2");
    dlg.cmdSerch->click();
    EXPECT_EQ(boxes.Boxes, QStringList{T13});
    EXPECT_FALSE(dlg.Scanning());
    EXPECT_EQ(dlg.txtPrp[0]->text(), "192.168.0.0") << "the stored inputs come back";
    dlg.txtPrp[0]->setText("10.9.9.0");
    dlg.txtPrp[1]->setText("typed");
    dlg.cmdCancel->click();
  }
  EXPECT_EQ(Ini("InputInfo", "NewTrsListIpAddress"), "192.168.0.0");
  EXPECT_EQ(Ini("InputInfo", "NewTrsListCommunityRead"), "stationread");
  {
    frmTrsListNew dlg(*engine);
    dlg.show();
    dlg.txtPrp[0]->setText("10.9.9.0");
    dlg.txtPrp[1]->setText("r");
    dlg.txtPrp[2]->setText("w");
    // Enter in a box is OK.
    EXPECT_TRUE(dlg.cmdOK->isDefault());
    QTest::keyClick(dlg.txtPrp[2], Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Ini("InputInfo", "NewTrsListIpAddress"), "10.9.9.0");
  EXPECT_EQ(Ini("InputInfo", "NewTrsListCommunityRead"), "r");
  EXPECT_EQ(Ini("InputInfo", "NewTrsListCommunityWrite"), "w");
  EXPECT_EQ(one("SELECT COUNT(*) FROM TrsInfo").toInt(), 0);
}

TEST_P(Scan, PicturesInBothLanguages) {
  startEngine();
  // The main window's pictures, which the rows' icons come from.
  if (!gDeviceIcons().Contains("Trs")) gDeviceIcons().LoadDeviceIcons();
  editing->editor.AddIpTransponder(1, "10.1.2.9", "public", "private");
  for (int language : {1, 2}) {
    gLanguage = language;
    for (bool rows : {false, true}) {
      frmTrsListNew dlg(*engine);
      if (rows) {
        for (const auto& [ip, descr, name] : {std::tuple{"10.1.2.5", "Optical receiver", "Rx 5"},
                                              std::tuple{"10.1.2.9", "Fibre node", "Node 9"}})
          emit engine->TrsListNew(Answer(ip, 161, "", "16",
                                         {{"1.3.6.1.2.1.1.1.0", StringToHex(descr)}, {"1.3.6.1.2.1.1.5.0", StringToHex(name)}}));
      }
      ModalAnswerer answer([&](QDialog* d) {
        windowchecks::ExpectEveryCaptionTranslated(d, {"fraSerch"});
        windowchecks::ExpectNothingClipped(d);
        windowchecks::SavePicture(d, QStringLiteral("frmTrsListNew_%1_%2").arg(language == 1 ? "zh" : "en", rows ? "rows" : "empty"));
        d->reject();
      });
      dlg.exec();
    }
  }
}

VELTRIM_INSTANTIATE_ENGINES(Scan);

}  // namespace
