#include "AlarmTag.h"

#include "RaisedError.h"

#include <QStringList>

QString AlarmTag::Key() const {
  return QString::number(LogID) + QLatin1Char(',') + TrsIndex + QLatin1Char(',') + OID + QLatin1Char(',') + Index;
}

AlarmTag SplitAlarmTag(const QString& key) {
  const QStringList parts = key.split(QLatin1Char(','));
  bool ok = false;
  const qint32 id = parts.isEmpty() ? 0 : parts[0].trimmed().toInt(&ok);
  if (parts.size() < 4 || !ok)
    throw RaisedError(kErrInvalidArgument, QStringLiteral("SplitAlarmTag"), QStringLiteral("Bad alarm key: ") + key);
  return AlarmTag{id, parts[1], parts[2], parts[3]};
}
