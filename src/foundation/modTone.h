#pragma once
// Alert tunes in numbered musical notation, played through the sound service.
#include <QString>

// The frequency in whole hertz of a note ("5", "+1", "#4", "--3"); 0 when the text
// holds no note (empty, or not ending in a digit).
int NoteFrequency(const QString& note);

// Sounds one note for the duration and returns when it has ended; a text without a
// note sounds nothing.
void PlayNote(const QString& note, qint16 duration);

// The tune of "LinkDown", "LinkUp", "Set" or "SetOK", 50 ms a note; any other name
// plays nothing.
void PlayEventTone(const QString& eventName);
