#include "PageRange.h"

#include <Qt>
#include <algorithm>
#include <cmath>

namespace PageRangeRules {

namespace {

qint16 Int16(double v) { return static_cast<qint16>(std::clamp(std::nearbyint(v), -32768.0, 32767.0)); }

bool Digits(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

double LeadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  const qsizetype start = i;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
  }
  bool ok = false;
  const double v = text.mid(start, i - start).toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

PageRange Parse(const QString& text, bool allPages, qint32 totalPages) {
  PageRange r;
  if (text.isEmpty() || allPages) {
    r.Start = 1;
    r.Count = totalPages;
    return r;
  }
  const qsizetype dash = text.indexOf(u'-');
  if (dash >= 0) {
    const qint16 a = Int16(LeadingNumber(text.left(dash))), b = Int16(LeadingNumber(text.mid(dash + 1)));
    r.Start = a;
    r.Count = b - a + 1;
    if (a < 1) r.Refused = PageRange::kStartBelowOne;
    else if (b < a) r.Refused = PageRange::kEndBeforeStart;
    return r;
  }
  const double v = LeadingNumber(text);
  r.Start = v > 0 ? Int16(v) : 1;
  r.Count = 1;
  return r;
}

bool ClampTo(PageRange& range, qint32 totalPages) {
  if (range.Start + range.Count - 1 <= totalPages) return false;
  range.Start = std::min(range.Start, totalPages);
  range.Count = totalPages - range.Start + 1;
  return true;
}

QString LimitText(const QString& text, qint32 totalPages, int* caret) {
  if (caret) *caret = -1;
  const qsizetype dash = text.indexOf(u'-');
  const QString total = QString::number(totalPages);
  if (dash < 0) {
    if (LeadingNumber(text) <= totalPages) return text;
    if (caret) *caret = static_cast<int>(total.size());
    return total;
  }
  if (LeadingNumber(text.mid(dash + 1)) <= totalPages) return text;
  const QString out = text.left(dash + 1) + total;
  if (caret) *caret = static_cast<int>(out.size());
  return out;
}

bool RangeKey(int key, const QString& text) { return key == Qt::Key_Backspace || text == QLatin1String("-") || Digits(text); }

bool MarginKey(int key, const QString& text) { return key == Qt::Key_Backspace || Digits(text); }

}  // namespace PageRangeRules
