#include "HeTrsList.h"

#include "cTrsInfos.h"

HeTrsRow& HeTrsList::Row(qint32 number) {
  for (HeTrsRow& r : rows_)
    if (r.Number == number) return r;
  rows_.push_back(HeTrsRow{});
  rows_.back().Number = number;
  return rows_.back();
}

const HeTrsRow* HeTrsList::Find(qint32 number) const {
  for (const HeTrsRow& r : rows_)
    if (r.Number == number) return &r;
  return nullptr;
}

void HeTrsList::SetCell(qint32 column, qint32 row, const QString& text, qint32 heType) {
  const bool last = column == LastColumn(heType);
  if (column < 2 || (column > 4 && !last)) return;
  HeTrsRow& r = Row(row);
  switch (column) {
    case 2:
      r.C2 = text;
      break;
    case 3:
      r.C3 = text;
      break;
    case 4:
      r.C4 = text;
      r.OnlineMark = text;
      break;
    default:
      break;
  }
  if (last) r.Tag = text;
}

HeTransponderList HeTrsList::ToTransponderList(bool complete) const {
  HeTransponderList list;
  list.Complete = complete;
  list.Rows.reserve(rows_.size());
  for (const HeTrsRow& r : rows_)
    list.Rows.push_back({QString::number(r.Number), r.C2, KnownKey(r.C3), r.OnlineMark, r.Tag});
  return list;
}

QString HeTrsList::KnownKey(const QString& listed) {
  if (listed.isEmpty() || gTrsInfos().Item(listed)) return listed;
  const QString other = listed.startsWith(QLatin1String("0X"), Qt::CaseInsensitive) ? listed.mid(2)
                                                                                      : QStringLiteral("0X") + listed;
  return gTrsInfos().Item(other) ? other : listed;
}
