#pragma once
// Column widths of the report lists that follow what they show: a column is as wide as
// its caption and grows with its cells, so that a short address or a time takes no
// more room than it needs and a long type name is not cut. Columns never narrow.
class QPoint;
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

// The whole text of the cell at a point of the list's viewport when the cell shows only
// part of it (a column narrower than its text, or a cell reaching past the viewport's
// edge); empty otherwise.
QString CutCellText(const QTreeWidget* list, const QPoint& at);
// The list's tool tip over a cell that shows only part of its text is that text.
void TipCutCells(QTreeWidget* list);

}  // namespace ListColumnFit
