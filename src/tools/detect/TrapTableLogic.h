#pragma once
// What the trap-receiver table window does, apart from its grid: it walks a device's
// trap-receiver table with GetNext (column ".2", then ".3", then ".4") and lays the
// answers out by row index, and says which cell a double click would set. An answer
// to a step that does not go past the OID asked for stops the walk, with a status
// text, and the icon stays "Go".
#include "cTrsInfo.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class cSnmpMessage;

namespace sondrel {

class DetectorHub;

class TrapTableLogic : public QObject {
  Q_OBJECT

 public:
  static constexpr int kColumns = 4;
  // Row indexes the grid grows to at most (the row is a 16-bit number).
  static constexpr int kMaxRowIndex = 32767;

  explicit TrapTableLogic(DetectorHub& hub, QObject* parent = nullptr);

  // The design grid (the header row and one empty row), then the first GetNext.
  void ShowTrapTable(const cTrsInfo& trs, const QString& tag);

  const cTrsInfo& Trs() const { return myTrs; }
  const QString& Tag() const { return myTag; }
  int RowCount() const { return static_cast<int>(grid_.size()); }
  QString Cell(int row, int column) const;
  QString Icon() const { return icon_; }
  // The object a cell stands for: the table column (entry, ".", column + 1) and the row.
  QString CellOid(int column) const { return myTrs.TrapEntryOid + QLatin1Char('.') + QString::number(column + 1); }

 signals:
  void GridReset();
  void RowCountChanged(int rows);
  void CellChanged(int row, int column, const QString& text);
  void CurrentCellChanged(int row, int column);
  void IconChanged(const QString& key);

 private:
  void setIcon(const QString& key);
  // One step of the walk: a GetNext of the OID, remembered under its request number.
  void getNext(const QString& oid);
  void onUpdateEvalue(const cTrsInfo& trs, const QString& OidMib, const QString& OidIndex,
                      const QString& SnmpValue, const QString& DspValue, qint32 exception, qint32 requestId);
  void onTimerOut(const cTrsInfo& trs, const cSnmpMessage& request);

  DetectorHub& hub_;
  cTrsInfo myTrs;
  QString myTag;
  std::vector<QStringList> grid_;
  QHash<qint32, QString> steps_;  // the walk's GetNexts not answered yet: request number -> OID
  QString icon_ = QStringLiteral("Go");
};

}  // namespace sondrel
