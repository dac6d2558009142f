// The debugging windows against simulated head-end controllers on loopback: the list of
// the controller's transponders, tests moving marks and ratios, debug mode held and
// switched off as the controller counts it, streams that fill and stop, a second
// controller's traps kept out, and the transponder entry as tshark decodes it.
#include "HecDebugFixture.h"
#include "HfcSimNetwork.h"
#include "NetNamespace.h"
#include "SnmpCapture.h"
#include "cCrtInfo.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "frmHecDebug.h"
#include "frmHecMacInfo.h"
#include "frmHecTrsPrp.h"
#include "modPublicFunction.h"
#include "ucListbox.h"

#include <QCheckBox>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace headendtest;
using enginetest::HfcSimNetwork;
using enginetest::WaitFor;

namespace {

const QString kHec = "1.3.6.1.4.1.17409.1.88";

class HecDebugLive : public HecDebugLiveDb {
 protected:
  void AddController(const QString& key) { AddHeadEnd(key, 10); }
  static QJsonObject Controller(const char* name, const char* address, QJsonArray transponders) {
    return {{"name", name}, {"kind", "hec"}, {"address", address}, {"transponders", transponders}};
  }
  static QJsonObject Transponder(const char* name, const char* address, const char* mac) {
    return {{"name", name}, {"kind", "nscrtv-rx"}, {"address", address}, {"mac", mac}};
  }
};

TEST_P(HecDebugLive, ListsTheTranspondersAndTestsMoveTheMarksAndRatios) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "the controller's side is the same for every database";
  HfcSimNetwork net({Controller("hec1", "127.0.0.70",
                                {Transponder("t1", "127.0.0.71", "00A0C9000071"),
                                 Transponder("t2", "127.0.0.72", "00A0C9000072")})});
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("hec1");
  AddController(key);
  gCrtInfo().IsDebug = true;
  frmHecDebug w(*engine);
  w.NewDebug(key, "hec1");
  ASSERT_TRUE(WaitFor([&] { return w.Row(2) && !w.Walking(); }, 20000));
  EXPECT_EQ(w.Cell(w.Row(1), "C2"), "127.0.0.71");
  EXPECT_EQ(w.Cell(w.Row(2), "C3"), "00A0C9000072");
  EXPECT_EQ(w.Cell(w.Row(1), "C5"), "t1");

  // The unicast test on transponder 0, then the carrier test there too.
  w.lvTrs->setCurrentItem(w.Row(1));
  w.Row(1)->setSelected(true);
  w.ToggleUnicastTest();
  ASSERT_TRUE(WaitFor([&] { return w.Cell(w.Row(1), "Function") == "P"; }, 10000));
  w.ToggleCarrierTest();
  ASSERT_TRUE(WaitFor([&] { return w.Cell(w.Row(1), "Function") == "PZ"; }, 10000));
  // The automatic refresh walks again every second: the counters move, nine in ten
  // unicast answers, seven in eight carrier.
  ASSERT_TRUE(WaitFor([&] { return w.Cell(w.Row(1), "=C7/C6") == "90.0%" && w.Cell(w.Row(1), "=C9/C8") == "87.5%"; },
                      20000))
      << w.Cell(w.Row(1), "C6").toStdString() << " " << w.Cell(w.Row(1), "=C7/C6").toStdString();
  EXPECT_EQ(w.Cell(w.Row(2), "=C7/C6"), "0.0%");
  w.ToggleUnicastTest();
  ASSERT_TRUE(WaitFor([&] { return w.Cell(w.Row(1), "Function") == "Z"; }, 10000));
  EXPECT_EQ(w.UnicastNumber(), -1);
  EXPECT_EQ(w.CarrierNumber(), 0);
}

TEST_P(HecDebugLive, DebugModeHeldStreamsFilledAndAnotherControllersTrapsKeptOut) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "the controller's side is the same for every database";
  HfcSimNetwork net({Controller("hec1", "127.0.0.73", {Transponder("t1", "127.0.0.74", "00A0C9000074")}),
                     Controller("hec2", "127.0.0.75", {})},
                    TrapTarget());
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("hec1"), other = net.Keys.value("hec2");
  AddController(key);
  AddController(other);
  const QString debugOn = "set " + kHec + ".6.1.3.0 1\n", debugOff = "set " + kHec + ".6.1.3.0 0\n";
  // The second controller in debug mode too, by another window.
  auto second = std::make_unique<frmHecMacInfo>(*engine);
  second->NewDebug(other);

  auto w = std::make_unique<frmHecMacInfo>(*engine);
  w->NewDebug(key);
  w->show();
  // Debug mode asserted at once and every 4990 ms.
  QTest::qWait(11000);
  EXPECT_EQ(net.LogText("hec1").count(debugOn), 3);
  EXPECT_TRUE(WaitFor([&] { return w->lstInfo[0]->ListCount() >= 5 && w->lstInfo[2]->ListCount() >= 5; }, 10000));
  EXPECT_FALSE(w->lblInfo[0]->text().isEmpty());
  EXPECT_EQ(w->lblInfo[4]->text(), "6500") << "the up frequency read";
  EXPECT_EQ(w->lblInfo[5]->text(), "86000") << "the down frequency read";
  // Only the window's own controller's lines.
  for (int n = 0; n < 3; ++n)
    for (int i = 0; i < w->lstInfo[n]->lstBack->count(); ++i)
      ASSERT_TRUE(w->lstInfo[n]->lstBack->item(i)->text().contains(" hec1 ")) << w->lstInfo[n]->lstBack->item(i)->text().toStdString();
  EXPECT_TRUE(WaitFor([&] { return second->lstInfo[0]->ListCount() >= 1; }, 5000)) << "the other window has its own";

  // "Message Rcv" unticked: no more lines, while the counters still move.
  w->chkShowMessage->click();
  const int lines = w->lstInfo[0]->ListCount();
  const QString counted = w->lblInfo[0]->text();
  EXPECT_TRUE(WaitFor([&] { return w->lblInfo[0]->text() != counted; }, 10000));
  QTest::qWait(600);
  EXPECT_EQ(w->lstInfo[0]->ListCount(), lines);

  // The close box switches debug mode off.
  w->close();
  EXPECT_TRUE(WaitFor([&] { return net.LogText("hec1").contains(debugOff); }, 10000));
  second->close();
}

TEST_P(HecDebugLive, TheTransponderEntryOnTheWireAndItsReadBack) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "the controller's side is the same for every database";
  ASSERT_FALSE(testsupport::PeerTool("tshark").isEmpty()) << "tshark is not installed";
  // What the dialog sends, caught by a socket in the controller's place and read by tshark.
  QUdpSocket peer;
  ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
  const QString peerKey = QStringLiteral("127.0.0.1:%1").arg(peer.localPort());
  AddController(peerKey);
  {
    frmHecDebug list(*engine);
    frmHecTrsPrp d(*engine, list);
    d.ShowProperty(peerKey, 6, "00A0C9000066", "");
    d.txtMac->setText("0a1b2c3d4e5f");
    d.cmdOK_Click();
  }
  std::vector<testsupport::SnmpFields> packets;
  ASSERT_NO_FATAL_FAILURE(DecodeAtPeer(peer, packets));
  const auto bindings = testsupport::BindingsOf(packets[0]);
  ASSERT_EQ(bindings.size(), 1u);
  EXPECT_EQ(bindings[0].first, kHec + ".3.12.0");
  EXPECT_EQ(bindings[0].second, "octets=0a:1b:2c:3d:4e:5f:05:00");
  EXPECT_EQ(testsupport::FieldOf(packets[0], "snmp.community"), "private");

  // Against the simulated controller: the entry adds row 6, and the read-back lists it.
  HfcSimNetwork net({Controller("hec1", "127.0.0.76", {Transponder("t1", "127.0.0.77", "00A0C9000077")})});
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("hec1");
  AddController(key);
  frmHecDebug w(*engine);
  w.NewDebug(key, "hec1");
  ASSERT_TRUE(WaitFor([&] { return w.Row(1) && !w.Walking(); }, 20000));
  w.chkAutoUpdate->setChecked(false);
  frmHecTrsPrp d(*engine, w);
  d.ShowProperty(key, 6, "00A0C9000066", "");
  d.txtMac->setText("0a1b2c3d4e5f");
  d.txtRX->setText("7");
  d.cmdOK_Click();
  ASSERT_TRUE(WaitFor([&] { return w.Row(6) != nullptr; }, 10000));
  EXPECT_EQ(w.Cell(w.Row(6), "C3"), "0A1B2C3D4E5F");
  EXPECT_EQ(w.Cell(w.Row(6), "C11"), "7");
  EXPECT_TRUE(net.LogText("hec1").contains("set " + kHec + ".3.12.0 0A1B2C3D4E5F0500\n"));
}

// A window opened for "127.0.0.20" is not the one of "127.0.0.20:161": the answers of
// the controller on port 161 reach only the window opened with the port. Port 161 is
// bound in a network namespace of the test's own.
TEST_P(HecDebugLive, AnAnswerFromPort161MissesAWindowOpenedWithoutThePort) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "the controller's side is the same for every database";
  if (!InsideNetNamespace()) return RunInNetNamespace(CurrentTestName());
  QJsonObject controller = Controller("hec1", "127.0.0.20", {});
  controller["port"] = 161;
  QJsonObject t1 = Transponder("t1", "127.0.0.21", "00A0C9000021");
  t1["port"] = 161;
  controller["transponders"] = QJsonArray{t1};
  HfcSimNetwork net({controller}, QString(), HfcSimNetwork::Ports::AsGiven);
  ASSERT_TRUE(net.Started);
  ASSERT_EQ(net.Keys.value("hec1"), "127.0.0.20:161");
  AddController("127.0.0.20:161");
  AddController("127.0.0.20");
  frmHecDebug bare(*engine), full(*engine);
  bare.chkAutoUpdate->setChecked(false);
  full.chkAutoUpdate->setChecked(false);
  bare.NewDebug("127.0.0.20", "hec1");
  full.NewDebug("127.0.0.20:161", "hec1");
  frmHecMacInfo bareInfo(*engine), fullInfo(*engine);
  bareInfo.NewDebug("127.0.0.20");
  fullInfo.NewDebug("127.0.0.20:161");
  ASSERT_TRUE(WaitFor([&] { return full.Row(1) && !full.Walking() && !fullInfo.lblInfo[4]->text().isEmpty(); }, 20000));
  QTest::qWait(500);
  EXPECT_EQ(bare.lvTrs->topLevelItemCount(), 0);
  EXPECT_TRUE(bare.Walking()) << "no answer of its own ended its walk";
  EXPECT_TRUE(bareInfo.lblInfo[4]->text().isEmpty());
}

VELTRIM_INSTANTIATE_ENGINES(HecDebugLive);

}  // namespace
