#include "HeTrsList.h"

#include "cTrsInfos.h"

HeTrsRow& HeTrsList::Row(qint32 number) {
  for (HeTrsRow& r : rows_)
    if (r.Number == number) return r;
  rows_.push_back(HeTrsRow{});
  HeTrsRow& r = rows_.back();
  r.Number = number;
  for (const qint32 c : columns_) r.Cells.insert(HeTrsRow::CellKey(c), QString());
  return r;
}

const HeTrsRow* HeTrsList::Find(qint32 number) const {
  for (const HeTrsRow& r : rows_)
    if (r.Number == number) return &r;
  return nullptr;
}

void HeTrsList::SetCell(qint32 column, qint32 row, const QString& text, qint32 heType) {
  const bool last = column == LastColumn(heType);
  const bool declared = columns_.contains(column);
  if (!declared && !last) return;
  HeTrsRow& r = Row(row);
  if (declared) r.Cells[HeTrsRow::CellKey(column)] = text;
  if (column == 4) r.OnlineMark = text;
  if (last) r.Tag = text;
}

HeTransponderList HeTrsList::ToTransponderList(bool complete) const {
  HeTransponderList list;
  list.Complete = complete;
  list.Rows.reserve(rows_.size());
  for (const HeTrsRow& r : rows_)
    list.Rows.push_back({QString::number(r.Number), r.Cell(2), KnownKey(r.Cell(3)), r.OnlineMark, r.Tag});
  return list;
}

QString HeTrsList::KnownKey(const QString& listed) {
  if (listed.isEmpty() || gTrsInfos().Item(listed)) return listed;
  const QString other = listed.startsWith(QLatin1String("0X"), Qt::CaseInsensitive) ? listed.mid(2)
                                                                                      : QStringLiteral("0X") + listed;
  return gTrsInfos().Item(other) ? other : listed;
}
