#pragma once
// Alert tones and sound files, played by the installed ToneSink: the widget library's
// AudioOutput synthesises tones to PCM on the default audio output (skipped silently
// where there is none: a server, CI); tests install one that records what would have
// sounded. With none installed nothing sounds.
#include "StationContext.h"

#include <QByteArray>
#include <QString>

class ToneSink : public StationService {
 public:
  virtual void PlayTone(int frequency, int durationMs) = 0;
  // Starts a tone and returns at once; a sink that cannot do that plays it whole.
  virtual void StartTone(int frequency, int durationMs) { PlayTone(frequency, durationMs); }
  // Plays a WAV file asynchronously; false when it cannot be played.
  virtual bool PlayWave(const QString& filePath) {
    Q_UNUSED(filePath);
    return false;
  }
};

namespace SoundService {

// Sounds a tone and returns when it has ended (the caller's thread is held, as the
// speaker tone it replaces did). A frequency or duration below 1 sounds nothing.
void Beep(int frequency, int durationMs);
// The same tone started without waiting for its end: the caller's thread goes on.
void BeepAsync(int frequency, int durationMs);

// 16-bit signed little-endian mono PCM of a sine tone, faded in and out over a few
// samples so that short tones do not click.
QByteArray SynthesizeSine(int frequency, int durationMs, int sampleRate);

// Plays a WAV file asynchronously; false when it cannot be played (no device, no file).
bool PlayWave(const QString& filePath);

}  // namespace SoundService
