#include "ListColumnFit.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The room beside a cell's text: the item's text margins on both sides, a pixel to
// spare each side, and the row's picture in the first column.
int besideText(const QTreeWidget* list, int column) {
  const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 2;
  return margins + (column == 0 ? list->iconSize().width() + 8 : 0);
}

// More than a Latin-1 text's width in the font, -1 for a text with any other character:
// the characters' own advances, unrounded, with every pair that the font sets wider
// than its two characters apart (a kerned pair that it sets closer, or a ligature, only
// narrows the text), and a pixel for rounding. Measuring every cell of a list of tens
// of thousands of devices was most of its filling; a bound a pixel per character
// looser had most addresses measured all the same.
int widthAbove(const QFont& font, const QString& text) {
  static QFont measured;
  static std::array<qreal, 256> advance;
  // The widening of each pair met so far, by its two characters; NaN: not measured.
  static std::vector<float> widening;
  if (widening.empty() || measured != font) {
    measured = font;
    advance.fill(-1);
    widening.assign(256 * 256, std::numeric_limits<float>::quiet_NaN());
  }
  // Made only when a character or pair is measured the first time: a list's cells are
  // nearly all of characters met before, and each font metrics made and dropped counts
  // the font's data up and down.
  std::optional<QFontMetricsF> metrics;
  const auto fm = [&]() -> const QFontMetricsF& {
    if (!metrics) metrics.emplace(font);
    return *metrics;
  };
  const auto advanceOf = [&](char16_t u) {
    qreal& a = advance[u];
    if (a < 0) a = fm().horizontalAdvance(QChar(u));
    return a;
  };
  qreal sum = 0;
  char16_t before = 0;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 32 || u > 255) return -1;
    sum += advanceOf(u);
    if (before) {
      float& w = widening[before * 256u + u];
      if (std::isnan(w)) {
        const QChar pair[2] = {QChar(before), ch};
        w = static_cast<float>(
            std::max<qreal>(0, fm().horizontalAdvance(QString(pair, 2)) - advanceOf(before) - advanceOf(u)));
      }
      sum += w;
    }
    before = u;
  }
  return static_cast<int>(std::ceil(sum)) + 1;
}

// A text's advance in the list's font, remembered for texts beyond Latin-1: a list
// repeats few of them (the online marks, the type names), and shaping each again was
// most of what measuring still cost.
int rememberedAdvance(const QTreeWidget* list, const QString& text) {
  static QFont measured;
  static QHash<QString, int> advances;
  const QFont& font = list->font();
  if (measured != font || advances.size() > 4096) {
    measured = font;
    advances.clear();
  }
  const auto it = advances.constFind(text);
  if (it != advances.constEnd()) return *it;
  const int advance = list->fontMetrics().horizontalAdvance(text);
  advances.insert(text, advance);
  return advance;
}

// Answers the viewport's tool-tip events with a cut cell's whole text; other events, and
// cells shown whole, go on to the list as before.
class CutCellTips : public QObject {
 public:
  explicit CutCellTips(QTreeWidget* list) : QObject(list->viewport()), list_(list) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ListColumnFit::CutCellText(list_, help->pos());
    if (text.isEmpty()) return false;
    QToolTip::showText(help->globalPos(), text, list_->viewport());
    return true;
  }

 private:
  QTreeWidget* list_;
};

}  // namespace

namespace ListColumnFit {

QString CutCellText(const QTreeWidget* list, const QPoint& at) {
  const QModelIndex index = list->indexAt(at);
  if (!index.isValid()) return QString();
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return QString();
  const int shown = list->visualRect(index).intersected(list->viewport()->rect()).width();
  return CellWidth(list, index.column(), text) > shown ? text : QString();
}

void TipCutCells(QTreeWidget* list) { list->viewport()->installEventFilter(new CutCellTips(list)); }

int CellWidth(const QTreeWidget* list, int column, const QString& text) {
  return list->fontMetrics().horizontalAdvance(text) + besideText(list, column);
}

void WidenToCell(QTreeWidget* list, int column, const QString& text) {
  const int above = widthAbove(list->font(), text);
  if (above >= 0 && above + besideText(list, column) <= list->header()->sectionSize(column)) return;
  const int advance = above >= 0 ? list->fontMetrics().horizontalAdvance(text) : rememberedAdvance(list, text);
  Widen(list, column, advance + besideText(list, column));
}

int CaptionWidth(const QTreeWidget* list, int column) {
  const QHeaderView* h = list->header();
  return h->fontMetrics().horizontalAdvance(list->headerItem()->text(column)) +
         2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) +
         h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + 4;
}

void Widen(QTreeWidget* list, int column, int pixels) {
  if (list->header()->sectionSize(column) < pixels) list->header()->resizeSection(column, pixels);
}

}  // namespace ListColumnFit
