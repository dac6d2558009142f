#pragma once
// The status bar's rules: the hidden maintenance mode that an engineer switches with
// Ctrl and a click at the bar's left end, and the device a status text is about,
// which a double click locates. Entering the mode asks for the station's unlock marker
// when it has one, and every switch is written to the system log.
#include <QString>
#include <Qt>
#include <functional>

class cIniFile;

namespace MaintenanceSwitch {

// The click at X twips from the bar's left edge switches the mode: Ctrl alone (with
// Shift or Alt it does not count) and X at most 225.
bool IsSwitchClick(Qt::KeyboardModifiers modifiers, int xTwips);

// The device a status text names: its first word when the text has at least 12
// characters and that word is a MAC ("0X" and 12 hex digits, or the 12 digits) or an
// address with or without a port; "" otherwise.
QString LocateToken(const QString& message);

// True when the mode may be entered: the station has no unlock marker, or the text
// askMarker returns is that marker.
bool MayEnter(cIniFile& ini, const std::function<QString()>& askMarker);

// A row in the system log (LogSystem) for the switch by the operator.
void Log(bool on, const QString& loginName);
constexpr qint16 kLogTypeMaintenance = 1;

}  // namespace MaintenanceSwitch
