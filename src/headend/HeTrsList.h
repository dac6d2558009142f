#pragma once
// The rows of a head-end's transponder table as a walk reads them: one row per table
// row, keyed "R" and the row number, in the order first seen, with one cell keyed "C"
// and the column number for each column the list declares, and the display text of the
// kind's last column (12 on a controller, 9 on a proxy) in the row's Tag. A plain
// list: the head-end service and every head-end window fill it through FillHeTrsList,
// and a window draws it (HeTrsListView, src/headend/ui).
#include "HeTransponderSync.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>
#include <vector>

struct HeTrsRow {
  qint32 Number = 0;            // the table row: the transponder's number inside the head-end
  QMap<QString, QString> Cells;  // by key "C" and the column number
  QString Tag;                   // last column, as shown
  // The link state's on-line mark: the shown text, or for an enumerated state the
  // value's own name, so that the mark does not depend on the display language.
  QString OnlineMark;

  QString Key() const { return QStringLiteral("R") + QString::number(Number); }
  QString Cell(qint32 column) const { return Cells.value(CellKey(column)); }
  static QString CellKey(qint32 column) { return QStringLiteral("C") + QString::number(column); }
};

class HeTrsList {
 public:
  // The columns with cells: by default those the station reads (2 address, 3 key, 4
  // link state); a window declares its own.
  explicit HeTrsList(QList<qint32> columns = {2, 3, 4}) : columns_(std::move(columns)) {}

  // The row, added at the end with an empty cell for every declared column when missing.
  HeTrsRow& Row(qint32 number);
  const HeTrsRow* Find(qint32 number) const;
  // One cell: a declared column gets its text; the last column of the head-end's kind
  // goes into the Tag; any other column is skipped.
  void SetCell(qint32 column, qint32 row, const QString& text, qint32 heType);
  void Clear() { rows_.clear(); }
  bool Empty() const { return rows_.empty(); }
  const std::vector<HeTrsRow>& Rows() const { return rows_; }
  const QList<qint32>& Columns() const { return columns_; }

  // The list as the transponder sync takes it; Complete says the table was read to
  // its end.
  HeTransponderList ToTransponderList(bool complete) const;

  // The key under which the station holds a listed transponder: a head-end lists the
  // MAC as 12 hex digits, while a transponder entered by hand in hexadecimal is held
  // with "0X" in front; either form finds the device already held, so that one MAC
  // never becomes two devices. A MAC held under neither form keeps the listed key.
  static QString KnownKey(const QString& listed);

  // The last column of a head-end kind: 12 for the controller (type 10), 9 otherwise.
  static qint32 LastColumn(qint32 heType) { return heType == 10 ? 12 : 9; }

 private:
  QList<qint32> columns_;
  std::vector<HeTrsRow> rows_;
};
