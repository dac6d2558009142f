// The page set-up dialog driven through its widgets, with a report of 12 pages: the page
// range and its refusals, the key filters, the code and font buttons, Apply then Cancel,
// and its three tabs in both languages.
#include "ModalAnswerer.h"
#include "PreviewFixture.h"
#include "RtfCodec.h"
#include "TestSupport.h"
#include "frmLvrptConfig.h"
#include "frmLvrptMain.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

class PageSetup : public PreviewFixture {
 protected:
  // A dialog over a 12-page report whose Apply stores nothing; Apply's calls counted.
  std::unique_ptr<frmLvrptConfig> Dialog() {
    applied = 0;
    auto d = std::make_unique<frmLvrptConfig>(ReportSettings(), 12, [this](frmLvrptConfig&) {
      ++applied;
      return true;
    });
    d->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    return d;
  }
  static void Type(QLineEdit* box, const QString& keys) {
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, keys);
  }
  int applied = 0;
};

TEST_F(PageSetup, TheRangeBoxIsHeldToThePageCount) {
  struct Case {
    QString typed, shown;
  };
  for (const Case& c : {Case{"15", "12"}, Case{"3-40", "3-12"}, Case{"20-5", "12-5"}, Case{"a1b-2.", "1-2"}}) {
    auto d = Dialog();
    Type(d->txtArea, c.typed);
    EXPECT_EQ(d->txtArea->text(), c.shown) << c.typed.toStdString();
  }
}

TEST_F(PageSetup, WhatApplyTakesAsTheRange) {
  struct Case {
    bool typedRange;  // "输入页码" selected
    QString text;
    qint32 start, count;
  };
  for (const Case& c : {Case{true, "7", 7, 1}, Case{true, "0", 1, 1}, Case{true, "", 1, 12}, Case{false, "3-5", 1, 12},
                        Case{true, "2-5", 2, 4}}) {
    auto d = Dialog();
    d->optArea[c.typedRange ? 1 : 0]->setChecked(true);
    d->txtArea->setText(c.text);
    EXPECT_TRUE(d->cmdApply_Click());
    EXPECT_EQ(d->StartPage(), c.start) << c.text.toStdString();
    EXPECT_EQ(d->PagesToPrint(), c.count) << c.text.toStdString();
    EXPECT_EQ(applied, 1);
  }
}

TEST_F(PageSetup, RangesThatPrintNothingAreRefusedWithAMessage) {
  for (const char* text : {"20-5", "0-3", "-4"}) {
    auto d = Dialog();
    d->optArea[1]->setChecked(true);
    d->txtArea->setText(text);
    testsupport::MessageBoxRecorder boxes;
    EXPECT_FALSE(d->cmdApply_Click()) << text;
    EXPECT_EQ(applied, 0);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_FALSE(boxes.Boxes[0].Text.contains("Not Found"));
  }
}

TEST_F(PageSetup, ARangePastAPageCountThatTheApplyChangedIsClampedAndSaid) {
  gIniFile().SetString("Clamp", "TopMargin", "1440");
  frmLvrptMain p(List(45 * 12), "Clamp", "t");
  ASSERT_EQ(p.TotalPages(), 12);
  frmLvrptConfig c(p.Settings(), p.TotalPages(), [&p](frmLvrptConfig& self) { return p.SaveSetting(self); });
  c.optArea[1]->setChecked(true);
  c.txtArea->setText("8-12");
  c.txtPageSpace[0]->setText("0");
  c.txtPageSpace[1]->setText("0");  // 55 rows a page: 10 pages
  testsupport::MessageBoxRecorder boxes;
  EXPECT_TRUE(c.cmdApply_Click());
  EXPECT_EQ(p.TotalPages(), 10);
  EXPECT_EQ(p.StartPage(), 8);
  EXPECT_EQ(p.PagesToPrint(), 3);
  EXPECT_EQ(c.txtArea->text(), "8-10");
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_TRUE(boxes.Boxes[0].Text.endsWith("8-10"));
}

TEST_F(PageSetup, TheMarginBoxesTakeDigitsUpToThePapersSize) {
  auto d = Dialog();
  Type(d->txtPageSpace[2], "7a-2.5");
  EXPECT_EQ(d->txtPageSpace[2]->text(), "725");
  Type(d->txtPageSpace[0], "99999999999999999999");
  EXPECT_EQ(d->txtPageSpace[0]->text(), "16837");
  d->txtPageSpace[3]->clear();
  EXPECT_TRUE(d->cmdApply_Click());
  EXPECT_EQ(d->Settings().LeftMargin, 725);
  EXPECT_EQ(d->Settings().TopMargin, 16837);
  EXPECT_EQ(d->Settings().RightMargin, 0);
}

TEST_F(PageSetup, CodeButtonsGoIntoTheBoxThatLastHadTheFocus) {
  auto d = Dialog();
  d->SSTab1->setCurrentIndex(2);
  d->cmdCrtPage->click();  // no box had the focus yet
  for (QTextEdit* box : d->txtHead) EXPECT_TRUE(box->toPlainText().isEmpty());
  for (QTextEdit* box : d->txtFoot) EXPECT_TRUE(box->toPlainText().isEmpty());
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
  d->txtFoot[1]->setFocus();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return d->CurrentBox() == d->txtFoot[1]; }));
  QTest::keyClicks(d->txtFoot[1], "Page ");
  d->cmdCrtPage->click();
  QTest::keyClicks(d->txtFoot[1], " of ");
  d->cmdTotalPage->click();
  d->Command1->click();
  EXPECT_EQ(d->txtFoot[1]->toPlainText(), "Page %p of %P%c");
  EXPECT_TRUE(d->cmdApply_Click());
  EXPECT_EQ(RtfCodec::PlainText(RtfCodec::Read(d->Settings().FooterPart[1])), "Page %p of %P%c");
  EXPECT_TRUE(d->Settings().FooterPart[0].isEmpty());
}

TEST_F(PageSetup, TheFontButtonSetsTheSelectionsFontAndColour) {
  auto d = Dialog();
  d->SSTab1->setCurrentIndex(2);
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
  d->txtHead[0]->setFocus();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return d->CurrentBox() == d->txtHead[0]; }));
  QTest::keyClicks(d->txtHead[0], "AB");
  d->txtHead[0]->selectAll();
  {
    ModalAnswerer answer([](QDialog* dlg) {
      if (auto* f = qobject_cast<QFontDialog*>(dlg)) {
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPointSize(14);
        f->setCurrentFont(font);
        f->accept();
      } else if (auto* c = qobject_cast<QColorDialog*>(dlg)) {
        c->setCurrentColor(QColor(255, 0, 0));
        c->accept();
      }
    });
    d->cmdFont->click();
    EXPECT_EQ(answer.Seen.size(), 2);
  }
  EXPECT_TRUE(d->cmdApply_Click());
  const QList<RichSpan> spans = RtfCodec::Read(d->Settings().HeaderPart[0]);
  ASSERT_EQ(spans.size(), 1);
  EXPECT_EQ(spans[0].Text, "AB");
  EXPECT_EQ(spans[0].Format.Size, 14);
  EXPECT_EQ(spans[0].Format.FontName, "WenQuanYi Micro Hei");
  EXPECT_EQ(spans[0].Format.Color, 0xff0000u);
  // Cancelling the font dialog changes nothing.
  {
    ModalAnswerer cancel;
    d->txtHead[0]->selectAll();
    d->cmdFont->click();
  }
  EXPECT_TRUE(d->cmdApply_Click());
  EXPECT_EQ(RtfCodec::Read(d->Settings().HeaderPart[0]), spans);
}

TEST_F(PageSetup, CancelAfterApplyKeepsWhatApplySaved) {
  frmLvrptMain p(List(10), "Cancel", "t");
  ModalAnswerer answer([](QDialog* dlg) {
    auto* c = qobject_cast<frmLvrptConfig*>(dlg);
    if (!c) return dlg->reject();
    c->chkFace[0]->setChecked(false);
    c->cmdApply->click();
    c->chkFace[1]->setChecked(false);
    c->cmdCancel->click();
  });
  p.actConfig->trigger();
  EXPECT_EQ(answer.Seen, QStringList{"frmLvrptConfig"});
  EXPECT_FALSE(p.Settings().GridLines);
  EXPECT_TRUE(p.Settings().IsCenter);
  EXPECT_EQ(gIniFile().GetString("Cancel", "GridLines", ""), "False");
  EXPECT_EQ(gIniFile().GetString("Cancel", "IsCenter", ""), "True");
}

TEST_F(PageSetup, OpeningShowsTheSettingsOnTheFirstTab) {
  ReportSettings s;
  s.PaperSize = 2, s.Orientation = 1, s.GridLines = false, s.CustomTitle = true, s.LeftMargin = 100;
  s.HeaderPart[2] = RtfCodec::Write({RichSpan{"右%p", RichFormat{"Arial", 9, 0}}});
  frmLvrptConfig d(s, 5, nullptr);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.SSTab1->currentIndex(), 0);
  EXPECT_EQ(d.cboPaperSize->currentText(), "A3");
  EXPECT_TRUE(d.optOrientation[1]->isChecked());
  EXPECT_FALSE(d.Image1[0]->isVisible());
  EXPECT_TRUE(d.Image1[1]->isVisible());
  EXPECT_TRUE(d.optArea[0]->isChecked());
  EXPECT_TRUE(d.txtArea->text().isEmpty());
  EXPECT_FALSE(d.chkFace[0]->isChecked());
  EXPECT_TRUE(d.chkFace[3]->isChecked());
  EXPECT_EQ(d.txtPageSpace[2]->text(), "100");
  EXPECT_EQ(d.txtHead[2]->toPlainText(), "右%p");
  EXPECT_TRUE(d.cmdOK->isDefault());
  d.optOrientation[0]->setChecked(true);
  EXPECT_TRUE(d.Image1[0]->isVisible());
  EXPECT_FALSE(d.Image1[1]->isVisible());
}

TEST_F(PageSetup, PicturesOfTheThreeTabsInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    auto d = Dialog();
    // The orientation pictures carry no caption.
    windowchecks::ExpectEveryCaptionTranslated(d.get(), {"Image1"});
    EXPECT_EQ(d->windowTitle(), language == 1 ? "报表设定" : "Report Setup");
    for (int tab = 0; tab < 3; ++tab) {
      d->SSTab1->setCurrentIndex(tab);
      QApplication::processEvents();
      windowchecks::ExpectNothingClipped(d.get());
      windowchecks::SavePicture(d.get(), QStringLiteral("frmLvrptConfig_%1_%2").arg(tab).arg(language == 1 ? "zh" : "en"));
    }
  }
}

}  // namespace
