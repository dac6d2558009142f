#pragma once
// The tone output on the default audio device through Qt Multimedia; silent where the
// build or the machine has no audio output.
#include "SoundService.h"

class AudioOutput : public ToneSink {
 public:
  // Returns when the tone has ended (the caller's thread is held, as the speaker tone
  // it replaces did).
  void PlayTone(int frequency, int durationMs) override;
  void StartTone(int frequency, int durationMs) override;
  bool PlayWave(const QString& filePath) override;
};
