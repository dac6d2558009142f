#pragma once
// What the report tests share: a grid of records, and the pages of a printed PDF as
// poppler reads them.
#include "PdfPages.h"

#include <QDate>
#include <QDir>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace reportfixture {

// A table view over `rows` x `columns` records ("R<row>C<column>"), its columns
// `twips` wide, the current record at `current` (-1: none).
struct Grid {
  Grid(int rows, int columns, double twips = 900, int current = 0) : model(rows, columns) {
    for (int c = 0; c < columns; ++c) model.setHeaderData(c, Qt::Horizontal, QStringLiteral("列%1").arg(c + 1));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        model.setItem(r, c, new QStandardItem(QStringLiteral("R%1C%2").arg(r + 1).arg(c + 1)));
    view.setModel(&model);
    for (int c = 0; c < columns; ++c) view.setColumnWidth(c, qRound(twips * view.logicalDpiX() / 1440.0));
    if (current >= 0) view.setCurrentIndex(model.index(current, 0));
  }
  int Row() const { return view.currentIndex().isValid() ? view.currentIndex().row() : -1; }
  QStandardItemModel model;
  QTableView view;
};

using pdfpages::PdfInfo;
using pdfpages::PdfPageText;
using pdfpages::Run;
using pdfpages::SavePagePictures;

// Where pictures for people to look at are kept: under the build folder.
inline QString PictureFolder() {
  const QString dir = QDir::current().absoluteFilePath(QStringLiteral("pictures"));
  QDir().mkpath(dir);
  return dir;
}

// The report of Grid(250, 12) titled `title` printed to `pdf` on A4 upright, as a
// reader sees it: six pages of 49 records, each under the title, the print date and
// the captions and over its footer; the record count after the last record.
inline void ExpectGridReport(const QString& pdf, const QString& title) {
  EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Pages")), "6");
  EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Page size")).toStdString(), "595 x 842 pts (A4)");
  const QString head = title + QStringLiteral(" 打印日期：") +
                       QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")) +
                       QStringLiteral(" 列1 列2 列3 列4 列5 列6 列7 列8 列9 列10 列11 列12 ");
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE(page);
    const QString text = PdfPageText(pdf, page);
    const int first = (page - 1) * 49 + 1, last = std::min(first + 48, 250);
    EXPECT_TRUE(text.startsWith(head + QStringLiteral("R%1C1 R%1C2 ").arg(first))) << text.left(200).toStdString();
    const QString foot = QStringLiteral("共 6 页 第 %1 页").arg(page);
    const QString end = page == 6 ? QStringLiteral("R250C12 记录数量 250 ") + foot : QStringLiteral("R%1C12 ").arg(last) + foot;
    EXPECT_TRUE(text.endsWith(end)) << text.right(120).toStdString();
    EXPECT_EQ(text.count(QStringLiteral("C12")), last - first + 1);
  }
}

}  // namespace reportfixture
