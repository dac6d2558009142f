#pragma once
// The pages the page set-up dialog prints: all of them, one page, or a range "a-b",
// and the rules of typing in its boxes.
#include <QString>

struct PageRange {
  enum Problem { kNone, kStartBelowOne, kEndBeforeStart };
  qint32 Start = 1, Count = 0;
  Problem Refused = kNone;
};

namespace PageRangeRules {

// The leading number of a text (blanks first skipped), 0 when there is none.
double LeadingNumber(const QString& text);
// All pages when `allPages` or the text is empty; a single page ("0" is page 1); or a
// range, refused when it starts below 1 or ends before its start.
PageRange Parse(const QString& text, bool allPages, qint32 totalPages);
// A range whose end lies past the page count ends at the last page (and starts there at
// the latest); true when it changed.
bool ClampTo(PageRange& range, qint32 totalPages);
// The range box's text after a change: a number, or the end of a range, above the page
// count becomes the page count; where the caret goes (-1: it stays).
QString LimitText(const QString& text, qint32 totalPages, int* caret);
// The keys the boxes take: digits, Backspace, and "-" in the range box.
bool RangeKey(int key, const QString& text);
bool MarginKey(int key, const QString& text);

}  // namespace PageRangeRules
