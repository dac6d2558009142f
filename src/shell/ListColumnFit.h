#pragma once
// Column widths of the report lists that follow what they show: a column is as wide as
// its caption and grows with its cells, so that a short address or a time takes no
// more room than it needs and a long type name is not cut. Columns never narrow.
class QString;
class QTreeWidget;
class QTreeWidgetItem;

namespace ListColumnFit {

// The room a cell's text needs (with the row's picture in the first column).
int CellWidth(const QTreeWidget* list, int column, const QString& text);
// The room the column's caption needs, the sort mark included.
int CaptionWidth(const QTreeWidget* list, int column);
// Widens the column to `pixels` when it is narrower.
void Widen(QTreeWidget* list, int column, int pixels);
// Widens the column to the room the cell's text needs (CellWidth), measuring the text
// only when it might need more than the column has.
void WidenToCell(QTreeWidget* list, int column, const QString& text);

}  // namespace ListColumnFit
