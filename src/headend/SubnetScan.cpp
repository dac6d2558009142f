#include "SubnetScan.h"

#include "modPublicFunction.h"

namespace SubnetScan {

namespace {
QString prefixOf(const QString& segment) {
  const IpPort at = ParseIpPort(segment);
  if (at.Ip.isEmpty()) return QString();
  const QStringList parts = at.Ip.split(QLatin1Char('.'));
  return parts.mid(0, 3).join(QLatin1Char('.')) + QLatin1Char('.');
}
}  // namespace

QString Target(const QString& segment, int host) {
  const QString prefix = prefixOf(segment);
  return prefix.isEmpty() ? QString() : prefix + QString::number(host);
}

QStringList Targets(const QString& segment) {
  const QString prefix = prefixOf(segment);
  QStringList out;
  if (prefix.isEmpty()) return out;
  for (int host = 1; host <= kHosts; ++host) out << prefix + QString::number(host);
  return out;
}

}  // namespace SubnetScan
