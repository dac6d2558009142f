#pragma once
// OID text helpers of the engine: parent, last sub-identifier, the split of a
// variable's OID into the dictionary object and its instance, and the order of a
// GetNext walk.
#include <QString>
#include <QtGlobal>

struct OidParts {
  QString ObjectOid;  // the dictionary object
  QString Instance;   // the instance sub-identifiers ("0" for a scalar)
  bool IsTable = false;
};

// The text before the last "."; "" for an empty text. A text without "." raises
// the invalid-argument error (5).
QString GetOidParent(const QString& oid);
// The number after the last "." (its leading digits, 0 when none); the whole text
// as a number when it holds no "."; 0 on any failure.
qint32 GetOidLastIndex(const QString& oid);
// Tries the table entries of gMibTables in their order: an OID under an entry (at a
// dot boundary) splits after the column number. Otherwise a known scalar gives
// instance "0", and any other OID its parent and last sub-identifier. Never raises.
OidParts SplitOid(const QString& oid);
// True when `Oid` comes after `Asked` in the order of a GetNext walk: sub-identifier
// by sub-identifier as numbers, a longer OID after its own prefix. Every walk ends
// where an answer does not: an agent that echoes the OID asked for, or goes back,
// would otherwise keep it going round. A text that is not dotted decimal (an empty
// sub-identifier included) comes after nothing and nothing comes after it.
bool OidComesAfter(const QString& Oid, const QString& Asked);
