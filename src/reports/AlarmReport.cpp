#include "AlarmReport.h"

#include "AlarmStore.h"
#include "cDirInfo.h"
#include "cTrsInfo.h"
#include "cTrsInfos.h"
#include "cTrsType.h"
#include "modFlashFace.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

namespace AlarmReport {

namespace {
constexpr int kHeadEndLevel = 2;

QString text(const DbRows& rows, const QVector<QVariant>& row, const char* column) {
  const int i = rows.ColumnIndex(QLatin1String(column));
  return i < 0 || row[i].isNull() ? QString() : row[i].toString();
}
}  // namespace

QString TimeText(const QVariant& stored) {
  if (stored.isNull()) return QString();
  const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  if (stored.metaType().id() == QMetaType::QDateTime) return stored.toDateTime().toString(format);
  const QString t = stored.toString().trimmed();
  QDateTime d = QDateTime::fromString(t, format);
  if (!d.isValid()) d = QDateTime::fromString(t, Qt::ISODate);
  return d.isValid() ? d.toString(format) : t;
}

QVector<AlarmRow> AlarmRows(Kind kind, const QString& TrsIndex, const QString& OID, const QString& Index) {
  DbRows rows;
  switch (kind) {
    case Kind::CurrentAlarms: rows = AlarmStore::CurrentAlarmsOf(TrsIndex); break;
    case Kind::ParameterHistory:
      rows = AlarmStore::NewestAlarmsOf(TrsIndex, OID, Index, kParameterLimit);
      // The newest of them last, so that it ends on top.
      std::reverse(rows.Rows.begin(), rows.Rows.end());
      break;
    case Kind::DeviceHistory: rows = AlarmStore::NewestAlarmsOf(TrsIndex, kDeviceLimit); break;
  }
  QVector<AlarmRow> shown;
  shown.reserve(rows.Rows.size());
  const int state = rows.ColumnIndex(QStringLiteral("AlarmState"));
  for (const auto& r : rows.Rows) {
    const auto trs = gTrsInfos().Item(text(rows, r, "TrsIndex"));
    if (!trs) continue;
    AlarmRow a;
    a.TrsIndex = trs->TrsIndex;
    a.Icon = TrapOidKey(static_cast<qint16>(r[state].toInt()));
    a.Ip = trs->IpAddress();
    a.Mac = trs->MacAddress;
    a.OccTime = TimeText(r[rows.ColumnIndex(QStringLiteral("OccTime"))]);
    if (kind == Kind::DeviceHistory) a.RcvTime = TimeText(r[rows.ColumnIndex(QStringLiteral("RcvTime"))]);
    a.Message = text(rows, r, "Message");
    a.LoginName = text(rows, r, "LoginName");
    a.HndMessage = text(rows, r, "HndMessage");
    a.TimeHandel = TimeText(r[rows.ColumnIndex(QStringLiteral("TimeHandel"))]);
    shown.push_back(a);
  }
  // Each record goes on top of those before it.
  std::reverse(shown.begin(), shown.end());
  return shown;
}

QVector<HeadEndCount> CountDevicesPerHeadEnd() {
  QVector<HeadEndCount> heads;
  QHash<QString, int> rowOf;
  for (const auto& trs : gTrsInfos()) {
    const auto type = trs->TypeInfo();
    if (!type || type->Level != kHeadEndLevel) continue;
    HeadEndCount h;
    h.TrsIndex = trs->TrsIndex;
    h.Ip = trs->IpAddress();
    if (const auto dir = trs->DirInfo()) h.Icon = dir->GetDirIconName();
    h.Type = type->TypeName();
    h.LogicID = trs->LogicID;
    rowOf.insert(trs->TrsIndex, static_cast<int>(heads.size()));
    heads.push_back(h);
  }
  for (const auto& trs : gTrsInfos()) {
    if (trs->HEIP.isEmpty()) continue;
    const auto at = rowOf.constFind(trs->HEIP);
    if (at == rowOf.cend()) continue;
    HeadEndCount& h = heads[*at];
    ++h.Count;
    if (trs->isOnline) {
      ++h.Online;
      if (trs->NeStatus == 0) ++h.Normal;
      else if (trs->NeStatus == 2 || trs->NeStatus == 4) ++h.Alarm;
    } else {
      ++h.Offline;
    }
    if (trs->DownFlag != 0) ++h.RegFail;
  }
  return heads;
}

}  // namespace AlarmReport
