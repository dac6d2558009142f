#pragma once
// The static neighbour entry ("ip neigh replace ... nud permanent") that the property
// window writes for a device, so that requests reach it at the MAC it reported even
// before its address is reachable. The address and MAC come from a report trap, which
// anyone on the segment can forge, so an entry that would redirect traffic the host
// already sends elsewhere is refused: the host's own address, a gateway of its routing
// table, an address that already has a neighbour entry with another MAC, an address
// not on a directly attached link, and a MAC that is no single device's. The operator
// is shown the MAC and asked before anything is written, and the entry written here is
// removed again when its window closes.
//
// The commands get argument lists, never a shell line (CommandRunner). They need
// CAP_NET_ADMIN, so every outcome is a line for the window to show.
#include <QString>
#include <QStringList>

namespace sondrel {

// "0211223344AB" as "02:11:22:33:44:AB".
QString FormatMacForArp(const QString& mac);

class ArpEntry {
 public:
  // What a look at the host says about an entry for the address and MAC.
  struct Check {
    bool Writable = false;  // the operator may be asked; false: Text says why not
    QString Address, LlAddr, Dev;
    QString Text;           // the line for the window when not writable
  };

  explicit ArpEntry(QString routeTable = QStringLiteral("/proc/net/route"));
  ~ArpEntry();  // removes what it wrote
  ArpEntry(const ArpEntry&) = delete;
  ArpEntry& operator=(const ArpEntry&) = delete;

  // The routing table the gateways are read from (the kernel's, unless a test says).
  void SetRouteTable(const QString& path) { routeTable_ = path; }

  // Runs only look-ups ("ip route get", "ip neigh show"); writes nothing.
  Check Examine(const QString& IpAddress, const QString& MacAddress) const;
  // The question put to the operator before the entry is written.
  static QString Question(const Check& check);
  // Writes the entry that Examine found writable; gives the line to show.
  QString Write(const Check& check);
  // Removes the entry this object wrote, when it wrote one; gives the line to show
  // ("" when there was nothing to remove).
  QString Remove();
  // The entry this object wrote and has not removed yet.
  bool Written() const { return !written_.Address.isEmpty(); }

 private:
  QString routeTable_;
  Check written_;
};

// The gateways of a routing table in the kernel's text form (/proc/net/route), dotted.
QStringList RouteGateways(const QString& routeTableText);

}  // namespace sondrel
