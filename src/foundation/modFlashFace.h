#pragma once
// The engine's alert tones and the icon keys of alarm rows.
#include <QString>
#include <QtGlobal>

// Plays the pattern of "LinkDown", "LinkUp", "OIDAlarm" or "NewTrs" (exact letter
// case; any other text plays nothing) when the shared setting chkBeep is a number other
// than 0; a missing or non-numeric chkBeep is silent, as the settings dialog shows it
// unticked. The tones are queued on the sound service and the call returns at once; a
// pattern asked for again while the same one still sounds is not queued a second time,
// so a burst of traps gives one pattern, not a minute of beeping. After the first three
// the main window's alarm sound is started (MainWindowHooks::WavOut).
void AlertBeep(const QString& kind);

// The icon key of an alarm row: "TrapOID3" for state 1, "TrapOID2" for 3, 4 and 7,
// "TrapOID1" for any other.
QString TrapOidKey(qint16 state);

// One tone of a pattern: frequency in Hz, duration in ms.
struct AlertTone {
  int Frequency = 0;
  int DurationMs = 0;
};
// The tones of a kind, in order; empty for an unknown kind.
QList<AlertTone> AlertPattern(const QString& kind);
