// The tool's windows as an operator sees them: captions, default and cancel buttons,
// the list and its sort, the confirmation before a reset, and pictures of each window
// saved under the build folder.
#include "DetectKit.h"
#include "DownStateImage.h"
#include "FakeTransponder.h"
#include "SondrelSetChannel.h"
#include "TestSupport.h"
#include "frmMain.h"
#include "frmSnmpSet.h"
#include "frmTrapTable.h"
#include "frmTrsPrp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace detectkit;
using namespace sondrel;

namespace {

void save(QWidget* w, const QString& name) {
  QDir().mkpath(VELTRIM_SHOTS_DIR);
  w->grab().save(QDir(VELTRIM_SHOTS_DIR).filePath(name + ".png"));
}

// No caption shows a literal "&", and every control lies inside its window.
void expectClean(QWidget* window) {
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    EXPECT_FALSE(b->text().contains('&')) << b->objectName().toStdString();
    if (!b->isVisibleTo(window)) continue;
    const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
    EXPECT_TRUE(window->rect().contains(r)) << b->objectName().toStdString();
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->objectName().toStdString();
  }
  for (QLabel* l : window->findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains('&'));
}

class Windows : public ToolOnLoopback {
 protected:
  Recording runner;
};

}  // namespace

TEST_F(Windows, MainWindow) {
  frmMain w("1.2.3");
  w.show();
  EXPECT_EQ(w.windowTitle(), "IP_Transponder Detecter Ver:1.2.3");
  EXPECT_TRUE(w.cmdBegin->isDefault());
  for (int i = 1; i <= 10; ++i)
    w.Hub().Transport().DataArrival(ReportTrap(i % 2 ? 17409 : 33826, QString("02112233440%1").arg(i % 10),
                                               6, 1, QString("node-%1").arg(i)),
                                    QString("10.0.0.%1").arg(i), 161);
  ASSERT_EQ(w.lvTrs->topLevelItemCount(), 10);
  EXPECT_EQ(w.lvTrs->topLevelItem(0)->text(1), "10.0.0.1:161");
  EXPECT_EQ(w.lvTrs->topLevelItem(0)->text(2), "HFC node");
  EXPECT_FALSE(w.lvTrs->topLevelItem(0)->icon(0).isNull());
  EXPECT_EQ(w.panelMsg->text(), "[10.0.0.10] Report");
  EXPECT_FALSE(w.panelCommunity->text().contains("KOVRAN"));
  // "NO" sorts as numbers: 2 before 10, and a second click reverses.
  // The list starts sorted by "NO" ascending, so the first click reverses it.
  w.lvTrs->header()->sectionClicked(0);
  EXPECT_EQ(w.lvTrs->topLevelItem(0)->text(0), "10");
  w.lvTrs->header()->sectionClicked(0);
  EXPECT_EQ(w.lvTrs->topLevelItem(1)->text(0), "2");
  EXPECT_EQ(w.lvTrs->topLevelItem(9)->text(0), "10");
  expectClean(&w);
  save(&w, "Sondrel_frmMain");

  // EditIP opens the selected row's device with its key.
  QString openedKey;
  cTrsInfo opened;
  w.OpenDevice = [&](const cTrsInfo& t, const QString& k) {
    opened = t;
    openedKey = k;
  };
  w.cmdEdit->click();
  EXPECT_TRUE(openedKey.isEmpty());  // nothing selected
  w.lvTrs->setCurrentItem(w.lvTrs->topLevelItem(1));
  w.cmdEdit->click();
  EXPECT_EQ(openedKey, "T2");
  EXPECT_EQ(opened.IpAddress, "10.0.0.2");
  EXPECT_EQ(opened.IpPort, 161);
  EXPECT_EQ(opened.IpGroup, 33826);
  EXPECT_EQ(opened.Mac, "021122334402");

  // The community panel: asked with the pair, saved, never shown.
  QString asked;
  w.AskCommunity = [&](const QString& current) {
    asked = current;
    return QString("alpha|beta");
  };
  w.CommunityPanel_Click();
  EXPECT_EQ(asked, "KOVRAN|KOVRAN");
  EXPECT_TRUE(Ini().contains("TransponderCommunity=alpha|beta"));
  EXPECT_FALSE(w.panelCommunity->text().contains("alpha"));

  w.cmdClearList->click();
  EXPECT_EQ(w.lvTrs->topLevelItemCount(), 0);
}

TEST_F(Windows, ResetAllAsksAndEscapeNeverResets) {
  fake::Transponder dev("127.0.0.2", port, "0211223344A1", 17409, "alpha");
  ASSERT_TRUE(dev.Bound());
  frmMain w("1.0.0");
  w.show();
  {
    testsupport::MessageBoxRecorder no(SystemMessageBox::kNo);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(no.Boxes.empty());
    EXPECT_TRUE(w.isVisible());
    w.cmdResetAll->click();
    ASSERT_EQ(no.Boxes.size(), 1u);
    EXPECT_EQ(no.Boxes[0].Buttons, SystemMessageBox::Buttons::YesNo);
  }
  Pause(150);
  EXPECT_EQ(dev.Resets, 0);
  testsupport::MessageBoxRecorder yes(SystemMessageBox::kYes);
  w.cmdResetAll->click();
  ASSERT_TRUE(WaitUntil([&] { return dev.Resets == 1; }));
  // Begin runs a pass: the button waits for the progress to end.
  w.cmdBegin->click();
  EXPECT_FALSE(w.cmdBegin->isEnabled());
  ASSERT_TRUE(WaitUntil([&] { return w.lvTrs->topLevelItemCount() == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return w.cmdBegin->isEnabled(); }));
  EXPECT_EQ(w.pbMain->value(), 0);
}

TEST_F(Windows, DevicePropertyWindow) {
  const quint16 devPort = port;
  fake::Transponder dev("127.0.0.2", devPort, "0211223344A1", 17409, "alpha");
  dev.AddTrapRow(kCommonTrapEntryOid, 1, "127.0.0.1", "public", 1);
  DetectorHub hub;
  hub.InitManager();
  frmTrsPrp w(hub);
  cTrsInfo t;
  t.IpAddress = "127.0.0.2";
  t.IpPort = devPort;
  t.Mac = "0211223344A1";
  t.IpGroup = 17409;
  t.SysDescr = "Fake transponder";
  w.ShowTrsPrp(t, "T1");
  w.show();
  EXPECT_EQ(w.Frame1->title(), "Ip Device Property[0211223344A1]");
  EXPECT_TRUE(w.cmdOK->isDefault());
  EXPECT_FALSE(w.cmdTrapTable->isEnabled());
  EXPECT_TRUE(w.txtPrp[TrsPrpLogic::SysDescr]->isReadOnly());
  // The read and the probe go out one second after opening.
  ASSERT_TRUE(WaitUntil([&] { return w.cmdTrapTable->isEnabled(); }, 4000));
  ASSERT_TRUE(WaitUntil([&] { return w.txtPrp[TrsPrpLogic::SysName]->text() == "alpha"; }));
  EXPECT_EQ(w.txtPrp[TrsPrpLogic::Mask]->text(), "255.255.255.0");
  // The state picture is the green "OK" one.
  const QImage shown = w.imgDown->pixmap().toImage();
  EXPECT_EQ(shown.pixelColor(8, 2), DownStateImage("OK").toImage().pixelColor(8, 2));
  expectClean(&w);
  save(&w, "Sondrel_frmTrsPrp");

  // OK after a refused address keeps the window open.
  testsupport::MessageBoxRecorder boxes;
  w.txtPrp[TrsPrpLogic::IpAddress]->clear();
  QTest::keyClicks(w.txtPrp[TrsPrpLogic::IpAddress], "10.0.0");
  w.cmdOK->click();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, QString::fromUtf8("错误的IP地址"));
  EXPECT_TRUE(w.isVisible());

  // TrapTable opens with the table found.
  cTrsInfo tableOf;
  w.OpenTrapTable = [&](const cTrsInfo& r, const QString&) { tableOf = r; };
  w.cmdTrapTable->click();
  EXPECT_EQ(tableOf.TrapEntryOid, kCommonTrapEntryOid);
}

TEST_F(Windows, ClosingThePropertyWindowRemovesItsNeighbourEntry) {
  RouteTable routes;
  DetectorHub hub;
  hub.InitManager();
  cTrsInfo t;
  // The recording runner's route puts it on eth0; what the OK sends stays on loopback.
  t.IpAddress = "127.0.0.9";
  t.IpPort = 161;
  t.Mac = "0211223344A1";
  t.IpGroup = 17409;
  runner.routeOutput = "127.0.0.9 dev eth0 src 127.0.0.1 uid 0";
  const QStringList del{"ip", "neigh", "del", "127.0.0.9", "dev", "eth0"};
  // Each way of closing: Cancel, the close box (Escape), and OK.
  const std::vector<std::function<void(frmTrsPrp&)>> closings = {
      [](frmTrsPrp& w) { w.cmdCancel->click(); },
      [](frmTrsPrp& w) { QTest::keyClick(&w, Qt::Key_Escape); },
      [](frmTrsPrp& w) {
        w.Logic().SetText(TrsPrpLogic::Mask, "255.255.255.0");
        w.Logic().SetText(TrsPrpLogic::Gateway, "10.0.0.1");
        w.cmdOK->click();
      },
  };
  for (size_t i = 0; i < closings.size(); ++i) {
    SCOPED_TRACE(i);
    testsupport::MessageBoxRecorder yes(SystemMessageBox::kYes);
    frmTrsPrp w(hub);
    w.Logic().Arp().SetRouteTable(routes.Path());
    runner.runs.clear();
    w.ShowTrsPrp(t, "T1");
    w.show();
    EXPECT_EQ(w.lblArp->text(), "ARP entry set: 127.0.0.9 02:11:22:33:44:A1 dev eth0");
    ASSERT_EQ(runner.runs.size(), 3u);
    if (i == 0) save(&w, "Sondrel_frmTrsPrp_entry");
    closings[i](w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(runner.runs.back(), del);
    EXPECT_EQ(w.lblArp->text(), "ARP entry removed: 127.0.0.9 dev eth0");
  }
}

TEST_F(Windows, TrapTableAndSettingDialog) {
  fake::Transponder dev("127.0.0.2", port, "0211223344A1", 17409, "alpha");
  const QString entry = FamilyOids(17409).TrapEntry;
  dev.AddTrapRow(entry, 1, "10.0.0.1", "public", 1);
  dev.AddTrapRow(entry, 2, "10.0.0.2", "public", 2);
  dev.Set("1.3.6.1.4.1.17409.1.90.8.1.0", 2, "0");
  DetectorHub hub;
  hub.InitManager();
  cTrsInfo t;
  t.IpAddress = "127.0.0.2";
  t.IpPort = port;
  t.IpGroup = 17409;
  t.TrapEntryOid = entry;
  frmTrapTable w(hub);
  w.ShowTrapTable(t, "T1");
  w.show();
  ASSERT_TRUE(WaitUntil([&] { return w.Logic().Icon() == "OK"; }));
  EXPECT_EQ(w.windowTitle(), "TrapTableSetting");
  EXPECT_TRUE(w.OKButton->isDefault());
  ASSERT_EQ(w.Fgid->rowCount(), 2);
  EXPECT_TRUE(w.Fgid->isColumnHidden(2));
  EXPECT_EQ(w.Fgid->horizontalHeaderItem(1)->text(), "IpAddress");
  EXPECT_EQ(w.Fgid->item(0, 0)->text(), "No.1");
  EXPECT_EQ(w.Fgid->item(1, 1)->text(), "10.0.0.2");
  EXPECT_EQ(w.Fgid->item(1, 3)->text(), "Disable");
  expectClean(&w);
  save(&w, "Sondrel_frmTrapTable");

  // The setting dialog for the enable cell of row 2: two options, "Disable" chosen.
  SondrelSetChannel channel(hub, "T1");
  frmSnmpSet d(channel, &w);
  const QString address = "127.0.0.2:" + QString::number(port);
  d.ShowSetting(address, gCommunityRead, entry + ".4", "2", "Disable");
  d.show();
  ASSERT_EQ(d.optValue.size(), 2u);
  EXPECT_EQ(d.optValue[0]->text(), "Enable");
  EXPECT_TRUE(d.optValue[1]->isChecked());
  EXPECT_TRUE(d.cmdOK->isDefault());
  EXPECT_EQ(d.windowTitle(), "[" + address + "]-Setting");
  ASSERT_TRUE(WaitUntil([&] { return d.StateImage() == "OK"; }));
  EXPECT_EQ(d.lblValue->text(), "Disable");
  expectClean(&d);
  save(&d, "Sondrel_frmSnmpSet_enable");
  // Setting "Enable" sends INTEGER 1 to the enable column of row 2, and the table
  // walks on from that cell.
  d.optValue[0]->click();
  d.cmdApply->click();
  ASSERT_TRUE(WaitUntil([&] { return dev.Get(entry + ".4.2") == "1"; }));
  ASSERT_TRUE(WaitUntil([&] { return w.Fgid->item(1, 3)->text() == "Enable"; }));
  d.cmdOK->click();

  // The address column: a text box, and a text that is no address is refused.
  frmSnmpSet a(channel, &w);
  a.ShowSetting(address, gCommunityRead, entry + ".2", "1", "10.0.0.1");
  a.show();
  EXPECT_TRUE(a.fraOption->isHidden());
  EXPECT_EQ(a.txtValue->text(), "10.0.0.1");
  expectClean(&a);
  save(&a, "Sondrel_frmSnmpSet_address");
  testsupport::MessageBoxRecorder boxes;
  a.txtValue->setText("not an address");
  a.cmdApply_Click();
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, QString::fromUtf8("错误的IP地址"));
  EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Warning);
  a.txtValue->setText("10.0.0.77");
  a.cmdApply_Click();
  ASSERT_TRUE(WaitUntil([&] { return dev.Get(entry + ".2.1") == "10.0.0.77"; }));

  // A double click on a cell names that cell.
  std::pair<int, int> cell;
  w.OpenSetting = [&](int r, int c) { cell = {r, c}; };
  w.Fgid->cellDoubleClicked(1, 3);
  EXPECT_EQ(cell, std::make_pair(2, 3));
}
