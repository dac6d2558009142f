#include "SummaryReport.h"

#include "DeviceStore.h"
#include "ModFunction.h"
#include "ModStringTrans.h"
#include "RaisedError.h"
#include "cHEInfos.h"
#include "cHeInfo.h"
#include "cOidMib.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "modErr.h"
#include "modOid.h"

namespace SummaryReport {

namespace {

constexpr qint32 kTypeHec = 10;
constexpr qint32 kNscrtv = 2;

// A row's column as text; a null one fails the query, as a stored value must have all.
QString field(const QVector<QVariant>& row, int column, const char* name) {
  if (column < 0 || row[column].isNull())
    throw RaisedError(kErrInvalidArgument, QStringLiteral("frmReport2"),
                      QStringLiteral("a stored row has no %1").arg(QLatin1String(name)));
  return row[column].toString();
}

QString key(const QString& TrsIndex, const QString& Oid, const QString& Index) {
  return TrsIndex + QLatin1Char('\\') + Oid + QLatin1Char('\\') + Index;
}

}  // namespace

QVector<Column> Columns(int page) {
  cOidMib& m = gOidMib();
  switch (page) {
    case 0:
      return {{QStringLiteral("Postion"), m.heOpRxInputPosition(), false},
              {QStringLiteral("CmtsPort"), m.heOpRxInputCmtsPort(), false},
              {QStringLiteral("FiberNode"), m.heOpRxInputFirberNode(), false},
              {QStringLiteral("Pwr(dBm)"), m.heOpRxInputPower(), true}};
    case 2:
      return {{QStringLiteral("Position"), m.heModelPosition(), false},
              {QStringLiteral("Pwr(dBm)"), m.heOpTxOutputPower(), true},
              {QStringLiteral("Bais(mA)"), m.heOpTxBais(), true},
              {QStringLiteral("Temp(℃)"), m.heModelTemp(), true},
              {QStringLiteral("RF(dBuV)"), m.heOpTxInputRFPower(), true}};
    case 4:
      m.MIBType = kNscrtv;
      return {{QStringLiteral("编号"), m.fnNo(), false},
              {QStringLiteral("描述"), m.LogicID(), false},
              {QStringLiteral("架空"), m.fnIsInAir(), false},
              {QStringLiteral("60V(ACV)"), m.fnAcv(), true},
              {QStringLiteral("接收功率(mW)"), m.fnDownPower(), true},
              {QStringLiteral("发射功率(mW)"), m.fnUpPower(), true},
              {QStringLiteral("状态"), m.fnTamperStatus(), true},
              {QStringLiteral("温度(℃)"), m.fnTemp(), true},
              {QStringLiteral("机房下行关联"), QString(), false},
              {QStringLiteral("机房上行关联"), QString(), false}};
    default: return {};
  }
}

QString AnchorOid(int page) {
  switch (page) {
    case 0: return gOidMib().heOpRxInputPower();
    case 2: return gOidMib().heOpTxOutputPower();
    case 4: return gOidMib().fnTemp();
    default: return QString();
  }
}

QVector<Station> Stations(int page) {
  QVector<Station> out;
  for (const auto& he : gHEInfos()) {
    const auto trs = he->ToTrsInfo();
    if (!trs) continue;
    const bool controller = trs->TypeID == kTypeHec;
    if (controller != (page == 4)) continue;
    out.push_back({he->HEIP, trs->LogicID + QLatin1Char('[') + he->HEIP + QLatin1Char(']'),
                   controller ? QStringLiteral("HEC") : QStringLiteral("HECH")});
  }
  return out;
}

QString IndexHead(const QString& Index) { return Index.contains(QLatin1Char('.')) ? GetOidParent(Index) : Index; }

QString MaxText(const QString& OldText, const QString& NewText) {
  double o = 0, n = 0;
  if (!OldText.isEmpty() && ReadNumber(OldText, &o) && ReadNumber(NewText, &n) &&
      static_cast<float>(o) >= static_cast<float>(n))
    return OldText;
  return NewText;
}

void AlarmLimits::Load() {
  Items = cPrpInfos();
  const DbRows rows = DeviceStore::EveryAlarmLimit();
  const int hi = rows.ColumnIndex(QStringLiteral("AlarmHI")), lo = rows.ColumnIndex(QStringLiteral("AlarmLO")),
            enable = rows.ColumnIndex(QStringLiteral("AlarmEnable"));
  for (const auto& r : rows.Rows) {
    const QString k = key(r[0].toString(), r[1].toString(), r[2].toString());
    // Of two rows of one parameter the first holds.
    if (Items.Item(k)) continue;
    const auto p = Items.Add(k);
    p->HI = r[hi].toInt();
    p->LO = r[lo].toInt();
    p->AlarmEnable = r[enable].toString();
  }
}

bool AlarmLimits::IsOutOfLimits(const QString& TrsIndex, const QString& Oid, const QString& Index,
                                const QString& EValue) const {
  const auto p = Items.Item(key(TrsIndex, Oid, Index));
  if (!p) return false;
  double v = 0;
  if (!ReadNumber(EValue, &v))
    throw RaisedError(kErrTypeMismatch, QStringLiteral("frmReport2"), QStringLiteral("not a number: ") + EValue);
  if (v < p->LO && GetHexBit(1, p->AlarmEnable) == 1) return true;
  return v > p->HI && GetHexBit(2, p->AlarmEnable) == 1;
}

Table::Table(int page, const QString& HEIP, const QDate& day, const AlarmLimits& limits, const QDate& today)
    : page_(page), heip_(HEIP), day_(day), today_(today), limits_(limits), columns_(Columns(page)),
      anchor_(AnchorOid(page)) {
  for (int i = 0; i < columns_.size(); ++i)
    if (!columns_[i].Oid.isEmpty()) columnOf_.insert(columns_[i].Oid, i);
}

QString Table::From() const { return day_.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }
QString Table::To() const { return day_.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"); }

QString Table::rowKey(const QString& TrsIndex, const QString& Index) const {
  switch (page_) {
    case 0: return TrsIndex + QLatin1Char('|') + Index;
    case 2: return TrsIndex + QLatin1Char('|') + IndexHead(Index);
    default: return TrsIndex;
  }
}

void Table::PlaceValue(const QString& TrsIndex, const QString& Oid, const QString& Index, const QString& EValue,
                       const QString& ReceiveTime, bool MayAddRow) {
  const auto trs = gTrsInfos().Item(TrsIndex);
  if (!trs || trs->HEIP != heip_) return;
  if (page_ == 4) gOidMib().MIBType = kNscrtv;
  const auto column = columnOf_.constFind(Oid);
  const QString k = rowKey(TrsIndex, Index);
  auto at = rowOf_.constFind(k);
  if (at == rowOf_.cend()) {
    if (!MayAddRow || Oid != anchor_) return;
    Row row;
    row.Key = k;
    row.Text = TrsIndex;
    row.Cells.resize(columns_.size());
    at = rowOf_.insert(k, static_cast<int>(rows_.size()));
    rows_.push_back(row);
  }
  if (column == columnOf_.cend()) return;
  Cell& cell = rows_[*at].Cells[*column];
  const QString shown = EValueToDsp(Oid, EValue);
  if (!columns_[*column].Measured) {
    cell.Text = shown;
    return;
  }
  if (ReceiveTime.isEmpty() && day_ != today_) return;
  const QString text = page_ == 4 ? MaxText(cell.Text, shown) : shown;
  // The bold state goes with the value shown: on page 4 a smaller value placed later
  // leaves the larger one's.
  if (page_ == 4 && text == cell.Text && !cell.Text.isEmpty()) return;
  cell.Text = text;
  cell.Bold = limits_.IsOutOfLimits(TrsIndex, Oid, Index, EValue);
}

void Table::Query() {
  const auto pass = [this](const DbRows& rows, bool history, bool mayAdd) {
    const int trs = rows.ColumnIndex(QStringLiteral("TrsIndex")), oid = rows.ColumnIndex(QStringLiteral("OID")),
              index = rows.ColumnIndex(QStringLiteral("Index")), value = rows.ColumnIndex(QStringLiteral("EValue")),
              time = rows.ColumnIndex(QStringLiteral("ReceiveTime"));
    for (const auto& r : rows.Rows)
      PlaceValue(field(r, trs, "TrsIndex"), field(r, oid, "OID"), field(r, index, "Index"), field(r, value, "EValue"),
                 history ? field(r, time, "ReceiveTime") : QString(), mayAdd);
  };
  const DbRows current = DeviceStore::EveryVariable();
  pass(current, false, true);
  pass(current, false, false);
  pass(DeviceStore::HistoryBetween(From(), To()), true, false);
}

}  // namespace SummaryReport
