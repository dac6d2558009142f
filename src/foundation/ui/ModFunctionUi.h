#pragma once
// The widget half of ModFunction: the main window's menus by the operator's rights,
// and the colours of device and parameter states.
#include <QColor>
#include <QtGlobal>

// The device-icon colour of a state (0 green ... 5 light blue-violet, else black).
QColor StateColor(qint16 state);

// The background of a parameter cell by its dictionary access code and alarm state.
QColor ValueBackColor(qint16 access, qint16 alarm);

// Sets the run's system-unlock switch from the station marker, then applies the
// SysOption switches to the main window's menus (the calibration item also needs
// right 18) and names the operator in the status bar. Items guarded by a right stay
// offered: their commands refuse with a status text naming what they need.
void ApplyWorkerRights();
