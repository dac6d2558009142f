#pragma once
// The double click on a parameter, shared by every window that shows device
// parameters: it opens the parameter's alarm thresholds or the value-setting dialog
// once the operator's rights (and, for a debug-level object, the head-end-controller
// password) allow it. The missing-device check and the parameter caption are in
// PhyPosText.h.
#include "PhyPosText.h"

#include <QString>

class cTrsInfo;
class cMIBInfo;

// The double click on a value: OidAndIndex is the object OID, "." and the index.
void PropertyDoubleClick(const QString& TrsIndex, const QString& OidAndIndex, const QString& text);

// Right 18: the analog-alarm page, or for a two-state object the discrete-alarm
// dialog. Right 17: the value-setting dialog. Without the right the status bar says
// what the action needs.
void OpenAlarmSettingWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index, const QString& text);
void OpenSnmpSetWindow(cTrsInfo& device, const cMIBInfo& entry, const QString& index, const QString& text);
