#pragma once
// The small routines through which windows reach the shared elements of the user
// interface: the main window's status bar (through MainWindowHooks), the program's own
// message box, input box and pop-ups (through DialogHooks), and the texts of device
// states. The menus and colours are in ModFunctionUi.h.
#include <QString>
#include <QtGlobal>

// Shows the text in the status panel "Message" for about 3 s. Outside the maintenance
// mode (the panel drawn flat) only a forced message is shown.
void ShowStatusMessage(const QString& text, bool force);

// The key without its one-letter prefix ("D12" gives "12"); an empty key raises the
// invalid-argument error.
QString StripKeyPrefix(const QString& key);

// Bit n (0 the lowest) of the value the hex text writes. Any number of digits is read;
// a bit beyond them is 0. An empty or non-hex text raises the type-mismatch error.
qint16 GetHexBit(qint16 bit, const QString& hex);

// The summary state of a device's status octet: 2 major (bit 3), 4 minor (bit 4),
// 0 normal.
qint16 GetAlarmKind(const QString& status);

// Raises error 3000 unless the value is a whole number from minimum to maximum.
void CheckRange(const QString& value, qint32 minimum, qint32 maximum, const QString& caption);

QString InputBoxEx(const QString& prompt, const QString& title, const QString& dftValue);
int MsgBoxEx(const QString& prompt, int buttons, const QString& title);
// Queues heading, a carriage return and text as one pop-up; `ignored` is unused.
void PopupMessage(const QString& text, qint16 ignored, const QString& heading);

// A device's state text; "" for an online device of any other NeStatus.
QString GetTrsStateText(bool isOnline, qint32 neStatus);
template <class Trs>
QString GetTrsStateText(const Trs& device) {
  return GetTrsStateText(device.isOnline, device.NeStatus);
}

// The caption with its first "&" doubled, so that a label shows it.
QString EscapeAmpersand(const QString& caption);
