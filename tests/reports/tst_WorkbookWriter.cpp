// The workbook of a list, read back with python3-openpyxl: the sheet, text cells, the
// frame around the table, and a folder that cannot be written.
#include "WorkbookWriter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The sheets, the cells and the bordered cells of a workbook, as openpyxl reads them.
QJsonObject ReadBack(const QString& file) {
  const char* script = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells, framed = {}, []
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate.lower()] = [type(c.value).__name__, c.value]
        b = c.border
        if all(getattr(b, side).style == 'thin' for side in ('left', 'right', 'top', 'bottom')):
            framed.append(c.coordinate.lower())
print(json.dumps({'sheets': wb.sheetnames, 'cells': cells, 'framed': framed}))
)";
  QProcess p;
  // The system's interpreter, which the Debian package python3-openpyxl serves.
  p.start("/usr/bin/python3", {"-c", script, file});
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

ListSnapshot List(int columns, int items) {
  ListSnapshot l;
  for (int c = 1; c <= columns; ++c) l.Columns.append({QString("H%1").arg(c), 1000, ReportColumn::kLeft, c});
  for (int i = 1; i <= items; ++i) {
    ReportItem item;
    item.Text = QString("r%1").arg(i);
    for (int c = 2; c <= columns; ++c) item.SubItems << QString("%1.%2").arg(i).arg(c);
    l.Items.append(item);
  }
  return l;
}

// Every cell of a1 to the last column and row.
QStringList Rectangle(int columns, int rows) {
  QStringList out;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) out << WorkbookWriter::ColumnLetter(c) + QString::number(r);
  out.sort();
  return out;
}

QStringList Sorted(const QJsonArray& a) {
  QStringList out;
  for (const auto& v : a) out << v.toString();
  out.sort();
  return out;
}

TEST(WorkbookWriter, ColumnLetters) {
  struct Case {
    int n;
    const char* letters;
  };
  for (const Case& c : {Case{1, "a"}, Case{26, "z"}, Case{27, "aa"}, Case{52, "az"}, Case{53, "ba"}, Case{702, "zz"},
                        Case{703, "aaa"}})
    EXPECT_EQ(WorkbookWriter::ColumnLetter(c.n), c.letters);
  EXPECT_EQ(WorkbookWriter::FramedRange(List(5, 12)), "a1:e13");
}

TEST(WorkbookWriter, FramedTablesOfTextCells) {
  struct Case {
    int columns, items;
  };
  QTemporaryDir dir;
  for (const Case& c : {Case{5, 12}, Case{27, 2}, Case{3, 0}}) {
    SCOPED_TRACE(c.columns);
    const QString file = dir.filePath(QString("t%1.xlsx").arg(c.columns));
    ListSnapshot list = List(c.columns, c.items);
    if (c.items > 0) {
      list.Items[0].Text = "007";
      list.Items[0].SubItems[0] = "1e3";
      list.Items[0].SubItems[1] = "";  // a blank inside the frame
    }
    ASSERT_EQ(WorkbookWriter::ExportListView(file, list), "");
    const QJsonObject book = ReadBack(file);
    EXPECT_EQ(book["sheets"].toArray(), QJsonArray({"Export"}));
    EXPECT_EQ(Sorted(book["framed"].toArray()), Rectangle(c.columns, c.items + 1));
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cells["a1"].toArray(), QJsonArray({"str", "H1"}));
    if (c.items > 0) {
      EXPECT_EQ(cells["a2"].toArray(), QJsonArray({"str", "007"}));
      EXPECT_EQ(cells["b2"].toArray(), QJsonArray({"str", "1e3"}));
      EXPECT_FALSE(cells.contains("c2"));
    }
  }
}

TEST(WorkbookWriter, ExtraSubItemsLieOutsideTheFrame) {
  QTemporaryDir dir;
  ListSnapshot list = List(2, 1);
  list.Items[0].SubItems << "extra";
  const QString file = dir.filePath("x.xlsx");
  ASSERT_EQ(WorkbookWriter::ExportListView(file, list), "");
  const QJsonObject book = ReadBack(file);
  EXPECT_EQ(book["cells"].toObject()["c2"].toArray(), QJsonArray({"str", "extra"}));
  EXPECT_EQ(Sorted(book["framed"].toArray()), Rectangle(2, 2));
}

TEST(WorkbookWriter, AFolderThatCannotBeWrittenGivesTheFailure) {
  if (geteuid() == 0) {
    // Root writes read-only folders: a folder that does not exist fails the same way.
    EXPECT_NE(WorkbookWriter::ExportListView("/nonexistent-folder/x.xlsx", List(2, 2)), "");
    return;
  }
  QTemporaryDir dir;
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  const QString file = dir.filePath("x.xlsx");
  EXPECT_NE(WorkbookWriter::ExportListView(file, List(2, 2)), "");
  EXPECT_FALSE(QFile::exists(file));
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
