#pragma once
// Datagrams caught on loopback sockets, written as a capture file and read back by
// tshark: what a peer's own decoder makes of what we send.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace testsupport {

// The datagram as it arrived on a loopback socket, with its ports.
struct Capture {
  QByteArray bytes;
  quint16 sourcePort = 0, destPort = 0;
};

using SnmpFields = std::vector<std::pair<QString, QString>>;  // snmp.* field name, shown value

// A test peer on the system path ("" when not installed).
QString PeerTool(const char* name);
// Writes the datagrams as a pcap file of raw IPv4 packets between 127.0.0.1 ports.
bool WritePcap(const QString& path, const std::vector<Capture>& captures);
// Per packet, tshark's snmp.* fields in the order it dissected them; `port` is the
// UDP port tshark reads as SNMP.
std::vector<SnmpFields> TsharkDecode(const QString& pcap, quint16 port);
// The first shown value of a field, "<absent>" when the packet has none.
QString FieldOf(const SnmpFields& fields, const char* name);
// Each binding as tshark saw it: the name, then "kind=value" of the first value field
// after it ("int=-1", "octets=4e:6f", "null=").
std::vector<std::pair<QString, QString>> BindingsOf(const SnmpFields& fields);

}  // namespace testsupport
