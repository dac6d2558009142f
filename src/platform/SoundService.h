#pragma once
// Alert tones and sound files. Tones are sine waves synthesised to PCM and played on
// the default audio output; where there is none (a server, CI) they are skipped
// silently. Tests install a ToneSink to record what would have sounded.
#include <QByteArray>
#include <QString>

class ToneSink {
 public:
  virtual ~ToneSink() = default;
  virtual void PlayTone(int frequency, int durationMs) = 0;
};

namespace SoundService {

// Sounds a tone and returns when it has ended (the caller's thread is held, as the
// speaker tone it replaces did). A frequency or duration below 1 sounds nothing.
void Beep(int frequency, int durationMs);

// Replaces the audio output by `sink` (nullptr restores it); returns the previous sink.
ToneSink* SetToneSink(ToneSink* sink);

// 16-bit signed little-endian mono PCM of a sine tone, faded in and out over a few
// samples so that short tones do not click.
QByteArray SynthesizeSine(int frequency, int durationMs, int sampleRate);

// Plays a WAV file asynchronously; false when it cannot be played (no device, no file).
bool PlayWave(const QString& filePath);

}  // namespace SoundService
