#include "ArpEntry.h"

#include "CommandRunner.h"
#include "modSondrel.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cstring>

namespace sondrel {

namespace {

const QString kIp = QStringLiteral("ip");

// The interface "ip route get" names, without an "@peer" suffix; "" when none or when
// the name is not a plain interface name.
QString routeInterface(const QString& output) {
  static const QRegularExpression dev(QStringLiteral("\\bdev\\s+([A-Za-z0-9_.:-]{1,15})(?:@\\S*)?(?:\\s|$)"));
  const QRegularExpressionMatch m = dev.match(output);
  return m.hasMatch() ? m.captured(1) : QString();
}

// A MAC that one device can have: neither a group address (broadcast, multicast)
// nor all zeros.
bool isUnicastMac(const QString& mac) {
  const int first = mac.left(2).toInt(nullptr, 16);
  return (first & 1) == 0 && mac.count(QLatin1Char('0')) != mac.size();
}

QString notSet(const QString& why) { return QStringLiteral("ARP entry not set: ") + why; }
QString refused(const QString& why) { return QStringLiteral("ARP entry refused: ") + why; }

QString outputOf(const CommandResult& r) {
  return r.Output.isEmpty() ? QString() : QStringLiteral(" (") + r.Output + QLatin1Char(')');
}

// One line of "ip neigh show": its MAC ("" for an entry still resolving or failed)
// and its state word.
struct Neighbour {
  QString LlAddr, Dev, State;
};

QList<Neighbour> neighbours(const QString& output) {
  QList<Neighbour> out;
  for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList t = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (t.isEmpty()) continue;
    Neighbour n;
    const qsizetype ll = t.indexOf(QStringLiteral("lladdr"));
    if (ll >= 0 && ll + 1 < t.size()) n.LlAddr = t[ll + 1];
    const qsizetype dev = t.indexOf(QStringLiteral("dev"));
    if (dev >= 0 && dev + 1 < t.size()) n.Dev = t[dev + 1];
    n.State = t.last();
    out << n;
  }
  return out;
}

}  // namespace

QString FormatMacForArp(const QString& mac) {
  QStringList pairs;
  for (int i = 0; i + 1 < mac.size(); i += 2) pairs << mac.mid(i, 2);
  return pairs.join(QLatin1Char(':'));
}

QStringList RouteGateways(const QString& routeTableText) {
  // Columns: Iface Destination Gateway Flags ...; the addresses are the kernel's 32-bit
  // values in hex, in the host's byte order, so their bytes in memory are the address.
  constexpr quint32 kRtfGateway = 0x0002;
  QStringList out;
  const QStringList lines = routeTableText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QStringList f = lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (f.size() < 4) continue;
    bool okGateway = false, okFlags = false;
    const quint32 gateway = f[2].toUInt(&okGateway, 16);
    const quint32 flags = f[3].toUInt(&okFlags, 16);
    if (!okGateway || !okFlags || !(flags & kRtfGateway) || gateway == 0) continue;
    unsigned char b[4];
    std::memcpy(b, &gateway, 4);
    const QString dotted = QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
    if (!out.contains(dotted)) out << dotted;
  }
  return out;
}

ArpEntry::ArpEntry(QString routeTable) : routeTable_(std::move(routeTable)) {}

ArpEntry::~ArpEntry() { Remove(); }

ArpEntry::Check ArpEntry::Examine(const QString& IpAddress, const QString& MacAddress) const {
  Check c;
  if (!IsValidIp(IpAddress) || !IsValidMac(MacAddress)) {
    c.Text = notSet(QStringLiteral("no valid address and MAC"));
    return c;
  }
  c.Address = IpAddress;
  c.LlAddr = FormatMacForArp(MacAddress).toUpper();
  if (!isUnicastMac(MacAddress)) {
    c.Text = notSet(c.LlAddr + QStringLiteral(" is not the MAC of a single device"));
    return c;
  }

  // A gateway pointed at the sender would send the whole host's traffic there.
  QFile table(routeTable_);
  if (!table.open(QIODevice::ReadOnly)) {
    c.Text = notSet(QStringLiteral("the routing table cannot be read (") + routeTable_ + QLatin1Char(')'));
    return c;
  }
  if (RouteGateways(QString::fromLatin1(table.readAll())).contains(IpAddress)) {
    c.Text = refused(IpAddress + QStringLiteral(" is a gateway of this host"));
    return c;
  }

  CommandRunner& runner = CommandRunner::Current();
  const CommandResult route = runner.Run(kIp, {QStringLiteral("route"), QStringLiteral("get"), IpAddress});
  const QString kind = route.Output.section(QLatin1Char(' '), 0, 0);
  if (kind == QLatin1String("local")) {
    c.Text = refused(IpAddress + QStringLiteral(" is this host's own address"));
    return c;
  }
  // A broadcast or multicast destination has no neighbour to resolve.
  if (kind == QLatin1String("broadcast") || kind == QLatin1String("multicast")) {
    c.Text = QStringLiteral("ARP entry not needed: ") + IpAddress + QStringLiteral(" is not on a link");
    return c;
  }
  const QString dev = route.Started && route.ExitCode == 0 ? routeInterface(route.Output) : QString();
  if (dev.isEmpty()) {
    c.Text = notSet(QStringLiteral("no route to ") + IpAddress + outputOf(route));
    return c;
  }
  if (dev == QLatin1String("lo")) {
    c.Text = QStringLiteral("ARP entry not needed: ") + IpAddress + QStringLiteral(" is not on a link");
    return c;
  }
  // The detection broadcast reaches only the attached segments: a device reached through
  // a router is not one that answered it.
  if (route.Output.contains(QRegularExpression(QStringLiteral("\\bvia\\s")))) {
    c.Text = notSet(IpAddress + QStringLiteral(" is not on an attached network (") + route.Output + QLatin1Char(')'));
    return c;
  }

  const CommandResult shown = runner.Run(kIp, {QStringLiteral("neigh"), QStringLiteral("show"), QStringLiteral("to"), IpAddress});
  if (!shown.Started || shown.ExitCode != 0) {
    c.Text = notSet(QStringLiteral("the neighbour table cannot be read") + outputOf(shown));
    return c;
  }
  for (const Neighbour& n : neighbours(shown.Output)) {
    if (n.LlAddr.isEmpty()) continue;  // still resolving, or failed: nobody answers there yet
    if (n.LlAddr.compare(c.LlAddr, Qt::CaseInsensitive) != 0) {
      c.Text = refused(IpAddress + QStringLiteral(" already has a neighbour entry with MAC ") + n.LlAddr.toUpper() +
                       (n.Dev.isEmpty() ? QString() : QStringLiteral(" on ") + n.Dev) +
                       QStringLiteral("; a report naming another MAC may be forged"));
      return c;
    }
    // Someone else's permanent entry says the same: nothing to write, and nothing of
    // ours to remove later.
    if (n.State == QLatin1String("PERMANENT")) {
      c.Text = QStringLiteral("ARP entry already set: ") + IpAddress + QLatin1Char(' ') + c.LlAddr;
      return c;
    }
  }
  c.Dev = dev;
  c.Writable = true;
  return c;
}

QString ArpEntry::Question(const Check& check) {
  return QStringLiteral("Write a permanent neighbour entry for this device?\n\n") + QStringLiteral("IP address: ") +
         check.Address + QStringLiteral("\nMAC: ") + check.LlAddr + QStringLiteral("\nInterface: ") + check.Dev +
         QStringLiteral("\n\nThe host then sends everything for that address to that MAC, until this window "
                        "closes. Write it only if the MAC is the device's own.");
}

QString ArpEntry::Write(const Check& check) {
  if (!check.Writable) return check.Text;
  const CommandResult set = CommandRunner::Current().Run(
      kIp, {QStringLiteral("neigh"), QStringLiteral("replace"), check.Address, QStringLiteral("lladdr"), check.LlAddr,
            QStringLiteral("nud"), QStringLiteral("permanent"), QStringLiteral("dev"), check.Dev});
  if (!set.Started || set.ExitCode != 0)
    return notSet(set.Output.isEmpty() ? QStringLiteral("ip neigh failed") : set.Output);
  written_ = check;
  return QStringLiteral("ARP entry set: ") + check.Address + QLatin1Char(' ') + check.LlAddr + QStringLiteral(" dev ") +
         check.Dev;
}

QString ArpEntry::Remove() {
  if (!Written()) return QString();
  const Check entry = std::exchange(written_, Check());
  const CommandResult del = CommandRunner::Current().Run(
      kIp, {QStringLiteral("neigh"), QStringLiteral("del"), entry.Address, QStringLiteral("dev"), entry.Dev});
  if (!del.Started || del.ExitCode != 0)
    return QStringLiteral("ARP entry not removed: ") + entry.Address + outputOf(del);
  return QStringLiteral("ARP entry removed: ") + entry.Address + QStringLiteral(" dev ") + entry.Dev;
}

}  // namespace sondrel
