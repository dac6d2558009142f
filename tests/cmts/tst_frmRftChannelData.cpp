// The RF tester's level chart: the bars and their labels from the stored strings, the
// levels of odd entries, the reading every tick (none while reads still wait), the
// answers of the charted port, compensation editing and sending in maintenance mode,
// OK, Cancel and the close box, and its pictures.
#include "ModalAnswerer.h"
#include "RftFixture.h"
#include "WindowChecks.h"
#include "frmRftChannelData.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace rfttest;

namespace {

const QString kLevels = RftOid::LevelString, kString = RftOid::SettingString;

// A level string: one entry per level in tenths of a dBuV, the rest of the row filler.
QString Levels(std::initializer_list<int> tenths, int width = 8) {
  QString row;
  for (int t : tenths) row += QStringLiteral("%1").arg(t & 0xFFFF, 4, 16, QChar('0')).toUpper() + QString(12, '0');
  return row.leftJustified(width * 16, '0');
}

class LevelChart : public RftWindows {
 protected:
  void SetUp() override {
    RftWindows::SetUp();
    w = std::make_unique<frmRftChannelData>(*engine);
    w->mTrsIndex = tester->TrsIndex;
    w->mCaption = "RFT-1[1]";
  }
  void TearDown() override {
    w.reset();
    RftWindows::TearDown();
  }
  // W = 8, N = 2: channels 1..8 in row 1, 9 and 10 in row 2 (ten enabled), with
  // compensations of +3, 0 and -2 dB on the first three.
  void prepare(qint16 port = 1) {
    w->mDataWidth = 8;
    w->mRowCount = 2;
    w->PutSettingData(Row({{1, 30}, {2, 0}, {3, -20}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}, 8), "1");
    w->PutSettingData(Row({{9, 0}, {10, 0}}, 8), "2");
    w->PutDataData(Levels({850, 855, 845, 0, -55, 700, 1000, 600}), "1.1");
    w->PutDataData(Levels({900, 910}), "1.2");
    w->ShowData(port);
  }
  void whileShown(const std::function<void()>& step) {
    ModalAnswerer answer([&](QDialog* d) {
      step();
      if (d->isVisible()) d->reject();
    });
    w->exec();
  }
  QStringList texts(QString frmRftChannelData::Bar::*field) const {
    QStringList out;
    for (const auto& b : w->Bars()) out << b.*field;
    return out;
  }
  std::unique_ptr<frmRftChannelData> w;
};

TEST_F(LevelChart, BarsAtFortyTwipsPerDbSpreadOverTheArea) {
  prepare();
  EXPECT_EQ(w->windowTitle(), "RFT-1[1]");
  EXPECT_EQ(w->mCrtPort, 1);
  const auto& bars = w->Bars();
  ASSERT_EQ(bars.size(), 10u);
  EXPECT_EQ(bars[0].Index, 1);
  EXPECT_EQ(bars[9].Index, 10);
  EXPECT_EQ(bars[0].Shape.left(), 491);
  EXPECT_EQ(bars[9].Shape.left(), 9829);
  // 85.0 dBuV: 3400 high, its top at 3200, the label 200 above it.
  EXPECT_EQ(bars[0].Shape, QRect(491, 3200, 255, 3400));
  EXPECT_EQ(bars[0].DbText, "85");
  EXPECT_EQ(bars[0].DbBox.top(), 3000);
  EXPECT_NEAR(bars[0].DbBox.center().x(), 491 + 127, 1);
  EXPECT_EQ(texts(&frmRftChannelData::Bar::DbText),
            (QStringList{"85", "86", "84", "0", "-6", "70", "100", "60", "90", "91"}));
  EXPECT_EQ(texts(&frmRftChannelData::Bar::Name),
            (QStringList{"Z1", "Z2", "Z3", "Z4", "Z5", "Z6", "Z7", "DS6", "DS7", "DS8"}));
  EXPECT_EQ(bars[0].NameBox.top(), 6600 + 100);
  EXPECT_EQ(texts(&frmRftChannelData::Bar::CompText).mid(0, 3), (QStringList{"+3", "0", "-2"}));
  EXPECT_EQ(bars[0].CompBox.top(), 6600 + 330);
  // A level of 0 has no height; below 0 no bar, its labels at the baseline.
  EXPECT_TRUE(bars[3].Shape.isEmpty());
  EXPECT_TRUE(bars[4].Shape.isEmpty());
  EXPECT_EQ(bars[4].DbBox.top(), 6600 - 200);
  EXPECT_TRUE(w->tmrGetData.isActive());
  EXPECT_EQ(w->tmrGetData.interval(), 2000);
}

TEST_F(LevelChart, MissingOrNonHexLevelsAreZeroAndUnusableCountsChartNothing) {
  w->mDataWidth = 8;
  w->mRowCount = 2;
  w->PutSettingData(Row({{1, 0}, {2, 0}, {3, 0}}, 8), "1");
  w->PutSettingData(Row({{9, 0}}, 8), "2");
  w->PutDataData("0352000000000000" "03X2000000000000" "035", "1.1");  // row 2 never answered
  w->ShowData(1);
  EXPECT_EQ(texts(&frmRftChannelData::Bar::DbText), (QStringList{"85", "0", "0", "0"}));
  for (const auto& [width, rows] : std::vector<std::pair<qint16, qint16>>{{0, 2}, {8, 0}, {8, 11}}) {
    w->mDataWidth = width;
    w->mRowCount = rows;
    w->ShowData(1);
    EXPECT_TRUE(w->Bars().empty()) << width << " " << rows;
  }
  // Ports and rows out of range are not stored.
  for (const char* index : {"0.1", "5.1", "1.0", "1.11", "1", "x.1"}) w->PutDataData(Levels({100}), index);
  w->mDataWidth = 8;
  w->mRowCount = 2;
  w->ShowData(1);
  EXPECT_EQ(w->Bars()[0].DbText, "85");
}

TEST_F(LevelChart, ATickReadsSettingsAndLevelsButNothingWhileReadsStillWait) {
  prepare(2);
  w->mRowCount = 3;
  w->GetData();
  EXPECT_EQ(sent(), (QStringList{"get " + RftOid::StringCount + ".0 L1 T2", "get " + RftOid::EntryLength + ".0 L1 T2",
                                 "get " + kString + ".1 L1 T2", "get " + kString + ".2 L1 T2",
                                 "get " + kString + ".3 L1 T2", "get " + kLevels + ".2.1 L1 T2",
                                 "get " + kLevels + ".2.2 L1 T2", "get " + kLevels + ".2.3 L1 T2"}));
  // The tester has not answered: the next ticks queue nothing.
  w->GetData();
  w->GetData();
  EXPECT_TRUE(sent().isEmpty());
  // Its reads done (here: dropped), the reading goes on.
  engine->ClearTrsRndBuffer(tester->TrsIndex);
  w->GetData();
  EXPECT_EQ(sent().size(), 8);
}

TEST_F(LevelChart, OnlyLevelAnswersOfTheChartedPortRedraw) {
  gCrtInfo().IsDebug = true;
  prepare();
  whileShown([&] {
    w->chkValueComp->click();
    w->udComp(1)->setValue(5);
    ASSERT_TRUE(w->cmdApply->isEnabled());
    announce(tester, kLevels, "2.1", Levels({300}));
    announce(other, kLevels, "1.1", Levels({300}));
    announce(tester, kString, "1", Row({{1, 0}}, 8));
    EXPECT_EQ(w->Bars()[0].DbText, "85");
    EXPECT_TRUE(w->cmdApply->isEnabled());
    announce(tester, kLevels, "1.1", Levels({300}));
    EXPECT_EQ(w->Bars()[0].DbText, "30");
    EXPECT_FALSE(w->cmdApply->isEnabled());
  });
}

TEST_F(LevelChart, CompensationEditingStopsTheReadingAndApplySendsAllRecords) {
  gCrtInfo().IsDebug = true;
  prepare();
  whileShown([&] {
    EXPECT_FALSE(w->chkValueComp->isHidden());
    EXPECT_FALSE(w->chkValueComp->isChecked());
    EXPECT_TRUE(w->cmdApply->isHidden());
    EXPECT_EQ(w->udComp(1), nullptr);
    w->chkValueComp->click();
    EXPECT_FALSE(w->cmdApply->isHidden());
    EXPECT_FALSE(w->cmdApply->isEnabled());
    ASSERT_NE(w->udComp(1), nullptr);
    EXPECT_TRUE(w->udComp(1)->isVisible());
    EXPECT_EQ(w->udComp(1)->value(), 3);
    EXPECT_EQ(w->udComp(3)->value(), -2);
    w->GetData();
    sent();
    transport().Cleared.clear();
    w->udComp(2)->stepBy(-4);
    EXPECT_FALSE(w->tmrGetData.isActive());
    EXPECT_TRUE(transport().Cleared.contains("rnd " + tester->TrsIndex));
    EXPECT_TRUE(w->cmdApply->isEnabled());
    EXPECT_EQ(w->Bars()[1].CompText, "-4");
    EXPECT_FLOAT_EQ(w->Channels().Channels[1].Comp, -4);
    w->cmdApply->click();
    // Both rows, every record, no count; the filler goes back with byte 2 set.
    const QString filler = "0000020000000000";
    EXPECT_EQ(sent(), (QStringList{
                          "set " + kString + ".1 " +
                              Row({{1, 30}, {2, -40}, {3, -20}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}, 8) + " L0 T2",
                          "set " + kString + ".2 " + Row({{9, 0}, {10, 0}}, 2) + filler.repeated(6) + " L0 T2"}));
    EXPECT_FALSE(w->cmdApply->isEnabled());
    EXPECT_TRUE(w->tmrGetData.isActive());
  });
}

TEST_F(LevelChart, CompensationsBeyondTwelveShowInTheLabelWithTheUpDownAtItsBound) {
  gCrtInfo().IsDebug = true;
  w->mDataWidth = 2;
  w->mRowCount = 1;
  w->PutSettingData(Row({{1, 127}, {2, -128}}, 2), "1");
  w->ShowData(1);
  whileShown([&] {
    w->chkValueComp->click();
    EXPECT_EQ(texts(&frmRftChannelData::Bar::CompText), (QStringList{"+13", "-13"}));
    EXPECT_EQ(w->udComp(1)->value(), 12);
    EXPECT_EQ(w->udComp(2)->value(), -12);
    EXPECT_FALSE(w->cmdApply->isEnabled());  // showing them changes nothing
  });
}

TEST_F(LevelChart, OkCancelAndTheCloseBoxSendNothingAndStopTheReading) {
  gCrtInfo().IsDebug = true;
  for (const char* how : {"ok", "cancel", "close"}) {
    SCOPED_TRACE(how);
    prepare();
    whileShown([&] {
      EXPECT_TRUE(w->Subscribed());
      w->chkValueComp->click();
      w->udComp(4)->stepBy(1);
      sent();
      if (QString(how) == "ok")
        w->OKButton->click();
      else if (QString(how) == "cancel")
        w->CancelButton->click();
      else
        w->close();
    });
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->tmrGetData.isActive());
    EXPECT_FALSE(w->Subscribed());
  }
}

TEST_F(LevelChart, CompensationControlsHiddenOutsideMaintenanceMode) {
  prepare();
  whileShown([&] {
    EXPECT_TRUE(w->chkValueComp->isHidden());
    EXPECT_TRUE(w->cmdApply->isHidden());
    EXPECT_EQ(w->udComp(1), nullptr);
  });
  // Shown again after compensation was on, it starts with it off.
  gCrtInfo().IsDebug = true;
  prepare();
  whileShown([&] { w->chkValueComp->click(); });
  prepare();
  whileShown([&] {
    EXPECT_FALSE(w->chkValueComp->isChecked());
    EXPECT_TRUE(w->cmdApply->isHidden());
    EXPECT_FALSE(w->udComp(1)->isVisible());
  });
}

TEST_F(LevelChart, PicturesInBothLanguages) {
  gCrtInfo().IsDebug = true;
  for (int language : {1, 2}) {
    gLanguage = language;
    const QString tag = language == 1 ? "zh" : "en";
    for (bool comp : {false, true}) {
      prepare();
      whileShown([&] {
        if (comp) w->chkValueComp->click();
        EXPECT_EQ(w->lblUnit->text(), "单位：dBuV");
        EXPECT_EQ(w->OKButton->text(), "确定");
        windowchecks::ExpectNothingClipped(w.get());
        windowchecks::SavePicture(w.get(), QString("frmRftChannelData_%1_%2").arg(tag, comp ? "comp" : "levels"));
      });
    }
  }
  gLanguage = 2;
}

}  // namespace
