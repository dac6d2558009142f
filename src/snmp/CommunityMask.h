#pragma once
// Communities are the only secret SNMPv1 has, so whatever the program writes to a log
// or shows on a screen carries them masked: the length stays, and the first two
// characters (never more than a third of the community) stay readable, so "public"
// reads "pu****" and an operator can still tell one configured community from
// another. The protocol logs have no level that writes them raw.
#include <QByteArrayView>
#include <QString>

namespace CommunityMask {

// How many leading characters (or bytes) of a community of that length stay readable.
qsizetype Shown(qsizetype length);
// The community as text, masked: "public" gives "pu****".
QString Text(const QString& community);
// The community as the messages hold it (hex text, two digits per byte), masked per
// byte: "7075626C6963" gives "7075********".
QString Hex(const QString& hex);
// A datagram as upper-case hex, two digits per byte, with the bytes of its community
// masked as Hex() does. Bytes that do not begin like an SNMP message (a SEQUENCE, an
// INTEGER version, an OCTET STRING) have no community to find and are shown as they
// are; a community cut short by the end of the bytes is masked as far as it goes.
QString DatagramHex(QByteArrayView datagram);

}  // namespace CommunityMask
