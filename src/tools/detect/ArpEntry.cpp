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
  // A local, broadcast or multicast destination has no neighbour to resolve; a static
  // entry there (on lo above all) only breaks the host's own traffic.
  const QString kind = route.Output.section(QLatin1Char(' '), 0, 0);
  if (kind == QLatin1String("local") || kind == QLatin1String("broadcast") || kind == QLatin1String("multicast"))
    return QStringLiteral("ARP entry not needed: ") + IpAddress + QStringLiteral(" is not on a link");
  const QString dev = route.Started && route.ExitCode == 0 ? routeInterface(route.Output) : QString();
  if (dev == QLatin1String("lo"))
    return QStringLiteral("ARP entry not needed: ") + IpAddress + QStringLiteral(" is not on a link");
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
