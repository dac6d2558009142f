// The one-value dialog: which box shows, the heights that follow it, the caret after
// the default, and what OK, Cancel and the close box leave for the caller.
#include "ModalAnswerer.h"
#include "UiUnits.h"
#include "WindowChecks.h"
#include "frmLocalSet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LocalSet : public ::testing::Test {
 protected:
  void SetUp() override {
    windowchecks::LoadBuiltTexts();
    gLanguage = 2;
  }
};

TEST_F(LocalSet, OneLineOrSeveralLinesAndTheHeightsThatFollow) {
  EXPECT_EQ(frmLocalSet::FrameHeight(300), 960);
  EXPECT_EQ(frmLocalSet::WindowHeight(960), 1635);
  frmLocalSet dlg;
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi);
    dlg.ShowLocalInfo("Remark", multi, "abc");
    EXPECT_EQ(dlg.fraPrp->title(), "Remark");
    EXPECT_EQ(dlg.txtPrp0->isVisibleTo(&dlg), !multi);
    EXPECT_EQ(dlg.txtPrp1->isVisibleTo(&dlg), multi);
    QWidget* box = multi ? static_cast<QWidget*>(dlg.txtPrp1) : dlg.txtPrp0;
    EXPECT_EQ(dlg.fraPrp->height(), box->height() + UiUnits::TwipsToPixels(660));
    EXPECT_TRUE(dlg.fraPrp->rect().contains(box->geometry()));
    EXPECT_TRUE(dlg.rect().contains(dlg.fraPrp->geometry()));
  }
  EXPECT_EQ(dlg.txtPrp1->textCursor().position(), 3);
  dlg.ShowLocalInfo("Remark", false, "abc");
  EXPECT_EQ(dlg.txtPrp0->cursorPosition(), 3);
}

TEST_F(LocalSet, OkTakesTheVisibleBoxCancelAndCloseCancel) {
  frmLocalSet dlg;
  dlg.ShowLocalInfo("Remark", true, "line one\nline two");
  {
    ModalAnswerer answer([](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton); });
    dlg.exec();
  }
  EXPECT_FALSE(dlg.Canceled);
  EXPECT_EQ(dlg.mValue, "line one\nline two");

  dlg.ShowLocalInfo("Name", false, "x");
  {
    ModalAnswerer answer([](QDialog* d) {
      QTest::keyClicks(d->findChild<QLineEdit*>("txtPrp"), "yz");
      QTest::keyClick(d, Qt::Key_Return);
    });
    dlg.exec();
  }
  EXPECT_FALSE(dlg.Canceled);
  EXPECT_EQ(dlg.mValue, "xyz");

  for (const std::function<void(QDialog*)>& way : std::initializer_list<std::function<void(QDialog*)>>{
           [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton); },
           [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, [](QDialog* d) { d->close(); }}) {
    ModalAnswerer answer(way);
    dlg.exec();
    EXPECT_TRUE(dlg.Canceled);
    EXPECT_EQ(dlg.mValue, "xyz") << "a cancelled value is not taken";
  }
}

TEST_F(LocalSet, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    for (bool multi : {false, true}) {
      frmLocalSet dlg;
      dlg.ShowLocalInfo(language == 1 ? QStringLiteral("备注") : QStringLiteral("Remark"), multi, "");
      ModalAnswerer answer([&](QDialog* d) {
        windowchecks::ExpectEveryCaptionTranslated(d, {"fraPrp"});
        windowchecks::ExpectNothingClipped(d);
        windowchecks::SavePicture(
            d, QStringLiteral("frmLocalSet_%1_%2").arg(language == 1 ? "zh" : "en", multi ? "multi" : "line"));
        d->reject();
      });
      dlg.exec();
    }
  }
}

}  // namespace
