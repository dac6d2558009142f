#include "QVCommonInfo.h"

#include "DbText.h"
#include "QVADO2.h"

QVCommonInfo::QVCommonInfo() : conn_(&gADO().Connection()) {}

QString QVCommonInfo::CommInfo(const QString& commName) const {
  // A result of its own: a reader walking gRecordSet may read settings meanwhile.
  const DbRows r = conn_->Select(
      QStringLiteral("SELECT CommValue FROM CommInfo WHERE CommName = ?"), {DbText(commName)});
  if (r.Rows.isEmpty()) return QString();
  return r.Rows.first().at(0).toString();
}

void QVCommonInfo::SetCommInfo(const QString& commName, const QString& vData) {
  conn_->Execute(QStringLiteral("INSERT INTO CommInfo (CommName, CommValue) VALUES (?, ?) "
                                "ON CONFLICT (CommName) DO UPDATE SET CommValue = excluded.CommValue"),
                 {DbText(commName), DbText(vData)});
}

QVCommonInfo& gCommonInfo() {
  static QVCommonInfo info;
  return info;
}
