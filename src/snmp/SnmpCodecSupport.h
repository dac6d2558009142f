#pragma once
// Small pieces the SNMP encoder and decoder share: their raised errors and the reading
// of a number from the front of a text.
#include <QString>
#include <QStringView>

// Run-time failure numbers of the codec, as the transports report them.
constexpr int kErrSnmpOverflow = 6;        // a number outside the range its field allows
constexpr int kErrSnmpObjectNotSet = 91;   // a binding that holds no object
constexpr int kErrSnmpMalformed = 9;       // a length or field that runs past the data

[[noreturn]] void RaiseSnmpCodecError(int number, const char* source, const char* description);

// The number at the front of a text, read the way the station reads typed values: blanks
// are skipped, then an optional sign, digits with an optional decimal point and an
// optional exponent; the first other character ends it. A text without one reads as 0.
double LeadingNumber(QStringView text);
