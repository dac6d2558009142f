// The scrolling message list: a bounded visible list over every line kept, its own
// scroll bar, Clear and the double click.
#include "UiUnits.h"
#include "ucListbox.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A list tall enough for exactly `lines` whole lines.
void sizeFor(ucListbox& list, int lines) {
  list.resize(200, UiUnits::TwipsToPixels(lines * ucListbox::kLineTwips) + 1);
}

TEST(ucListbox, KeepsEveryLineAndShowsAtMostTwiceTheVisibleLinesPlusOne) {
  struct Case {
    int Added;
    int Face;
    bool Bar;
    int Maximum;
  } cases[] = {{0, 0, false, 0}, {9, 9, false, 0}, {10, 10, false, 0}, {11, 11, false, 1}, {12, 12, true, 2},
               {21, 21, true, 11}, {25, 21, true, 15}, {200, 21, true, 190}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Added);
    // Lines added before the list is shown count as many lines as it will show.
    ucListbox list;
    sizeFor(list, 10);
    for (int i = 1; i <= c.Added; ++i) list.AddItem(QString::number(i));
    list.show();
    ASSERT_EQ(list.VisibleLines(), 10);
    EXPECT_EQ(list.lstFace->count(), c.Face);
    EXPECT_EQ(list.ListCount(), c.Added);
    EXPECT_EQ(list.vs1->isVisible(), c.Bar);
    if (c.Bar) {
      EXPECT_EQ(list.vs1->maximum(), c.Maximum);
    }
    EXPECT_EQ(list.vs1->pageStep(), 10);
    EXPECT_FALSE(list.lstBack->isVisible());
  }
}

TEST(ucListbox, ClearEmptiesBothListsAndHidesTheBar) {
  ucListbox list;
  sizeFor(list, 10);
  list.show();
  for (int i = 0; i < 25; ++i) list.AddItem("line");
  ASSERT_TRUE(list.vs1->isVisible());
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.lstFace->count(), 0);
  EXPECT_FALSE(list.vs1->isVisible());
  list.AddItem("again");
  EXPECT_EQ(list.ListCount(), 1);
  EXPECT_EQ(list.lstFace->count(), 1);
}

TEST(ucListbox, TheBarMovesTheTopLineAndTheDoubleClickIsRaised) {
  ucListbox list;
  sizeFor(list, 10);
  list.show();
  for (int i = 0; i < 25; ++i) list.AddItem(QString::number(i));
  QTest::qWait(20);
  list.vs1->setValue(5);
  EXPECT_EQ(list.lstFace->verticalScrollBar()->value(), 5);
  list.lstFace->verticalScrollBar()->setValue(3);
  EXPECT_EQ(list.vs1->value(), 3);
  // The bar hands the focus to the list.
  list.activateWindow();
  list.vs1->setFocus();
  EXPECT_FALSE(list.vs1->hasFocus());

  QSignalSpy clicked(&list, &ucListbox::DblClick);
  QTest::mouseDClick(list.lstFace->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
