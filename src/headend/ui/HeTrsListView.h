#pragma once
// Draws a head-end's transponder list into a list view: one row per list row, keyed
// "R" and the row number with the number as its text, a cell under each column whose
// header carries the key "C" and the table column, and the kind's last column as the
// row's Tag (kRowTagRole). Rows already drawn only change texts.
#include <Qt>

class HeTrsList;
class QTreeWidget;

// The header data holding a column's key ("C2"); the sort tag keeps Qt::UserRole.
constexpr int kColumnKeyRole = Qt::UserRole + 2;
constexpr int kRowTagRole = Qt::UserRole + 1;

void DrawHeTrsList(QTreeWidget* lv, const HeTrsList& list);
// Widens each column that its texts (or its caption) would overflow; never narrows one
// the operator widened.
void FitHeTrsColumns(QTreeWidget* lv);
