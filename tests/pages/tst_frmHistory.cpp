// The history trend over a network database: the newest logged samples drawn on the
// thresholds' scale, the cursor reading each sample back, the missing-data and
// missing-threshold cases, and the window in both languages.
#include "PagesFixture.h"
#include "TrendChart.h"
#include "cIniFile.h"
#include "frmHistory.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace pagestest;

namespace {

const QString kTemp = "1.3.6.1.4.1.5591.1.3.1.13";
const QString kKey = "10.0.0.7";

class History : public PageDb {
 protected:
  void SetUp() override {
    PageDb::SetUp();
    AddEntry(kTemp, "Temperature", 2, 2, 0.1f);
    addDevice(kKey);
  }
  void thresholds(const QString& hihi, const QString& lolo, const QString& index = "0") {
    exec("INSERT INTO TrsProperty (TrsIndex, OID, \"Index\", AlarmHIHI, AlarmHI, AlarmLO, AlarmLOLO) "
         "VALUES (?, ?, ?, ?, ?, ?, ?)",
         {kKey, kTemp, index, hihi, "500", "100", lolo});
  }
  void logged(int value, int minute, const QString& index = "0", const QString& key = kKey) {
    exec("INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES (?, ?, ?, ?, ?)",
         {key, kTemp, index, value, QString("2026-12-01 10:%1:00").arg(minute, 2, 10, QChar('0'))});
  }
};

TEST_P(History, DrawsTheParameterOnItsThresholdsAndTheCursorReadsEachSample) {
  thresholds("600", "-100");  // 60.0 and -10.0 degrees
  logged(250, 1);
  logged(300, 2);
  logged(999, 3, "1");        // another index
  logged(555, 4, "0", "10.0.0.8");  // another device
  logged(350, 5);
  frmHistory w(engine.get());
  w.ShowParameter(kKey, kTemp, "0");
  const TrendModel& m = w.Model();
  ASSERT_EQ(w.SampleCount(), 3);
  EXPECT_EQ(w.lblDevice->text(), gMIBInfos().Item(kTemp)->DspName());
  // The last sample is shown first.
  EXPECT_EQ(w.lblValue->text(), "35.0");
  EXPECT_EQ(w.lblDate->text(), "2026-12-01 10:05:00");
  EXPECT_NEAR(m.YOf(60), 300, 1);
  EXPECT_NEAR(m.YOf(-10), 2940, 1);
  EXPECT_EQ(m.LimitAt(4).Text, "25");
  EXPECT_EQ(m.LimitAt(1).Text, "50");
  EXPECT_NEAR(m.LimitY(2), m.YOf(10), 0.01);
  EXPECT_DOUBLE_EQ(m.Raw()[3].ToX, 480 + 150);
  EXPECT_DOUBLE_EQ(m.Raw()[3].ToValue, 35);
  EXPECT_TRUE(w.lblScale->isHidden());
  EXPECT_TRUE(boxes.Shown.isEmpty());

  // The cursor keys on the chart: Left from the start goes to the last sample.
  w.show();
  QTest::keyClick(w.picWave, Qt::Key_Left);
  EXPECT_EQ(m.Cursor(), 3);
  QTest::keyClick(w.picWave, Qt::Key_Left);
  EXPECT_EQ(w.lblValue->text(), "30.0");
  EXPECT_EQ(w.lblDate->text(), "2026-12-01 10:02:00");
  QTest::keyClick(w.picWave, Qt::Key_Right);
  QTest::keyClick(w.picWave, Qt::Key_Right);
  EXPECT_EQ(m.Cursor(), 1);
  EXPECT_EQ(w.lblValue->text(), "25.0");
  // The cursor line is drawn white at its sample.
  const QImage img = w.picWave->grab().toImage();
  const QPoint at = w.picWave->PointOf(m.CursorX(), 60);
  EXPECT_EQ(img.pixelColor(at), QColor(Qt::white));
  // The raw curve is red where no other line crosses it: the middle of segment 2.
  const QPoint mid = w.picWave->PointOf(480 + 75, m.YOf(27.5));
  bool red = false;
  for (int dy = -1; dy <= 1; ++dy) red = red || img.pixelColor(mid + QPoint(0, dy)) == QColor(255, 0, 0);
  EXPECT_TRUE(red);
}

TEST_P(History, NoSamplesSaySoAndTheKeysChangeNothing) {
  thresholds("600", "-100");
  frmHistory w(engine.get());
  w.ShowParameter(kKey, kTemp, "0");
  EXPECT_EQ(w.SampleCount(), 0);
  const QString none = w.lblValue->text();
  EXPECT_FALSE(none.isEmpty());
  w.show();
  QTest::keyClick(w.picWave, Qt::Key_Left);
  QTest::keyClick(w.picWave, Qt::Key_Right);
  EXPECT_EQ(w.lblValue->text(), none);
  EXPECT_EQ(w.Model().Cursor(), 0);
}

TEST_P(History, WithoutUsableThresholdsTheSamplesSetTheScale) {
  // No row: the message, then a scale from the samples, and the note says so.
  for (int i = 0; i < 10; ++i) logged(200 + 10 * i, i);
  {
    frmHistory w(engine.get());
    w.ShowParameter(kKey, kTemp, "0");
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(w.Model().Kind(), TrendModel::ScaleKind::Automatic);
    EXPECT_NEAR(w.Model().YOf(29), 300, 1);
    EXPECT_NEAR(w.Model().YOf(20), 2940, 1);
    EXPECT_FALSE(w.lblScale->isHidden());
    EXPECT_EQ(w.SampleCount(), 10);
  }
  // HIHI equal to LOLO: no message, the thresholds are kept in view.
  boxes.Shown.clear();
  thresholds("400", "400");
  frmHistory w(engine.get());
  w.ShowParameter(kKey, kTemp, "0");
  EXPECT_TRUE(boxes.Shown.isEmpty());
  EXPECT_EQ(w.Model().Kind(), TrendModel::ScaleKind::Automatic);
  EXPECT_NEAR(w.Model().YOf(50), 300, 1);  // HI 50.0 is the highest value
  EXPECT_NEAR(w.Model().YOf(10), 2940, 1);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(w.Model().LimitAt(k).Shown);
  EXPECT_FALSE(w.lblScale->isHidden());
}

TEST_P(History, OnlyTheNewestSamplesAreLoaded) {
  gIniFile().SetString("SysOption", "HistoryTrendSamples", "25");
  thresholds("600", "-100");
  for (int i = 0; i < 60; ++i) logged(i, i);
  frmHistory w(engine.get());
  w.ShowParameter(kKey, kTemp, "0");
  ASSERT_EQ(w.SampleCount(), 25);
  // Oldest first: samples 35 to 59.
  EXPECT_EQ(w.Model().Raw()[1].Text, "3.5");
  EXPECT_EQ(w.Model().Raw()[25].Text, "5.9");
  EXPECT_EQ(w.lblDate->text(), "2026-12-01 10:59:00");
}

TEST_P(History, ALongHistoryScrollsAndTheCursorBringsItsSampleIntoView) {
  thresholds("600", "-100");
  conn().BeginTrans();
  for (int i = 0; i < 400; ++i) logged(i % 300, i % 60);
  conn().CommitTrans();
  frmHistory w(engine.get());
  w.ShowParameter(kKey, kTemp, "0");
  w.show();
  ASSERT_EQ(w.SampleCount(), 400);
  // Opened on the newest samples.
  EXPECT_EQ(w.hsbWave->value(), w.hsbWave->maximum());
  EXPECT_GT(w.hsbWave->maximum(), 0);
  QTest::keyClick(w.picWave, Qt::Key_Right);  // to the first sample
  EXPECT_EQ(w.Model().Cursor(), 1);
  EXPECT_LT(w.picWave->ScrollTwips(), 480 + 50);
  EXPECT_EQ(w.hsbWave->value(), static_cast<int>(w.picWave->ScrollTwips()));
}

TEST_P(History, PicturesInBothLanguages) {
  thresholds("600", "-100");
  for (int i = 0; i < 120; ++i) logged(250 + static_cast<int>(200 * std::sin(i / 9.0)), i % 60);
  InBothLanguages("frmHistory", [&]() -> QWidget* {
    auto* w = new frmHistory(engine.get());
    w->ShowParameter(kKey, kTemp, "0");
    EXPECT_TRUE(w->cmdClose->isDefault());
    return w;
  }, {"lblDevice", "lblValue", "lblDate", "lblScale"});
}

VELTRIM_INSTANTIATE_ENGINES(History);

}  // namespace
