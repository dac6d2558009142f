#include "ArpEntry.h"

#include "CommandRunner.h"
#include "modSondrel.h"

#include <QRegularExpression>
#include <QStringList>

namespace sondrel {

namespace {

// The interface "ip route get" names, without an "@peer" suffix; "" when none or when
// the name is not a plain interface name.
QString routeInterface(const QString& output) {
  static const QRegularExpression dev(QStringLiteral("\\bdev\\s+([A-Za-z0-9_.:-]{1,15})(?:@\\S*)?(?:\\s|$)"));
  const QRegularExpressionMatch m = dev.match(output);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QString FormatMacForArp(const QString& mac) {
  QStringList pairs;
  for (int i = 0; i + 1 < mac.size(); i += 2) pairs << mac.mid(i, 2);
  return pairs.join(QLatin1Char(':'));
}

QString RebuildArp(const QString& IpAddress, const QString& MacAddress) {
  if (!IsValidIp(IpAddress) || !IsValidMac(MacAddress))
    return QStringLiteral("ARP entry not set: no valid address and MAC");
  CommandRunner& runner = CommandRunner::Current();
  const QString ip = QStringLiteral("ip");
  const CommandResult route = runner.Run(ip, {QStringLiteral("route"), QStringLiteral("get"), IpAddress});
  const QString dev = route.Started && route.ExitCode == 0 ? routeInterface(route.Output) : QString();
  if (dev.isEmpty())
    return QStringLiteral("ARP entry not set: no route to ") + IpAddress +
           (route.Output.isEmpty() ? QString() : QStringLiteral(" (") + route.Output + QLatin1Char(')'));
  const QString lladdr = FormatMacForArp(MacAddress);
  const CommandResult set = runner.Run(
      ip, {QStringLiteral("neigh"), QStringLiteral("replace"), IpAddress, QStringLiteral("lladdr"), lladdr,
           QStringLiteral("nud"), QStringLiteral("permanent"), QStringLiteral("dev"), dev});
  if (set.Started && set.ExitCode == 0)
    return QStringLiteral("ARP entry set: ") + IpAddress + QLatin1Char(' ') + lladdr + QStringLiteral(" dev ") + dev;
  return QStringLiteral("ARP entry not set: ") + (set.Output.isEmpty() ? QStringLiteral("ip neigh failed") : set.Output);
}

}  // namespace sondrel
