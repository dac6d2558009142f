// The print preview driven through its widgets: where the page and the scroll bars lie
// at a zoom and fitted, paging, redrawing, new settings from the page set-up, the
// workbook export's save dialog, and its pictures in both languages.
#include "ModalAnswerer.h"
#include "PreviewFixture.h"
#include "TestSupport.h"
#include "UiUnits.h"
#include "frmLvrptConfig.h"
#include "frmLvrptMain.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

class Preview : public PreviewFixture {
 protected:
  // The preview shown, its background `w` x `h` pixels (the window's own minimum,
  // which its toolbar sets, aside).
  static void ShowWithBackground(frmLvrptMain& p, int w, int h) {
    if (!p.isVisible()) {
      p.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    }
    p.PicBack->resize(w, h);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return p.PicBack->size() == QSize(w, h); }));
  }
  static void Zoom(frmLvrptMain& p, int index) {
    p.cboZoom->setCurrentIndex(index);
    p.ChooseZoom(index);
  }
};

TEST_F(Preview, ScrollBarsAndTheCornerButtonFollowThePageAtEachZoom) {
  struct Case {
    int zoomIndex;
    int w, h;  // the background, pixels (15 twips each)
    bool vertical, horizontal;
  };
  // 100%: 12,881 twips wide needed (858 px is 12,870); 25%: 3,952 x 5,185.
  for (const Case& c : {Case{2, 858, 1200, false, true}, Case{2, 859, 1200, false, false},
                        Case{5, 264, 346, false, false}, Case{5, 263, 346, false, true},
                        Case{5, 264, 345, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.zoomIndex << " " << c.w << "x" << c.h);
    frmLvrptMain p(List(10), "Bars", "t");
    ShowWithBackground(p, c.w, c.h);
    Zoom(p, c.zoomIndex == 2 ? 3 : 2);
    Zoom(p, c.zoomIndex);
    EXPECT_EQ(p.ftsbrVer->isVisible(), c.vertical);
    EXPECT_EQ(p.ftsbrHor->isVisible(), c.horizontal);
    EXPECT_EQ(p.CmdSBar->isVisible(), c.vertical || c.horizontal);
    EXPECT_EQ(p.picMain->pos(), QPoint(24, 24));
    EXPECT_EQ(p.ShpBak->geometry().topLeft(), p.picMain->geometry().topLeft() + QPoint(7, 7));
  }
}

TEST_F(Preview, ScrollingMovesThePageWithoutRedrawing) {
  frmLvrptMain p(List(10), "Scroll", "t");
  ShowWithBackground(p, 400, 400);
  ASSERT_TRUE(p.ftsbrVer->isVisible());
  const int drawn = p.Redraws();
  p.ftsbrVer->setValue(p.ftsbrVer->maximum());
  EXPECT_NEAR(p.Place().Top, 360 - (p.Job().Paper.Height + 975 - 6000), 1e-6);
  EXPECT_EQ(p.picMain->y(), UiUnits::TwipsToPixels(p.Place().Top));
  EXPECT_EQ(p.Redraws(), drawn);
}

TEST_F(Preview, FitPlacesThePageInsideTheBorderAndKeepsItBelow1720Twips) {
  frmLvrptMain p(List(10), "Fit", "t");
  ShowWithBackground(p, 600, 500);
  Zoom(p, 7);
  EXPECT_FALSE(p.ftsbrVer->isVisible() || p.ftsbrHor->isVisible() || p.CmdSBar->isVisible());
  EXPECT_EQ(p.Place().Left, 360);
  EXPECT_EQ(p.Place().Top, 360);
  EXPECT_NEAR(p.Place().Height, 500 * 15 - 720, 1e-9);
  EXPECT_NEAR(p.Scale(), p.Place().Width / p.Job().Paper.Width, 1e-12);
  // A larger window draws the page again at its new scale; one below 1,720 twips leaves it.
  int drawn = p.Redraws();
  ShowWithBackground(p, 700, 600);
  EXPECT_GT(p.Redraws(), drawn);
  EXPECT_NEAR(p.Place().Height, 600 * 15 - 720, 1e-9);
  const PreviewPlace before = p.Place();
  drawn = p.Redraws();
  ShowWithBackground(p, 700, 114);
  EXPECT_EQ(p.Place().Height, before.Height);
  EXPECT_EQ(p.Redraws(), drawn);
}

TEST_F(Preview, PagingStopsAtBothEndsAndTheSameZoomDoesNotRedraw) {
  frmLvrptMain p(List(100), "Paging", "t");
  EXPECT_EQ(p.TotalPages(), 3);
  EXPECT_EQ(p.PanelText(3), "Total: 3 page(s)");
  EXPECT_EQ(p.PanelText(4), "Page 1");
  int drawn = p.Redraws();
  EXPECT_EQ(p.MovePage(-1), 1);  // "PageDown" on page 1
  EXPECT_EQ(p.Redraws(), drawn);
  EXPECT_EQ(p.PanelText(4), "Page 1");
  p.actPageUp->trigger();
  p.actPageUp->trigger();
  EXPECT_EQ(p.CurrentPage(), 3);
  EXPECT_EQ(p.PanelText(4), "Page 3 page(s)");
  drawn = p.Redraws();
  p.actPageUp->trigger();  // the last page
  EXPECT_EQ(p.CurrentPage(), 3);
  EXPECT_EQ(p.Redraws(), drawn);
  Zoom(p, 2);  // 100%, already shown
  EXPECT_EQ(p.Redraws(), drawn);
  Zoom(p, 4);
  EXPECT_EQ(p.Redraws(), drawn + 1);
  EXPECT_EQ(p.Scale(), 0.5);
}

TEST_F(Preview, AnApplyThatReducesThePageCountShowsTheNewLastPage) {
  frmLvrptMain p(List(100), "Fewer", "t");
  p.MovePage(+1);
  p.MovePage(+1);
  ASSERT_EQ(p.CurrentPage(), 3);
  ReportSettings s = p.Settings();
  s.TopMargin = s.BottomMargin = 0;  // 55 rows a page
  frmLvrptConfig c(s, p.TotalPages(), nullptr);
  c.txtPageSpace[0]->setText("0");
  c.txtPageSpace[1]->setText("0");
  ASSERT_TRUE(c.cmdApply_Click());
  EXPECT_TRUE(p.SaveSetting(c));
  EXPECT_EQ(p.TotalPages(), 2);
  EXPECT_EQ(p.CurrentPage(), 2);
  EXPECT_EQ(p.PanelText(3), "Total: 2 page(s)");
  EXPECT_EQ(gIniFile().GetString("Fewer", "TopMargin", ""), "0");
}

TEST_F(Preview, MarginsWithoutRoomForARowAreRefusedAndNothingIsSaved) {
  frmLvrptMain p(List(100), "NoRoom", "t");
  frmLvrptConfig c(p.Settings(), p.TotalPages(), nullptr);
  c.txtPageSpace[0]->setText("8000");
  c.txtPageSpace[1]->setText("8600");
  ASSERT_TRUE(c.cmdApply_Click());
  testsupport::MessageBoxRecorder boxes;
  EXPECT_FALSE(p.SaveSetting(c));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, GetLanguageText("frmLvrptMain", "lFunction.8"));
  EXPECT_EQ(gIniFile().GetString("NoRoom", "TopMargin", ""), "1440");
  EXPECT_EQ(p.Settings().TopMargin, 1440);
  // Such margins already stored preview as one page with its header row.
  gIniFile().SetString("Stored", "TopMargin", "8000");
  gIniFile().SetString("Stored", "BottomMargin", "8600");
  frmLvrptMain stored(List(100), "Stored", "t");
  EXPECT_EQ(stored.TotalPages(), 1);
}

// Typed into the name box as an operator would: selectFile leaves the box alone while it
// has the focus, which the dialog may or may not have given it yet.
void TypeFileName(QFileDialog* f, const QString& path) {
  auto* name = f->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setText(path);
}

TEST_F(Preview, TheExportAsksForAFileAndWritesOnlyWhenOneIsChosen) {
  frmLvrptMain p(List(3), "Export", "t");
  const QString named = dir.filePath("list");
  {
    ModalAnswerer cancel;
    p.actExport->trigger();
    EXPECT_EQ(cancel.Seen, QStringList{"Common"});
  }
  EXPECT_TRUE(QDir(dir.path()).entryList({"*.xlsx"}).isEmpty());
  {
    ModalAnswerer save([&](QDialog* d) {
      auto* f = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(f, nullptr);
      TypeFileName(f, named);
      static_cast<QDialog*>(f)->accept();
    });
    p.actExport->trigger();
  }
  ASSERT_TRUE(QFile::exists(named + ".xlsx"));
  // An existing file is replaced only after the question; No keeps it.
  QFile::resize(named + ".xlsx", 3);
  {
    QPointer<QFileDialog> asked;
    ModalAnswerer keep([&](QDialog* d) {
      if (auto* f = qobject_cast<QFileDialog*>(d)) {
        asked = f;
        TypeFileName(f, named + ".xlsx");
        // The question comes up inside accept: let the answerer see it.
        QTimer::singleShot(0, f, [f] { static_cast<QDialog*>(f)->accept(); });
      } else if (auto* box = qobject_cast<QMessageBox*>(d)) {
        box->button(QMessageBox::No)->click();
        QTimer::singleShot(0, asked, [&asked] { asked->reject(); });
      }
    });
    p.actExport->trigger();
    EXPECT_EQ(keep.Seen.size(), 2);
  }
  EXPECT_EQ(QFileInfo(named + ".xlsx").size(), 3);
}

TEST_F(Preview, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    frmLvrptMain p(List(60), "Pictures", QStringLiteral("设备列表"));
    ShowWithBackground(p, 900, 640);
    // The page box and the corner button carry no caption.
    windowchecks::ExpectEveryCaptionTranslated(&p, {"picMain", "CmdSBar"});
    // The page box lies beyond the background by design: the toolbar's controls must fit.
    windowchecks::ExpectNothingClipped(p.tbrMain);
    EXPECT_EQ(p.cboZoom->itemText(7), language == 1 ? "适合窗口" : "Fit to Window");
    EXPECT_EQ(p.tbrMain->actions()[0]->text(), language == 1 ? "打印" : "Print");
    const QString lang = language == 1 ? "zh" : "en";
    windowchecks::SavePicture(&p, "frmLvrptMain_100_" + lang);
    Zoom(p, 7);
    windowchecks::SavePicture(&p, "frmLvrptMain_fit_" + lang);
  }
}

}  // namespace
