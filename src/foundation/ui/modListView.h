#pragma once
// List-view helpers (list views are QTreeWidgets in report mode): sorting by a clicked
// column in the order its kind of data needs, the column widths a window remembers in
// AppSet.INI, and finding a row by its key.
//
// A column's kind is its header tag: headerItem()->data(column, kColumnTagRole),
// "IP", "Number" or anything else (text). A row's key is
// item->data(0, kListItemKeyRole). Columns are passed as 0-based indexes (the
// position of the column is the index + 1). The list's sort column and order live in
// its dynamic properties "SortKey" (0-based, default 0) and "SortOrder" (0 ascending,
// 1 descending, default 0).
#include <QString>
#include <QtGlobal>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

constexpr int kListItemKeyRole = Qt::UserRole;
constexpr int kColumnTagRole = Qt::UserRole;

// Sorts the rows by the column: the same column again reverses the order, another
// column sorts ascending. Cells are left exactly as they were.
void SortListView(QTreeWidget* list, int column);
// The sort by the column's text alone.
void ToggleListViewSort(QTreeWidget* list, int column);

// Rewrites every cell of the column: right-aligned in 10 characters (pad) or trimmed.
void PadListViewNumbers(QTreeWidget* list, int column, bool pad);
// Rewrites every cell of the column with PadIp.
void PadListViewIps(QTreeWidget* list, int column, bool pad);
QString PadLeft10(const QString& text);
QString TrimText(const QString& text);
// Each of the four parts of a dotted address with at least three digits (pad), or as
// plain decimal numbers; any other text unchanged.
QString PadIp(const QString& text, bool pad);

// The section of a list's widths: window name, "-", list name and its "Index"
// property when it is a control-array member.
QString ListViewWidthSection(const QWidget* window, const QTreeWidget* list);
void LoadListViewColumnWidths(const QWidget* window, QTreeWidget* list);
void SaveListViewColumnWidths(const QWidget* window, const QTreeWidget* list);
// One width in twips: default "1000", not numeric 1000, bounded to 10..7000.
qint16 ReadColumnWidth(const QString& section, const QString& key);

// The row whose key is the text; nullptr when none.
QTreeWidgetItem* GetListItemByKey(const QTreeWidget* list, const QString& key);
