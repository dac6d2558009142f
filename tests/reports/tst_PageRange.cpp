// The page range and margin boxes of the page set-up: what a typed range prints, how a
// typed number is held to the page count, and the keys each box takes.
#include "PageRange.h"

#include <Qt>
#include <gtest/gtest.h>

namespace {

TEST(PageRange, WhatATypedRangePrints) {
  struct Case {
    QString text;
    bool allPages;
    qint32 start, count;
    PageRange::Problem refused;
  };
  for (const Case& c : {Case{"7", false, 7, 1, PageRange::kNone}, Case{"0", false, 1, 1, PageRange::kNone},
                        Case{"", false, 1, 12, PageRange::kNone}, Case{"3-5", true, 1, 12, PageRange::kNone},
                        Case{"2-5", false, 2, 4, PageRange::kNone}, Case{"20-5", false, 20, -14, PageRange::kEndBeforeStart},
                        Case{"0-5", false, 0, 6, PageRange::kStartBelowOne},
                        Case{"-5", false, 0, 6, PageRange::kStartBelowOne}, Case{"4-", false, 4, -3, PageRange::kEndBeforeStart}}) {
    const PageRange r = PageRangeRules::Parse(c.text, c.allPages, 12);
    EXPECT_EQ(r.Start, c.start) << c.text.toStdString();
    EXPECT_EQ(r.Count, c.count) << c.text.toStdString();
    EXPECT_EQ(r.Refused, c.refused) << c.text.toStdString();
  }
}

TEST(PageRange, TypedNumbersAreHeldToThePageCount) {
  struct Case {
    QString typed, shown;
    int caret;
  };
  for (const Case& c : {Case{"15", "12", 2}, Case{"3-40", "3-12", 4}, Case{"12", "12", -1}, Case{"20-5", "20-5", -1},
                        Case{"99999999999999999999", "12", 2}, Case{"40-", "40-", -1}}) {
    int caret = 0;
    EXPECT_EQ(PageRangeRules::LimitText(c.typed, 12, &caret), c.shown) << c.typed.toStdString();
    EXPECT_EQ(caret, c.caret) << c.typed.toStdString();
  }
}

TEST(PageRange, ARangePastAChangedPageCountEndsAtTheLastPage) {
  PageRange r{3, 10};
  EXPECT_TRUE(PageRangeRules::ClampTo(r, 8));
  EXPECT_EQ(r.Start, 3);
  EXPECT_EQ(r.Count, 6);
  PageRange past{9, 2};
  EXPECT_TRUE(PageRangeRules::ClampTo(past, 4));
  EXPECT_EQ(past.Start, 4);
  EXPECT_EQ(past.Count, 1);
  PageRange inside{2, 2};
  EXPECT_FALSE(PageRangeRules::ClampTo(inside, 4));
}

TEST(PageRange, TheKeysEachBoxTakes) {
  struct Case {
    int key;
    QString text;
    bool range, margin;
  };
  for (const Case& c : {Case{Qt::Key_5, "5", true, true}, Case{Qt::Key_Minus, "-", true, false},
                        Case{Qt::Key_Backspace, "\b", true, true}, Case{Qt::Key_A, "a", false, false},
                        Case{Qt::Key_Period, ".", false, false}, Case{Qt::Key_Space, " ", false, false},
                        Case{Qt::Key_Plus, "+", false, false}}) {
    EXPECT_EQ(PageRangeRules::RangeKey(c.key, c.text), c.range) << c.text.toStdString();
    EXPECT_EQ(PageRangeRules::MarginKey(c.key, c.text), c.margin) << c.text.toStdString();
  }
  EXPECT_EQ(PageRangeRules::LeadingNumber("  42abc"), 42);
  EXPECT_EQ(PageRangeRules::LeadingNumber(""), 0);
}

}  // namespace
