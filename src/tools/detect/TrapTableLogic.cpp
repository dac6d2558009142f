#include "TrapTableLogic.h"

#include "DetectorHub.h"
#include "cSnmp.h"
#include "modOid.h"

namespace sondrel {

TrapTableLogic::TrapTableLogic(DetectorHub& hub, QObject* parent) : QObject(parent), hub_(hub) {
  connect(&hub, &DetectorHub::UpdateEvalue, this, &TrapTableLogic::onUpdateEvalue);
  connect(&hub, &DetectorHub::TimerOut, this, &TrapTableLogic::onTimerOut);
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
  steps_.clear();
  getNext(myTrs.TrapEntryOid + QStringLiteral(".2"));
  setIcon(QStringLiteral("Go"));
}

void TrapTableLogic::getNext(const QString& oid) {
  SnmpGetNext(hub_.Transport(), myTrs.IpAddress, myTrs.IpPort, oid, myTag);
  steps_.insert(hub_.Transport().Message.ID, oid);
}

void TrapTableLogic::onTimerOut(const cTrsInfo&, const cSnmpMessage& request) { steps_.remove(request.ID); }

void TrapTableLogic::onUpdateEvalue(const cTrsInfo& trs, const QString& OidMib, const QString& OidIndex,
                                    const QString& SnmpValue, const QString&, qint32 exception,
                                    qint32 requestId) {
  // An answer to one of the walk's own steps must go past the OID that step asked for;
  // the setting dialog's reads and sets answer with their own cell and go on from it.
  const QString asked = steps_.take(requestId);
  if (myTrs.TrapEntryOid.isEmpty() || exception != 0) return;
  if (trs.IpAddress != myTrs.IpAddress || trs.IpPort != myTrs.IpPort) return;
  const QString oid = OidMib + QLatin1Char('.') + OidIndex;
  if (!asked.isEmpty() && !OidComesAfter(oid, asked)) {
    // An agent that echoes the OID, or goes back, would keep the walk going round.
    emit hub_.StatusMessage(QStringLiteral("Trap table: the answer ") + oid + QStringLiteral(" does not go past ") +
                            asked + QStringLiteral(", the walk stopped"));
    return;
  }
  if (sondrel::GetOidParent(OidMib) != myTrs.TrapEntryOid) {
    setIcon(QStringLiteral("OK"));  // the walk has left the table
    return;
  }
  const int column = sondrel::GetOidLastIndex(OidMib) - 1;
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
  getNext(oid);
}

}  // namespace sondrel
