#pragma once
// What a report prints of a list, taken once when the report opens: the layout and
// the workbook work on it, never on the list's widget.
#include <QList>
#include <QString>
#include <QStringList>

struct ReportColumn {
  enum Align { kLeft, kRight, kCenter };
  QString Text;
  qint32 Width = 0;  // twips; 0 or less takes no space
  Align Alignment = kLeft;
  int Index = 1;  // 1 shows the item's own text, k > 1 its sub-item k - 1
};

struct ReportItem {
  QString Text;
  QStringList SubItems;  // the texts of columns 2, 3, ...
  int Icon = -1;         // the icon's number in the list's icons, -1 for none
  quint32 ForeColor = 0; // 0xRRGGBB
  qint32 Height = 0;     // twips
};

struct ListSnapshot {
  QList<ReportColumn> Columns;
  QList<ReportItem> Items;
  // The list's font.
  QString FontName;
  double FontSize = 9;
  bool FontBold = false;

  // The text of column index k (1 the item's own) of an item; "" when it has none.
  static QString CellText(const ReportItem& item, int index) {
    if (index <= 1) return item.Text;
    return index - 2 < item.SubItems.size() ? item.SubItems[index - 2] : QString();
  }
};
