#pragma once
// The static address-resolution entry of a device: "ip neigh replace" with the device's
// address and MAC on the interface the route to it leaves by. Both are checked before
// anything runs, and the commands get argument lists, never a shell line. It needs
// CAP_NET_ADMIN, so the result is handed back for the window to show.
#include <QString>

namespace sondrel {

// "0211223344AB" as "02:11:22:33:44:AB".
QString FormatMacForArp(const QString& mac);
// Replaces the entry; gives what happened, in a line the window shows. An address or
// MAC that fails its check runs nothing.
QString RebuildArp(const QString& IpAddress, const QString& MacAddress);

}  // namespace sondrel
