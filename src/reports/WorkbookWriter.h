#pragma once
// The list as a workbook (.xlsx): sheet "Export", the column headers in row 1 and one
// row per item, every cell a string, the table framed with thin lines.
#include "ListSnapshot.h"

#include <QString>

namespace WorkbookWriter {

// The column's name in A1 notation, lower case: a to z, then aa, ab, ...
QString ColumnLetter(int n);
// The framed rectangle: "a1:" and the last header column and row (items + 1).
QString FramedRange(const ListSnapshot& list);
// Writes the file; the failure's text, or "" when it was written.
QString ExportListView(const QString& fileName, const ListSnapshot& list);

}  // namespace WorkbookWriter
