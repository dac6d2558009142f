#pragma once
// The colours of the two-state lamp (&H00BBGGRR): lamp 1 lights for state 1, lamp 2
// for any other state in the colour of the level configured for it, the button shows
// the discrete alarm state. And how a written value becomes the 16-bit state. Pure
// functions, so the control only paints what these return.
#include <QtGlobal>
#include <optional>

namespace BlnPanelColours {

// The colours before anything is written.
constexpr quint32 kLamp1Start = 0x008000;
constexpr quint32 kLamp2Start = 0x00FFFF;
constexpr quint32 kButtonStart = 0x00FFFF;

// Bright green for state 1, dark green otherwise.
quint32 Lamp1(qint16 value);
// By the level (1 no alarm, 2 major, 3 minor), lit unless the state is 1; none for
// any other level (the lamp keeps its colour).
std::optional<quint32> Lamp2(qint16 alarmEnable, qint16 value);
// Green nominal (1), red major (6), yellow minor (7); none for any other state.
std::optional<quint32> Button(qint16 alarmState);

// The nearest whole number, halves to the even neighbour; none for a value that is
// no number or lies outside the 16-bit range.
std::optional<qint16> ToInt16(double value);

}  // namespace BlnPanelColours
