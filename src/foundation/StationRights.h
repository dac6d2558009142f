#pragma once
// The rights the station declares to the operator control, the ones the system-unlock
// switch withholds, and how a refused action tells the operator what it needs: in the
// status bar, naming the switch or the right, never by silence.
#include <QString>

namespace StationRights {

constexpr int kOperators = 1;    // the operator administration (the control checks it itself)
constexpr int kSettings = 2;     // the settings dialog
constexpr int kProperties = 11;  // directory, head-end and device properties, meters
constexpr int kAdd = 12;         // adding directories and head-ends
constexpr int kDelete = 13;      // deleting directories, head-ends and devices
constexpr int kNames = 14;       // directory names and device pictures
constexpr int kSetValues = 17;   // writing values to devices
constexpr int kThresholds = 18;  // alarm thresholds
constexpr int kHeDebug = 19;     // head-end remote debugging

// Withheld from everybody, the administrator too, while the System UnLock switch is off.
bool NeedsSystemUnlock(int right);

// The logged-in operator may use the right now, as the main window's rights check
// answers (which withholds the switch's rights while it is off). False without one.
bool Holds(int right);

// What an action refused for the right needs: the System UnLock switch while it is
// off and the right needs it, otherwise the right by its name.
QString RefusalText(int right);

// Shows RefusalText in the status bar, also outside the maintenance mode.
void Refuse(int right);

// Holds(right); otherwise Refuse(right) and false.
bool HoldsOrSays(int right);

}  // namespace StationRights
