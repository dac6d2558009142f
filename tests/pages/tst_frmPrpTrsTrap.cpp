// The trap-destination page over a network database: which stored variables become
// pairs and which grid cells, the layout in twips, rows arriving out of order, the
// grid's height cap, the engine's announcements, the editing action, and closing.
#include "PagesFixture.h"
#include "UiUnits.h"
#include "cTrsTypeS.h"
#include "frmPrpTrsTrap.h"
#include "modSNMP.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace pagestest;

namespace {

const QString kAdmin = "1.3.6.1.4.1.17409.1.3.3.1";         // scalars
const QString kAgentTrap = "1.3.6.1.4.1.17409.1.3.3.1.7.1";  // table entry
const QString kQvIp = "1.3.6.1.4.1.17409.1.90.7.1";          // scalars
const QString kQvTrap = "1.3.6.1.4.1.17409.1.90.7.3.1.1";    // table entry
const QString kKey = "10.0.0.21";

int twips(int px) { return UiUnits::PixelsToTwips(px); }

struct Call {
  QString key, tag, text;
};

class TrapPage : public PageDb {
 protected:
  void SetUp() override {
    PageDb::SetUp();
    AddEntry(kAdmin + ".1", "Agent name", 3, 1);
    AddEntry(kAdmin + ".2", "Agent reset", 2, 1);
    AddEntry(kAdmin + ".3", "Hidden", 2, 1, 1, false);
    AddEntry(kAdmin + ".7", "Agent trap table", 0, 3);
    AddEntry(kAgentTrap + ".2", "Trap address", 64, 1);
    AddEntry(kAgentTrap + ".3", "Trap community", 2, 1);
    AddEntry(kAgentTrap + ".4", "Trap state", 2, 2);
    gMibTables().Add(kAgentTrap, 1);
    AddEntry(kQvIp + ".1", "IP address", 64, 3);
    AddEntry(kQvTrap + ".2", "Maker trap address", 64, 1);
    gMibTables().Add(kQvTrap, 1);
    AddEntry("1.3.6.1.4.1.17409.1.3.1.2", "Elsewhere", 2, 3);
    addDevice(kKey);
  }
  std::unique_ptr<frmPrpTrsTrap> open() {
    auto w = std::make_unique<frmPrpTrsTrap>(*engine);
    w->SetPropertyAction([this](const QString& k, const QString& t, const QString& x) { calls.push_back({k, t, x}); });
    w->ShowPrpTrsTrap(gTrsInfos().Item(kKey).get());
    return w;
  }
  static int tabTop(QWidget* w, QTabWidget* tab) { return twips(w->mapTo(tab, QPoint(0, 0)).y()); }
  std::vector<Call> calls;
};

TEST_P(TrapPage, FourGroupsBecomePairsAndGrids) {
  Rights rights({17});
  storeVariable(kKey, kAdmin + ".1", "0", "4E4D53");  // "NMS"
  storeVariable(kKey, kAgentTrap + ".2", "1", "10.0.0.1");
  storeVariable(kKey, kAdmin + ".2", "0", "1");
  storeVariable(kKey, kAdmin + ".3", "0", "5");  // not displayed
  storeVariable(kKey, "1.3.6.1.4.1.17409.1.3.1.2", "0", "9");  // another group
  storeVariable(kKey, kQvIp + ".1", "0", "10.0.0.21");
  storeVariable(kKey, kQvTrap + ".2", "1", "10.0.0.2");
  storeVariable("10.0.0.22", kAdmin + ".2", "0", "1");  // another device
  auto w = open();
  ASSERT_EQ(w->PairCount(), 3);
  EXPECT_EQ(w->lblPrp[1]->text(), gMIBInfos().Item(kAdmin + ".1")->DspName());
  EXPECT_EQ(w->txtPrp[1]->text(), "NMS");
  EXPECT_EQ(w->txtPrp[1]->property("Tag").toString(), kAdmin + ".1.0");
  EXPECT_EQ(w->txtPrp[1]->toolTip(), gMIBInfos().Item(kAdmin + ".1")->Description);
  EXPECT_EQ(w->txtPrp[3]->property("Tag").toString(), kQvIp + ".1.0");
  // Writable values white (with right 17), read-only grey.
  EXPECT_EQ(w->txtPrp[2]->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(w->txtPrp[3]->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
  ASSERT_EQ(w->Fgid.size(), 3u);
  EXPECT_EQ(w->FindGridByTag(kAgentTrap), 1);
  EXPECT_EQ(w->FindGridByTag(kQvTrap), 2);
  EXPECT_EQ(w->Fgid[1]->toolTip(), gMIBInfos().Item(kAdmin + ".7")->DspName());
  EXPECT_TRUE(w->windowTitle().endsWith(kKey + "]"));

  // The layout in twips: pair n at (n - 1) x 330 + 800, its box 60 higher, the frame
  // 420 under the last pair, the window 620 taller than the tab.
  w->show();
  QApplication::processEvents();
  for (int n = 1; n <= 3; ++n) {
    EXPECT_NEAR(tabTop(w->lblPrp[n], w->sTab), (n - 1) * 330 + 800, 30) << n;
    EXPECT_NEAR(tabTop(w->txtPrp[n], w->sTab), (n - 1) * 330 + 740, 30) << n;
  }
  EXPECT_NEAR(tabTop(w->fraTrap, w->sTab), 2 * 330 + 800 + 420, 30);
  EXPECT_NEAR(twips(w->height()), twips(w->sTab->height()) + 620, 15);
  EXPECT_NEAR(twips(w->sTab->height()), tabTop(w->fraTrap, w->sTab) + twips(w->fraTrap->height()) + 180, 30);
  // The two grids one under the other inside the frame.
  EXPECT_GE(w->Fgid[2]->y(), w->Fgid[1]->geometry().bottom());
  EXPECT_TRUE(w->fraTrap->rect().contains(w->Fgid[2]->geometry()));
  EXPECT_FALSE(w->cmdApply->isEnabled());
}

TEST_P(TrapPage, RowsOutOfOrderKeepOneRowPerIndex) {
  storeVariable(kKey, kAgentTrap + ".2", "3", "10.0.0.3");
  storeVariable(kKey, kAgentTrap + ".2", "1", "10.0.0.1");
  storeVariable(kKey, kAgentTrap + ".3", "3", "7");
  storeVariable(kKey, kAgentTrap + ".2", "2", "10.0.0.2");
  storeVariable(kKey, kAgentTrap + ".2", "3", "10.0.0.33");  // the same cell again
  auto w = open();
  QTableWidget* g = w->Fgid[1];
  ASSERT_EQ(w->GridRows(1), 4);
  EXPECT_EQ(w->RowKey(1, 1), "3");
  EXPECT_EQ(w->RowKey(1, 2), "1");
  EXPECT_EQ(w->RowKey(1, 3), "2");
  EXPECT_EQ(g->item(0, 0)->text(), IndexCaption("3"));
  EXPECT_EQ(g->item(0, 2)->text(), "10.0.0.33");
  EXPECT_EQ(g->item(0, 3)->text(), "7");
  EXPECT_EQ(g->item(2, 2)->text(), "10.0.0.2");
  EXPECT_EQ(g->horizontalHeaderItem(2)->text(), gMIBInfos().Item(kAgentTrap + ".2")->DspName());
  // Shown: the row headers and the columns that have values; never the key column.
  EXPECT_FALSE(g->isColumnHidden(0));
  EXPECT_FALSE(g->isColumnHidden(2));
  EXPECT_FALSE(g->isColumnHidden(3));
  EXPECT_TRUE(g->isColumnHidden(4));
  EXPECT_TRUE(g->isColumnHidden(frmPrpTrsTrap::kKeyColumn));
  // A column is as wide as its caption.
  EXPECT_GE(g->columnWidth(2), g->horizontalHeader()->fontMetrics().horizontalAdvance(g->horizontalHeaderItem(2)->text()));
}

TEST_P(TrapPage, AGridStopsGrowingAtFifteenHundredTwips) {
  // Data rows and the grid's height: 230 per row (the header counted) and 320, at most 1500.
  const struct {
    int rows;
    int height;
  } cases[] = {{1, 780}, {3, 1240}, {4, 1470}, {5, 1500}, {9, 1500}};
  for (const auto& c : cases) {
    exec("DELETE FROM TrsVariable");
    for (int r = 1; r <= c.rows; ++r) storeVariable(kKey, kAgentTrap + ".2", QString::number(r), "10.0.0.9");
    auto w = open();
    w->show();
    EXPECT_NEAR(twips(w->Fgid[1]->height()), c.height, 15) << c.rows;
    EXPECT_NEAR(twips(w->height()), twips(w->sTab->height()) + 620, 15);
    EXPECT_TRUE(w->sTab->rect().contains(w->fraTrap->mapTo(w->sTab, w->fraTrap->rect().bottomRight())));
  }
}

TEST_P(TrapPage, EngineAnnouncementsUpdateWhatThePageHolds) {
  storeVariable(kKey, kAdmin + ".2", "0", "1");
  storeVariable(kKey, kAgentTrap + ".2", "1", "10.0.0.1");
  auto w = open();
  const TrsPtr trs = gTrsInfos().Item(kKey);
  emit engine->UpDateEvalue(trs, kAdmin + ".2", "0", "2");
  EXPECT_EQ(w->txtPrp[1]->text(), "2");
  emit engine->UpDateEvalue(trs, kAgentTrap + ".2", "4", "10.0.0.4");  // a new row of a shown table
  EXPECT_EQ(w->GridRows(1), 3);
  emit engine->UpDateEvalue(trs, kQvTrap + ".2", "1", "10.0.0.5");  // a table without a grid
  EXPECT_EQ(w->Fgid.size(), 2u);
  emit engine->UpDateEvalue(trs, kAdmin + ".1", "0", "41");  // a scalar without a pair
  EXPECT_EQ(w->PairCount(), 1);
  emit engine->UpDateEvalue(gTrsInfos().Add("10.0.0.22"), kAdmin + ".2", "0", "9");
  EXPECT_EQ(w->txtPrp[1]->text(), "2");
  // A configuration change of the device closes the page.
  w->show();
  emit engine->ConfigChanged(gTrsInfos().Item("10.0.0.22"));
  EXPECT_TRUE(w->isVisible());
  emit engine->ConfigChanged(trs);
  EXPECT_FALSE(w->isVisible());
}

TEST_P(TrapPage, ValuesOpenTheEditingAction) {
  storeVariable(kKey, kAdmin + ".2", "0", "1");
  storeVariable(kKey, kAgentTrap + ".2", "5", "10.0.0.1");
  auto w = open();
  w->show();
  QTest::mouseDClick(w->txtPrp[1], Qt::LeftButton);
  QTest::keyClick(w->txtPrp[1], Qt::Key_A);
  QTest::keyClick(w->txtPrp[1], Qt::Key_Tab);  // moves on, opens nothing
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].key, kKey);
  EXPECT_EQ(calls[0].tag, kAdmin + ".2.0");
  EXPECT_EQ(calls[0].text, "1");
  // A grid cell gives the full instance: entry, column, row key.
  QTableWidget* g = w->Fgid[1];
  g->setCurrentCell(0, 2);
  emit g->cellDoubleClicked(0, 2);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].tag, kAgentTrap + ".2.5");
  EXPECT_EQ(calls[2].text, "10.0.0.1");
}

TEST_P(TrapPage, WithoutADeviceTheEmptyPageSaysSo) {
  frmPrpTrsTrap w(*engine);
  w.ShowPrpTrsTrap(nullptr);
  ASSERT_EQ(boxes.Shown.size(), 1);
  EXPECT_EQ(w.PairCount(), 0);
  EXPECT_NEAR(twips(w.height()), 1000, 15);
  EXPECT_NEAR(twips(w.sTab->height()), 400, 15);
  // A device with nothing of these groups: the same first size.
  auto empty = open();
  EXPECT_NEAR(twips(empty->height()), 1000, 15);
}

TEST_P(TrapPage, ClosingDropsTheSubscriptionAndTellsWhenTheDeviceHasGone) {
  storeVariable(kKey, kAdmin + ".2", "0", "1");
  auto w = open();
  w->show();
  const TrsPtr trs = gTrsInfos().Item(kKey);
  gTrsInfos().Remove(kKey);
  w->cmdOK->click();
  EXPECT_FALSE(w->isVisible());
  ASSERT_EQ(boxes.Shown.size(), 1);  // the device no longer exists
  emit engine->UpDateEvalue(trs, kAdmin + ".2", "0", "7");
  EXPECT_EQ(w->txtPrp[1]->text(), "1");
}

TEST_P(TrapPage, PicturesInBothLanguages) {
  storeVariable(kKey, kAdmin + ".1", "0", "4E4D53");
  storeVariable(kKey, kAdmin + ".2", "0", "1");
  storeVariable(kKey, kQvIp + ".1", "0", "10.0.0.21");
  for (int r = 1; r <= 4; ++r) {
    storeVariable(kKey, kAgentTrap + ".2", QString::number(r), QString("10.0.0.%1").arg(r));
    storeVariable(kKey, kAgentTrap + ".3", QString::number(r), "162");
  }
  storeVariable(kKey, kQvTrap + ".2", "1", "10.0.0.9");
  InBothLanguages("frmPrpTrsTrap", [&]() -> QWidget* {
    auto* w = new frmPrpTrsTrap(*engine);
    w->ShowPrpTrsTrap(gTrsInfos().Item(kKey).get());
    EXPECT_TRUE(w->cmdOK->isDefault());
    return w;
  }, {"lblPrp"});
}

VELTRIM_INSTANTIATE_ENGINES(TrapPage);

}  // namespace
