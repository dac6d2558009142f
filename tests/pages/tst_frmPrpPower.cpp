// The power-supply page over a network database: the two groups as pairs (their
// tables left out), the caption with the device type, growing one pair at a time,
// the engine's announcements and the editing action.
#include "PagesFixture.h"
#include "UiUnits.h"
#include "cTrsTypeS.h"
#include "frmPrpPower.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace pagestest;

namespace {

const QString kPower2 = "1.3.6.1.4.1.17409.1.91.1.2";
const QString kPower3 = "1.3.6.1.4.1.17409.1.91.1.3";
const QString kKey = "10.0.0.31";

int twips(int px) { return UiUnits::PixelsToTwips(px); }

class PowerPage : public PageDb {
 protected:
  void SetUp() override {
    PageDb::SetUp();
    for (int i = 1; i <= 9; ++i) AddEntry(kPower2 + "." + QString::number(i), QString("Supply value %1").arg(i), 2, 2);
    AddEntry(kPower3 + ".1", "Battery", 2, 1);
    AddEntry("1.3.6.1.4.1.17409.1.91.1.4.1", "Outside", 2, 2);
    auto type = gTrsTypeS().Add(17);
    type->TypeNameCn = "电源";
    type->TypeNameEn = "Power supply";
    addDevice(kKey)->TypeID = 17;
  }
  std::unique_ptr<frmPrpPower> open() {
    auto w = std::make_unique<frmPrpPower>(*engine);
    w->SetPropertyAction([this](const QString&, const QString& t, const QString&) { tags << t; });
    EXPECT_TRUE(w->ShowTrs(gTrsInfos().Item(kKey).get()));
    return w;
  }
  QStringList tags;
};

TEST_P(PowerPage, TheTwoGroupsArePairsAndTablesAreLeftOut) {
  storeVariable(kKey, kPower2 + ".1", "0", "220");
  storeVariable(kKey, kPower3 + ".1", "0", "12");
  storeVariable(kKey, "1.3.6.1.4.1.17409.1.91.1.4.1", "0", "5");
  {
    auto w = open();
    ASSERT_EQ(w->PairCount(), 2);
    EXPECT_EQ(w->txtPrp[1]->text(), "220");
    EXPECT_EQ(w->txtPrp[2]->property("Tag").toString(), kPower3 + ".1.0");
    EXPECT_TRUE(w->windowTitle().contains("]-[" + kKey + "]"));
    EXPECT_TRUE(w->windowTitle().contains(gTrsTypeS().Item(17)->TypeName()));
  }
  // When the dictionary knows the group as a table entry, its rows are not shown.
  gMibTables().Add(kPower3, 1);
  auto w = open();
  EXPECT_EQ(w->PairCount(), 1);
}

TEST_P(PowerPage, ThePageGrowsOnlyOnceThePairsReachTheBottom) {
  auto empty = open();
  const int designed = twips(empty->height());
  EXPECT_NEAR(designed, twips(empty->sTab->height()) + 620, 15);
  // Pairs: the tab keeps its height while the last pair's top + 400 fits, then follows it.
  for (int n : {6, 7, 9}) {
    exec("DELETE FROM TrsVariable");
    for (int i = 1; i <= n; ++i) storeVariable(kKey, kPower2 + "." + QString::number(i), "0", "1");
    auto w = open();
    ASSERT_EQ(w->PairCount(), n);
    const int lastTop = (n - 1) * 330 + 720;
    if (lastTop + 400 <= 2880) EXPECT_NEAR(twips(w->height()), designed, 15) << n;
    else EXPECT_NEAR(twips(w->sTab->height()), lastTop + 400, 15) << n;
    EXPECT_NEAR(twips(w->height()), twips(w->sTab->height()) + 620, 15);
    w->show();
    EXPECT_TRUE(w->sTab->rect().contains(w->txtPrp[n]->mapTo(w->sTab, w->txtPrp[n]->rect().bottomRight())));
  }
}

TEST_P(PowerPage, AnnouncementsAndTheEditingAction) {
  storeVariable(kKey, kPower2 + ".1", "0", "220");
  auto w = open();
  w->show();
  const TrsPtr trs = gTrsInfos().Item(kKey);
  emit engine->UpDateEvalue(trs, kPower2 + ".1", "0", "230");
  EXPECT_EQ(w->txtPrp[1]->text(), "230");
  emit engine->UpDateEvalue(trs, kPower2 + ".1", "1", "1");  // no such pair
  EXPECT_EQ(w->PairCount(), 1);
  // A configuration change leaves this page open.
  emit engine->ConfigChanged(trs);
  EXPECT_TRUE(w->isVisible());
  QTest::keyClick(w->txtPrp[1], Qt::Key_A);  // no key handler here
  QTest::mouseDClick(w->txtPrp[1], Qt::LeftButton);
  EXPECT_EQ(tags, QStringList{kPower2 + ".1.0"});
  w->cmdOK->click();
  EXPECT_FALSE(w->isVisible());
  emit engine->UpDateEvalue(trs, kPower2 + ".1", "0", "240");
  EXPECT_EQ(w->txtPrp[1]->text(), "230");
}

TEST_P(PowerPage, WithoutADeviceItSaysSo) {
  frmPrpPower w(*engine);
  EXPECT_FALSE(w.ShowTrs(nullptr));
  EXPECT_EQ(boxes.Shown.size(), 1);
}

TEST_P(PowerPage, PicturesInBothLanguages) {
  for (int i = 1; i <= 7; ++i) storeVariable(kKey, kPower2 + "." + QString::number(i), "0", QString::number(200 + i));
  storeVariable(kKey, kPower3 + ".1", "0", "12");
  InBothLanguages("frmPrpPower", [&]() -> QWidget* {
    auto* w = new frmPrpPower(*engine);
    w->ShowTrs(gTrsInfos().Item(kKey).get());
    EXPECT_TRUE(w->cmdOK->isDefault());
    return w;
  }, {"lblPrp"});
}

VELTRIM_INSTANTIATE_ENGINES(PowerPage);

}  // namespace
