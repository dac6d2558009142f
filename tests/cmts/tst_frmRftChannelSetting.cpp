// The RF tester's channel selection: the 94 boxes and their checks from the stored
// strings, Read, Apply (the count first when it changes, nothing for an empty selection),
// OK and Cancel, the answers that rebuild the boxes, values the window cannot use, and
// its pictures.
#include "ModalAnswerer.h"
#include "RftFixture.h"
#include "UiUnits.h"
#include "WindowChecks.h"
#include "frmRftChannelSetting.h"
#include "modlanguage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace rfttest;

namespace {

const QString kCount = RftOid::StringCount, kLength = RftOid::EntryLength, kString = RftOid::SettingString;

class Selection : public RftWindows {
 protected:
  void SetUp() override {
    RftWindows::SetUp();
    w = std::make_unique<frmRftChannelSetting>(*engine);
    w->mTrsIndex = tester->TrsIndex;
    w->mCaption = "RFT-1";
  }
  void TearDown() override {
    w.reset();
    RftWindows::TearDown();
  }
  // W = 8, N = 1 with Z1 and DS6 enabled.
  void prepare() {
    w->mDataWidth = 8;
    w->mRowCount = 1;
    w->PutSettingData(Row({{1, 0}, {8, -15}}, 8), "1");
    w->ShowSetting();
  }
  QList<int> checked() const {
    QList<int> out;
    for (int i = 1; i <= kRftPlanChannels; ++i)
      if (w->chkChannel[i]->isChecked()) out << i;
    return out;
  }
  // Opens the window modally, runs the step while it is shown, and closes it with Cancel
  // unless the step closed it.
  void whileShown(const std::function<void()>& step) {
    ModalAnswerer answer([&](QDialog* d) {
      step();
      if (d->isVisible()) d->reject();
    });
    w->exec();
  }
  std::unique_ptr<frmRftChannelSetting> w;
};

TEST_F(Selection, BoxesInFiveColumnsCheckedFromTheStoredStrings) {
  prepare();
  EXPECT_EQ(checked(), (QList<int>{1, 8}));
  EXPECT_FALSE(w->cmdApply->isEnabled());
  EXPECT_EQ(w->chkChannel[1]->text(), "Z1 115MHz");
  EXPECT_EQ(w->chkChannel[94]->text(), "DS56 858MHz");
  EXPECT_EQ(w->chkChannel[1]->geometry(), UiUnits::TwipsRect(200, 300, 1695, 255));
  EXPECT_EQ(w->chkChannel[20]->geometry().topLeft(), UiUnits::TwipsRect(2200, 300, 1, 1).topLeft());
  EXPECT_EQ(w->chkChannel[94]->geometry().topLeft(), UiUnits::TwipsRect(8200, 17 * 300 + 300, 1, 1).topLeft());
  EXPECT_EQ(w->chkChannel[1]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(w->chkChannel[8]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // The decoded compensation is kept for the next Apply.
  EXPECT_FLOAT_EQ(w->Channels().Channels[1].Comp, -1.5f);
  QTest::mouseClick(w->chkChannel[3], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(w->chkChannel[3]->isChecked());
  EXPECT_TRUE(w->cmdApply->isEnabled());
  EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Selection, ReadAsksCountLengthAndEachString) {
  prepare();
  w->mRowCount = 2;
  w->cmdRead->click();
  EXPECT_EQ(sent(), (QStringList{"get " + kCount + ".0 L1 T2", "get " + kLength + ".0 L1 T2",
                                 "get " + kString + ".1 L1 T2", "get " + kString + ".2 L1 T2"}));
}

TEST_F(Selection, ApplySendsTheCountWhenItChangesThenTheStrings) {
  prepare();
  // Eleven boxes with W = 8: two strings, the count first.
  for (int i = 1; i <= 11; ++i) w->chkChannel[i]->setChecked(true);
  w->cmdApply->setEnabled(true);
  w->cmdApply->click();
  const QStringList r = sent();
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r[0], "set " + kCount + ".0 2 L0 T2");
  EXPECT_TRUE(r[1].startsWith("set " + kString + ".1 0100028100000000")) << r[1].toStdString();
  // Box 8 is DS6 with its -1.5 dB: F1.
  EXPECT_TRUE(r[1].contains("01F1020600000000"));
  EXPECT_EQ(r[2], "set " + kString + ".2 " + Row({{9, 0}, {10, 0}, {11, 0}}, 8) + " L0 T2");
  EXPECT_FALSE(w->cmdApply->isEnabled());
  // Stored strings and count change only with the tester's answers.
  EXPECT_EQ(w->mRowCount, 1);
  // As many strings as before: no count.
  for (int i = 1; i <= 94; ++i) w->chkChannel[i]->setChecked(i <= 3);
  w->cmdApply->setEnabled(true);
  w->cmdApply->click();
  EXPECT_EQ(sent(), QStringList{"set " + kString + ".1 " + Row({{1, 0}, {2, 0}, {3, 0}}, 8) + " L0 T2"});
}

TEST_F(Selection, NoBoxCheckedSendsNothingAndSaysSo) {
  prepare();
  for (int i = 1; i <= 94; ++i) w->chkChannel[i]->setChecked(false);
  w->cmdApply->setEnabled(true);
  w->cmdApply->click();
  EXPECT_TRUE(sent().isEmpty());
  EXPECT_FALSE(w->lblNote->isHidden());
  EXPECT_FALSE(w->lblNote->text().isEmpty());
  w->chkChannel[5]->setChecked(true);
  w->cmdApply->setEnabled(true);
  w->cmdApply->click();
  EXPECT_EQ(sent().size(), 1);
  EXPECT_TRUE(w->lblNote->isHidden());
}

TEST_F(Selection, OkAppliesAChangeCancelAndTheCloseBoxSendNothing) {
  prepare();
  whileShown([&] {
    w->chkChannel[2]->click();
    w->CancelButton->click();
  });
  EXPECT_TRUE(sent().isEmpty());
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->Subscribed());
  prepare();
  whileShown([&] {
    w->chkChannel[2]->click();
    w->close();  // the title-bar close box
  });
  EXPECT_TRUE(sent().isEmpty());
  EXPECT_FALSE(w->isVisible());
  prepare();
  whileShown([&] { w->OKButton->click(); });  // unchanged: nothing to apply
  EXPECT_TRUE(sent().isEmpty());
  prepare();
  whileShown([&] {
    EXPECT_TRUE(w->Subscribed());
    w->chkChannel[2]->click();
    w->OKButton->click();
  });
  EXPECT_EQ(sent(), QStringList{"set " + kString + ".1 " + Row({{1, 0}, {2, 0}, {8, -15}}, 8) + " L0 T2"});
  EXPECT_FALSE(w->Subscribed());
}

TEST_F(Selection, AnswersOfItsTesterRebuildTheBoxes) {
  prepare();
  w->mRowCount = 2;
  whileShown([&] {
    w->chkChannel[30]->click();
    QPointer<QCheckBox> before = w->chkChannel[1];
    announce(tester, kString, "2", Row({{90, 0}}, 8));
    EXPECT_TRUE(before.isNull());  // all 94 made anew
    EXPECT_EQ(checked(), (QList<int>{1, 8, 90}));
    EXPECT_FALSE(w->cmdApply->isEnabled());
    // Another device, another object: nothing.
    announce(other, kString, "1", Row({{50, 0}}, 8));
    announce(tester, kLength, "0", "64");
    announce(tester, RftOid::LevelString, "1.1", Row({{50, 0}}, 8));
    EXPECT_EQ(checked(), (QList<int>{1, 8, 90}));
    EXPECT_EQ(w->SettingStrings()[1], Row({{90, 0}}, 8));
  });
  // Closed, it hears nothing.
  announce(tester, kString, "1", Row({{50, 0}}, 8));
  EXPECT_EQ(w->SettingStrings()[0], Row({{1, 0}, {8, -15}}, 8));
}

TEST_F(Selection, ValuesItCannotUseLeaveTheBoxesUnchecked) {
  struct Case {
    qint16 Width, Rows;
    const char* Slot;
  };
  for (const Case& c : {Case{0, 1, "1"}, Case{8, 0, "1"}, Case{8, 11, "1"}, Case{8, 1, "11"}, Case{8, 1, "0"},
                        Case{8, 1, "x"}}) {
    SCOPED_TRACE(testing::Message() << c.Width << " " << c.Rows << " " << c.Slot);
    w = std::make_unique<frmRftChannelSetting>(*engine);
    w->mTrsIndex = tester->TrsIndex;
    w->mDataWidth = c.Width;
    w->mRowCount = c.Rows;
    w->PutSettingData(Row({{1, 0}, {8, 0}}, 8), c.Slot);
    w->ShowSetting();
    EXPECT_TRUE(checked().isEmpty());
  }
  // Applying before the entry length is known sends nothing.
  w->mDataWidth = 0;
  w->chkChannel[4]->setChecked(true);
  w->cmdApply->setEnabled(true);
  w->cmdApply->click();
  EXPECT_TRUE(sent().isEmpty());
  // Read with a count above 10 asks for the count and the length only.
  w->mRowCount = 11;
  w->cmdRead->click();
  EXPECT_EQ(sent().size(), 2);
}

TEST_F(Selection, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    prepare();
    whileShown([&] {
      EXPECT_EQ(w->windowTitle(), "频道选择");
      EXPECT_EQ(w->fraChannel->title(), "频道表");
      EXPECT_EQ(w->OKButton->text(), "确定");
      windowchecks::ExpectNothingClipped(w.get());
      windowchecks::SavePicture(w.get(), QString("frmRftChannelSetting_%1").arg(language == 1 ? "zh" : "en"));
    });
  }
  gLanguage = 2;
}

}  // namespace
