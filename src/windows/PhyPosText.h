#pragma once
// What the windows that show one parameter of a device share: the check that the device
// still exists, and the caption naming the parameter with its index or, for a physical
// entity object, the entity's position.
#include <QString>

// True, after a message, when no device has the key.
bool TrsMissing(const QString& TrsIndex);

// The parameter's display name with its first two index parts (or the entity's
// position) between the caption texts.
QString GetPhyPosText(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex);
