// The proxy's debugging windows against a simulated equipment-room proxy on loopback:
// the type walk and then the device walk, a type switched and its row read again,
// delete and detect as the proxy logs them, the 74-byte entry as tshark decodes it
// and its read-back, and the debug information of one device with its two streams.
#include "HecDebugFixture.h"
#include "HfcSimNetwork.h"
#include "SnmpCapture.h"
#include "cCrtInfo.h"
#include "cDba.h"
#include "cHEInfos.h"
#include "frmHechDebug.h"
#include "frmHechDvcType.h"
#include "frmHechMacInfo.h"
#include "frmHechTrsPrp.h"
#include "modListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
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

const QString kHech = "1.3.6.1.4.1.17409.1.89";

class HechDebugLive : public HecDebugLiveDb {
 protected:
  void AddProxy(const QString& key) { AddHeadEnd(key, 11); }
  static QJsonObject Proxy(const char* name, const char* address) {
    return {{"name", name},
            {"kind", "hec"},
            {"hech", true},
            {"address", address},
            {"transponders", QJsonArray{}},
            {"deviceTypes", QJsonArray{QJsonObject{{"index", 1}, {"id", 1}, {"name", "Optical receiver"}},
                                       QJsonObject{{"index", 3}, {"id", 2}, {"name", "Power supply"}},
                                       QJsonObject{{"index", 8}, {"id", 7}, {"name", "Optical switch"}}}},
            {"proxyDevices",
             QJsonArray{QJsonObject{{"row", 1}, {"type", 2}, {"comPort", 3}, {"phy", "A1"}, {"ip", "10.1.2.3"}, {"udp", 5000}},
                        QJsonObject{{"row", 2}, {"type", 9}, {"comPort", 255}, {"phy", "机房B"}}}}};
  }
  std::unique_ptr<frmHechDebug> Walked(const QString& key) {
    auto w = std::make_unique<frmHechDebug>(*engine);
    w->NewDebug(key, "hech1");
    EXPECT_TRUE(WaitFor([&] { return w->Row(2) && !w->Walking(); }, 20000));
    w->chkAutoUpdate->setChecked(false);
    return w;
  }
};

TEST_P(HechDebugLive, TypesThenDevicesAndATypeSwitchedAtTheProxy) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "the proxy's side is the same for every database";
  HfcSimNetwork net({Proxy("hech1", "127.0.0.80")});
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("hech1");
  AddProxy(key);
  auto w = Walked(key);
  const QTreeWidget* lvDvc = w->DvcType().lvDvc;
  ASSERT_EQ(lvDvc->topLevelItemCount(), 3);
  EXPECT_EQ(w->Cell(w->Row(1), "C8"), "Power supply");
  EXPECT_EQ(w->Cell(w->Row(1), "C7"), "4");
  EXPECT_EQ(w->Cell(w->Row(1), "C10"), "10.1.2.3");
  EXPECT_EQ(w->Cell(w->Row(1), "C11"), "5000");
  EXPECT_EQ(w->Cell(w->Row(2), "C8"), "9") << "a type the proxy does not list keeps its number";
  EXPECT_EQ(w->Cell(w->Row(2), "C6"), "机房B");
  EXPECT_EQ(w->Cell(w->Row(2), "C7"), "");
  EXPECT_EQ(w->Cell(w->Row(2), "C10"), "");

  // A double click on DvcID 7: the proxy switches it off, and its row is read again.
  frmHechDvcType& types = w->DvcType();
  types.show();
  QTest::qWait(20);
  QTreeWidgetItem* r8 = GetListItemByKey(types.lvDvc, "R8");
  ASSERT_TRUE(r8);
  EXPECT_EQ(frmHechDebug::Cell(types.lvDvc, r8, "C4"), "√");
  QTest::mouseDClick(types.lvDvc->viewport(), Qt::LeftButton, {}, types.lvDvc->visualItemRect(r8).center());
  ASSERT_TRUE(WaitFor([&] { return frmHechDebug::Cell(types.lvDvc, r8, "C4") == "×"; }, 10000));
  EXPECT_TRUE(net.LogText("hech1").contains("set " + kHech + ".5.2.0 7\n"));
  types.hide();

  // Detect again and delete, as the proxy takes them; the deleted row does not return.
  w->lvTrs->setCurrentItem(w->Row(2));
  w->Row(2)->setSelected(true);
  w->RemoteDetect();
  ASSERT_TRUE(WaitFor([&] { return net.LogText("hech1").contains("set " + kHech + ".3.9.0 1\n"); }, 10000));
  {
    testsupport::MessageBoxRecorder ok;
    w->DeleteDebugTransponder();
  }
  ASSERT_TRUE(WaitFor([&] { return net.LogText("hech1").contains("set " + kHech + ".3.12.0 1\n"); }, 10000));
  w->RefreshList();
  ASSERT_TRUE(WaitFor([&] { return !w->Walking(); }, 10000));
  EXPECT_FALSE(w->Row(2));
  EXPECT_TRUE(w->Row(1));
}

TEST_P(HechDebugLive, TheDeviceEntryOnTheWireAndItsReadBack) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "the proxy's side is the same for every database";
  ASSERT_FALSE(testsupport::PeerTool("tshark").isEmpty()) << "tshark is not installed";
  HfcSimNetwork net({Proxy("hech1", "127.0.0.81")});
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("hech1");
  AddProxy(key);
  auto w = Walked(key);

  // What the dialog sends, caught by a socket in the proxy's place and read by tshark.
  QUdpSocket peer;
  ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
  const QString peerKey = QStringLiteral("127.0.0.1:%1").arg(peer.localPort());
  AddProxy(peerKey);
  {
    frmHechTrsPrp d(*engine, *w);
    d.ShowNewProperty(peerKey);
    d.cboType->setCurrentIndex(1);  // Power supply, type 2
    d.txtCom->setText("1");
    d.txtPhy->setText("A1");
    d.txtIP->setText("10.1.2.3");
    d.txtUdpPort->setText("5000");
    d.cmdOK_Click();
  }
  std::vector<testsupport::SnmpFields> packets;
  ASSERT_NO_FATAL_FAILURE(DecodeAtPeer(peer, packets));
  const auto bindings = testsupport::BindingsOf(packets[0]);
  ASSERT_EQ(bindings.size(), 1u);
  EXPECT_EQ(bindings[0].first, kHech + ".3.13.0");
  QStringList bytes{"02", "02", "00", "41", "31"};
  for (int i = 0; i < 63; ++i) bytes << "00";
  bytes << "0a" << "01" << "02" << "03" << "13" << "88";
  ASSERT_EQ(bytes.size(), 74);
  EXPECT_EQ(bindings[0].second, "octets=" + bytes.join(':')) << "74 bytes: number 2 (rows 1 and 2 are taken)";

  // Against the simulated proxy: the entry adds row 3, and the read-back lists it
  // decorated.
  frmHechTrsPrp d(*engine, *w);
  d.ShowNewProperty(key);
  d.cboType->setCurrentIndex(2);  // Optical switch, type 7
  d.txtCom->setText("16");
  d.txtPhy->setText("机房C");
  d.cmdOK_Click();
  ASSERT_TRUE(WaitFor([&] { return w->Row(3) != nullptr && !w->Cell(w->Row(3), "C8").isEmpty(); }, 10000));
  EXPECT_EQ(w->Cell(w->Row(3), "C8"), "Optical switch");
  EXPECT_EQ(w->Cell(w->Row(3), "C7"), "16");
  EXPECT_EQ(w->Cell(w->Row(3), "C6"), "机房C");
  EXPECT_EQ(w->Cell(w->Row(3), "C10"), "");
  EXPECT_TRUE(net.LogText("hech1").contains("set " + kHech + ".3.13.0 02070F"));
}

TEST_P(HechDebugLive, TheDebugInformationOfOneDeviceAndItsTwoStreams) {
  if (GetParam() != "sqlite") GTEST_SKIP() << "the proxy's side is the same for every database";
  HfcSimNetwork net({Proxy("hech1", "127.0.0.82")}, TrapTarget());
  ASSERT_TRUE(net.Started);
  const QString key = net.Keys.value("hech1");
  AddProxy(key);
  gCrtInfo().IsDebug = true;
  auto w = Walked(key);
  w->lvTrs->setCurrentItem(w->Row(2));
  w->Row(2)->setSelected(true);
  frmHechMacInfo info(*engine);
  info.NewDebug(key, 1);
  info.show();
  ASSERT_TRUE(WaitFor([&] { return net.LogText("hech1").contains("set " + kHech + ".4.1.5.0 1\n"); }, 10000));
  EXPECT_TRUE(net.LogText("hech1").contains("set " + kHech + ".4.1.3.0 1\n"));
  ASSERT_TRUE(WaitFor([&] { return info.lstInfo[0]->count() >= 2 && info.lstInfo[1]->count() >= 2; }, 10000));
  EXPECT_TRUE(info.lstInfo[0]->item(0)->text().startsWith("snmp hech1 dev 1 ")) << info.lstInfo[0]->item(0)->text().toStdString();
  EXPECT_TRUE(info.lstInfo[1]->item(0)->text().startsWith("event hech1 dev 1 "));
  info.close();
  EXPECT_TRUE(WaitFor([&] { return net.LogText("hech1").contains("set " + kHech + ".4.1.3.0 0\n"); }, 10000));
}

VELTRIM_INSTANTIATE_ENGINES(HechDebugLive);

}  // namespace
