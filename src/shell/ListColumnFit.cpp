#include "ListColumnFit.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

namespace ListColumnFit {

int CellWidth(const QTreeWidget* list, int column, const QString& text) {
  // The item's text margins on both sides, and a pixel to spare each side.
  const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 2;
  const int picture = column == 0 ? list->iconSize().width() + 8 : 0;
  return list->fontMetrics().horizontalAdvance(text) + margins + picture;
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
