#include "WorkbookWriter.h"

#include <xlsxwriter.h>

#include <QFile>

namespace WorkbookWriter {

namespace {

QString Failure(const char* step, lxw_error e) {
  return QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromUtf8(lxw_strerror(e)));
}

}  // namespace

QString ColumnLetter(int n) {
  QString out;
  while (n > 0) {
    --n;
    out.prepend(QChar('a' + n % 26));
    n /= 26;
  }
  return out;
}

QString FramedRange(const ListSnapshot& list) {
  return QStringLiteral("a1:%1%2").arg(ColumnLetter(static_cast<int>(list.Columns.size()))).arg(list.Items.size() + 1);
}

QString ExportListView(const QString& fileName, const ListSnapshot& list) {
  const QByteArray path = QFile::encodeName(fileName);
  lxw_workbook* book = workbook_new(path.constData());
  if (!book) return QStringLiteral("workbook_new: %1").arg(fileName);
  // Closing writes the file and frees the book; a failure on the way still frees it.
  QString failure;
  const auto fail = [&](const char* step, lxw_error e) {
    if (failure.isEmpty()) failure = Failure(step, e);
  };
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Export");
  lxw_format* frame = workbook_add_format(book);
  if (!sheet || !frame) {
    fail("workbook_add_worksheet", LXW_ERROR_MEMORY_MALLOC_FAILED);
  } else {
    format_set_border(frame, LXW_BORDER_THIN);
    const qsizetype columns = list.Columns.size();
    const auto cell = [&](qsizetype row, qsizetype col, const QString& text) {
      if (!failure.isEmpty()) return;
      lxw_format* f = col < columns ? frame : nullptr;
      const lxw_row_t r = static_cast<lxw_row_t>(row);
      const lxw_col_t c = static_cast<lxw_col_t>(col);
      const lxw_error e = text.isEmpty() ? (f ? worksheet_write_blank(sheet, r, c, f) : LXW_NO_ERROR)
                                         : worksheet_write_string(sheet, r, c, text.toUtf8().constData(), f);
      if (e != LXW_NO_ERROR) fail("worksheet_write_string", e);
    };
    for (qsizetype c = 0; c < columns; ++c) cell(0, c, list.Columns[c].Text);
    for (qsizetype i = 0; i < list.Items.size() && failure.isEmpty(); ++i) {
      const ReportItem& item = list.Items[i];
      cell(i + 1, 0, item.Text);
      // The frame covers every cell of the rectangle, blanks included.
      const qsizetype n = std::max<qsizetype>(item.SubItems.size() + 1, columns);
      for (qsizetype c = 1; c < n; ++c) cell(i + 1, c, c - 1 < item.SubItems.size() ? item.SubItems[c - 1] : QString());
    }
  }
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR) fail("workbook_close", closed);
  if (!failure.isEmpty() && closed == LXW_NO_ERROR) QFile::remove(fileName);
  return failure;
}

}  // namespace WorkbookWriter
