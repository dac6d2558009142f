#pragma once
// Conversions between subnet-mask prefix lengths and dotted masks, for the value
// formatting of mask objects.
#include <QString>
#include <QtGlobal>

// The dotted mask of the first `prefix` one bits, for 0 to 32; "0.0.0.0" for any
// other number.
QString PrefixToMask(qint16 prefix);
// The number of leading one bits of a dotted mask of four octets; raises the user
// error 3000 (modIPTable text 2) for a one bit after a zero bit or a malformed mask.
qint16 MaskToPrefix(const QString& mask);
