#pragma once
// The summary report of one station (a head-end with the devices behind it) for one
// day: page 0 its optical receivers, page 2 its transmitters (one row per module), page
// 4 its optical nodes. A device gets a row through its anchor value; the cells come
// from the current values and from the day's history. A measured cell shows the day's
// values only (on another day than today, no current value), in bold when outside the
// HI/LO limits its alarm property enables; on page 4 it keeps the largest value, with
// that value's bold state. A descriptive cell shows the last value placed.
#include "cPrpInfos.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

namespace SummaryReport {

constexpr int kPages[] = {0, 2, 4};

struct Column {
  QString Header;
  QString Oid;  // empty for a column without cells
  bool Measured = false;
};
// The columns after the first ("MAC", the device key), in order. Page 4 reads the
// catalogue's NSCRTV tree (it sets MIBType to 2).
QVector<Column> Columns(int page);
QString AnchorOid(int page);

// One entry of a page's station list: key the head-end's address.
struct Station {
  QString HEIP;
  QString Text;  // the head-end's LogicID "[" HEIP "]"
  QString Icon;  // "HEC" for a head-end controller, else "HECH"
};
// The head-ends a page offers, in the model's order: page 4 the head-end controllers
// (type 10), pages 0 and 2 the others. A head-end without a device record of its own
// is left out.
QVector<Station> Stations(int page);

// The text before the last "." of a dotted index, else the index.
QString IndexHead(const QString& Index);
// The larger of two numeric texts, the old one on a tie; a text that is no number
// gives way to the new one.
QString MaxText(const QString& OldText, const QString& NewText);

// The alarm limits of every alarm property, read once.
class AlarmLimits {
 public:
  // Raises the database's error.
  void Load();
  // A raw value below an enabled LO or above an enabled HI; equal is within. Raises
  // when the value or the enable mask of a parameter with limits cannot be read.
  bool IsOutOfLimits(const QString& TrsIndex, const QString& Oid, const QString& Index, const QString& EValue) const;
  cPrpInfos Items;
};

struct Cell {
  QString Text;
  bool Bold = false;
};
struct Row {
  QString Key;
  QString Text;  // the device key
  QVector<Cell> Cells;
};

// One page's table for a station and a day.
class Table {
 public:
  Table(int page, const QString& HEIP, const QDate& day, const AlarmLimits& limits,
        const QDate& today = QDate::currentDate());
  // One stored value; ReceiveTime empty for a current value. A new row only when
  // MayAddRow and the value is the anchor.
  void PlaceValue(const QString& TrsIndex, const QString& Oid, const QString& Index, const QString& EValue,
                  const QString& ReceiveTime, bool MayAddRow);
  // The three passes: the current values twice (the second fills what came before a
  // device's anchor), then the day's history in time order. Raises the database's
  // error, keeping what was placed.
  void Query();
  const QVector<Row>& Rows() const { return rows_; }
  const QVector<Column>& Cols() const { return columns_; }
  // The day's bounds as stored time texts.
  QString From() const;
  QString To() const;

 private:
  QString rowKey(const QString& TrsIndex, const QString& Index) const;

  int page_;
  QString heip_;
  QDate day_, today_;
  const AlarmLimits& limits_;
  QVector<Column> columns_;
  QHash<QString, int> columnOf_;
  QString anchor_;
  QVector<Row> rows_;
  QHash<QString, int> rowOf_;
};

}  // namespace SummaryReport
