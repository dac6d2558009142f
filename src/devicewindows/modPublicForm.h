#pragma once
// The actions every window that shows device parameters shares: the check that a
// device still exists, the caption naming a parameter with its index or physical
// position, and the double click on a parameter, which opens its alarm thresholds
// or the value-setting dialog once the operator's rights (and, for a debug-level
// object, the head-end-controller password) allow it.
#include <QString>

class cTrsInfo;
class cMIBInfo;

// True, after a message, when no device has the key.
bool TrsMissing(const QString& TrsIndex);

// The parameter's display name with its first two index parts (or, for a physical
// entity object, the entity's position) between the caption texts.
QString GetPhyPosText(const QString& TrsIndex, const QString& MibOid, const QString& MibIndex);

// The double click on a value: OidAndIndex is the object OID, "." and the index.
void PropertyDoubleClick(const QString& TrsIndex, const QString& OidAndIndex, const QString& text);

// Right 18: the analog-alarm page, or for a two-state object the discrete-alarm
// dialog. Right 17: the value-setting dialog.
void OpenAlarmSettingWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index, const QString& text);
void OpenSnmpSetWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index, const QString& text);
