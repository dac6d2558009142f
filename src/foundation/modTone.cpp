#include "modTone.h"

#include "SoundService.h"

#include <QStringList>
#include <cmath>

namespace {

constexpr float kDo = 261.7f;
constexpr float kDoSharp = 277.26147f;
// The twelfth root of 2 as the single-precision number the tunes were tuned with.
constexpr float kSemitone = 1.059463f;
constexpr qint16 kEventNoteMs = 50;

}  // namespace

int NoteFrequency(const QString& note) {
  if (note.isEmpty() || !note.back().isDigit() || note.back().unicode() > '9') return 0;
  const int degree = note.back().unicode() - '0';
  QString prefix = note.left(note.size() - 1);
  const bool sharp = prefix.contains(QLatin1Char('#'));
  prefix.remove(QLatin1Char('#'));
  const int semitones = 2 * degree < 7 ? 2 * degree - 2 : 2 * degree - 3;
  float frequency = (sharp ? kDoSharp : kDo) * std::pow(kSemitone, static_cast<float>(semitones));
  // Every character of the rest counts as an octave once it starts with a sign.
  if (prefix.startsWith(QLatin1Char('+')))
    frequency *= std::ldexp(1.0f, static_cast<int>(prefix.size()));
  else if (prefix.startsWith(QLatin1Char('-')))
    frequency /= std::ldexp(1.0f, static_cast<int>(prefix.size()));
  // Enough "+" signs overflow the single-precision value: no note to sound.
  const float rounded = std::nearbyint(frequency);  // halves to the even one
  if (!std::isfinite(rounded) || rounded >= 2147483648.0f) return 0;
  return static_cast<int>(rounded);
}

void PlayNote(const QString& note, qint16 duration) {
  const int frequency = NoteFrequency(note);
  if (frequency > 0) SoundService::Beep(frequency, duration);
}

void PlayEventTone(const QString& eventName) {
  QStringList notes;
  if (eventName == QLatin1String("LinkDown"))
    notes = {"++1", "+5", "+3", "+1"};
  else if (eventName == QLatin1String("LinkUp"))
    notes = {"1", "3", "5", "+1", "+3", "+5", "++1"};
  else if (eventName == QLatin1String("Set"))
    notes = {"+++1"};
  else if (eventName == QLatin1String("SetOK"))
    notes = {"++1", "++3", "++5", "+++1"};
  for (const QString& n : notes) PlayNote(n, kEventNoteMs);
}
