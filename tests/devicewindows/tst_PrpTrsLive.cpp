// The property windows against simulated devices (net-snmp snmpd) on loopback: the
// device is registered by the engine's walk, the window opens on it, a value moved on
// the agent shows in the window, and pausing stops its requests, as counted at the
// transport; the HMS window on a simulated platform with its physical entities, with
// pictures of it in both languages.
#include "LiveStation.h"
#include "cDeviceIcons.h"
#include "frmPrpTrs.h"
#include "frmPrpTrsH.h"

#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace dwtest;

namespace {

constexpr char kTemperature[] = "1.3.6.1.4.1.5591.1.3.1.13";

using enginetest::WaitFor;

void pause(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class Live : public LiveStation {
 protected:
  Live() : LiveStation("0") {}
};

TEST_P(Live, OpensOnARegisteredDeviceFollowsItsValuesAndPauses) {
  enginetest::HfcSimNetwork net(QJsonArray{
      QJsonObject{{"name", "node1"}, {"kind", "scte-node"}, {"address", "127.0.0.43"}, {"mac", "00A0C9000043"}}});
  ASSERT_TRUE(net.Started);
  gCommonInfo().SetCommInfo("RandPollingInterval", "1");
  TrsPtr trs = Register(net.Keys.value("node1"));
  ASSERT_EQ(trs->DownFlag, cTrsInfo::kRegistered);
  ASSERT_GT(one("SELECT COUNT(*) FROM TrsVariable WHERE TrsIndex = ?", {trs->TrsIndex}).toInt(), 5);

  frmPrpTrs window(*engine);
  ASSERT_TRUE(window.ShowTrs(trs));
  window.show();
  const int n = window.FindTextBoxOf(QString(kTemperature) + ".0");
  ASSERT_GT(n, 0);
  EXPECT_EQ(window.tmrPolling.interval(), 1000);
  const QString before = window.txtPrp[n]->text();

  // The agent's temperature moves: the window follows at its next poll.
  ASSERT_EQ(net.Tool({"set", "node1", "temperature", "47"}), 0);
  ASSERT_TRUE(WaitFor([&] { return window.txtPrp[n]->text() != before && window.txtPrp[n]->text().contains("47"); }))
      << window.txtPrp[n]->text().toStdString();

  // Pausing stops its requests: nothing more leaves the transport.
  ASSERT_TRUE(WaitFor([&] { return engine->ManagerAt(0)->BufferCount(1) == 0; }));
  window.cmdBegin->click();
  EXPECT_FALSE(window.tmrPolling.isActive());
  pause(1500);  // what was in flight completes
  const qint64 sent = engine->Count().Sent;
  pause(2500);
  EXPECT_EQ(engine->Count().Sent, sent);
  // Resuming polls again at once.
  window.cmdBegin->click();
  ASSERT_TRUE(WaitFor([&] { return engine->Count().Sent > sent; }, 5000));
  window.close();
  EXPECT_TRUE(window.IsUnloaded());
}

TEST_P(Live, TheHmsWindowShowsTheEntitiesOfASimulatedPlatform) {
  enginetest::HfcSimNetwork net(QJsonArray{
      QJsonObject{{"name", "hms1"}, {"kind", "scte-hms"}, {"address", "127.0.0.44"}, {"mac", "00A0C9000044"}}});
  ASSERT_TRUE(net.Started);
  gCommonInfo().SetCommInfo("RandPollingInterval", "1");
  const QString rxPower = "1.3.6.1.4.1.5591.1.11.1.2.1.1.1.1.2";
  const QString rxTemperature = "1.3.6.1.4.1.5591.1.11.2.1.1.1.1.1.1.2";
  TrsPtr trs = Register(net.Keys.value("hms1"));
  ASSERT_EQ(trs->DownFlag, cTrsInfo::kRegistered);
  ASSERT_TRUE(trs->IsUseEntity());
  trs->SysName = "hms1";
  gDeviceIcons().LoadDeviceIcons();
  QFile::copy(testsupport::BuiltStation() + "/TrsPic/Default.bmp", dir_.filePath("TrsPic/Default.bmp"));

  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    gLanguage = language;
    frmPrpTrsH window(*engine);
    ASSERT_TRUE(window.ShowTrs(trs));
    window.show();
    QTest::qWait(20);
    QStringList lines;
    for (QTreeWidgetItemIterator it(window.tvPhy); *it; ++it)
      lines << ((*it)->parent() ? "  " : "") + (*it)->text(0);
    EXPECT_EQ(lines.join('|').toStdString(),
              "Optical platform|  [1] Power supply|  [2] Optical receiver A|  [3] Optical receiver B|  [10] Fan tray");
    EXPECT_EQ(window.ImageOf(window.FindPhysicalNode(3)), "OR,0");
    // The root's page: the device's own objects, none of the modules'.
    EXPECT_GT(window.FindTextBoxOf(QString(kTemperature) + ".0"), 0);
    EXPECT_EQ(window.FindTextBoxOf(rxTemperature + ".3"), 0);
    windowchecks::ExpectEveryCaptionTranslated(&window, {"lblPrp", "lblWidthTest", "imgTrsPic", "ImgUnit", "lblState"});
    EXPECT_TRUE(window.cmdOK->isDefault());
    EXPECT_TRUE(window.fraPrp[0]->rect().contains(window.tvPhy->geometry()));
    const QString lang = language == 1 ? "zh" : "en";
    EXPECT_TRUE(window.grab().save("frmPrpTrsH_root_" + lang + ".png"));

    // Receiver A: its temperature as a box, its input as a grid row.
    window.NodeClick(window.FindPhysicalNode(3));
    EXPECT_GT(window.FindTextBoxOf(rxTemperature + ".3"), 0);
    const int g = window.FindGridOf(rxPower);
    ASSERT_GT(g, 0);
    EXPECT_EQ(window.Cell(g, 1, 100), "3.1");
    // The dictionary has the entry but not its table: the entry names the grid.
    EXPECT_FALSE(window.Fgid[g]->toolTip().isEmpty());
    EXPECT_EQ(window.FindTextBoxOf(QString(kTemperature) + ".0"), 0);
    for (size_t k = 1; k < window.Fgid.size(); ++k)
      EXPECT_TRUE(window.fraPrp[0]->rect().contains(window.Fgid[k]->geometry())) << k;
    for (QLabel* l : window.lblPrp)
      if (l->isVisible()) {
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
      }
    QTest::qWait(20);
    EXPECT_TRUE(window.grab().save("frmPrpTrsH_receiver_" + lang + ".png"));

    if (language == 2) {
      // The receiver's input moves on the agent: the row follows at the next poll.
      const QString before = window.Cell(g, 1, 2);
      ASSERT_EQ(net.Tool({"set", "hms1", "rxa", "-12"}), 0);
      EXPECT_TRUE(WaitFor([&] { return window.Cell(g, 1, 2) != before; })) << before.toStdString();
    }
    window.close();
  }
}

VELTRIM_INSTANTIATE_ENGINES(Live);

}  // namespace
