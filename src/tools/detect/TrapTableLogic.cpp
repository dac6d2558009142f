#include "TrapTableLogic.h"

#include "DetectorHub.h"
#include "cSnmp.h"

namespace sondrel {

TrapTableLogic::TrapTableLogic(DetectorHub& hub, QObject* parent) : QObject(parent), hub_(hub) {
  connect(&hub, &DetectorHub::UpdateEvalue, this, &TrapTableLogic::onUpdateEvalue);
}

QString TrapTableLogic::Cell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns) return QString();
  return grid_[static_cast<size_t>(row)].at(column);
}

void TrapTableLogic::setIcon(const QString& key) {
  icon_ = key;
  emit IconChanged(key);
}

void TrapTableLogic::ShowTrapTable(const cTrsInfo& trs, const QString& tag) {
  myTrs = trs;
  myTag = tag;
  grid_.clear();
  grid_.push_back({QStringLiteral("Trap"), QStringLiteral("IpAddress"), QStringLiteral("Community"),
                   QStringLiteral("Enable")});
  grid_.push_back(QStringList(kColumns, QString()));
  emit GridReset();
  SnmpGetNext(hub_.Transport(), myTrs.IpAddress, myTrs.IpPort,
              myTrs.TrapEntryOid + QStringLiteral(".2"), myTag);
  setIcon(QStringLiteral("Go"));
}

void TrapTableLogic::onUpdateEvalue(const cTrsInfo& trs, const QString& OidMib, const QString& OidIndex,
                                    const QString& SnmpValue, const QString&, qint32 exception) {
  if (myTrs.TrapEntryOid.isEmpty() || exception != 0) return;
  if (trs.IpAddress != myTrs.IpAddress || trs.IpPort != myTrs.IpPort) return;
  if (GetOidParent(OidMib) != myTrs.TrapEntryOid) {
    setIcon(QStringLiteral("OK"));  // the walk has left the table
    return;
  }
  const int column = GetOidLastIndex(OidMib) - 1;
  const qint32 row = OidIndex.toInt();
  // Columns outside the grid and rows beyond a 16-bit index are not the table's rows.
  if (column < 1 || column >= kColumns || row < 1 || row > kMaxRowIndex) {
    setIcon(QStringLiteral("OK"));
    return;
  }
  if (row + 1 > RowCount()) {
    grid_.resize(static_cast<size_t>(row) + 1, QStringList(kColumns, QString()));
    emit RowCountChanged(RowCount());
  }
  QStringList& cells = grid_[static_cast<size_t>(row)];
  cells[0] = QStringLiteral("No.") + OidIndex;
  cells[column] = TrapEnableToText(OidMib, SnmpValue);
  emit CellChanged(row, 0, cells[0]);
  emit CellChanged(row, column, cells[column]);
  emit CurrentCellChanged(row, column);
  SnmpGetNext(hub_.Transport(), myTrs.IpAddress, myTrs.IpPort, OidMib + QLatin1Char('.') + OidIndex, myTag);
}

}  // namespace sondrel
