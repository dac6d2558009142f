#include "SoundService.h"

#include <QtGlobal>
#include <QtMath>
#include <QMutex>
#include <cmath>

namespace SoundService {

QByteArray SynthesizeSine(int frequency, int durationMs, int sampleRate) {
  if (frequency < 1 || durationMs < 1 || sampleRate < 1) return QByteArray();
  const qint64 count = static_cast<qint64>(sampleRate) * durationMs / 1000;
  QByteArray out(count * 2, '\0');
  const qint64 ramp = qMin<qint64>(count / 4, sampleRate / 500);  // 2 ms at most
  for (qint64 i = 0; i < count; ++i) {
    double gain = 0.5;
    if (ramp > 0 && i < ramp) gain *= static_cast<double>(i) / ramp;
    if (ramp > 0 && count - 1 - i < ramp) gain *= static_cast<double>(count - 1 - i) / ramp;
    const double v = gain * std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / sampleRate);
    const qint16 s = static_cast<qint16>(std::lround(v * 32767.0));
    out[2 * i] = static_cast<char>(s & 0xFF);
    out[2 * i + 1] = static_cast<char>((s >> 8) & 0xFF);
  }
  return out;
}

void Beep(int frequency, int durationMs) {
  if (frequency < 1 || durationMs < 1) return;
  if (ToneSink* sink = StationContext::Current().Get<ToneSink>()) sink->PlayTone(frequency, durationMs);
}

void BeepAsync(int frequency, int durationMs) {
  if (frequency < 1 || durationMs < 1) return;
  if (ToneSink* sink = StationContext::Current().Get<ToneSink>()) sink->StartTone(frequency, durationMs);
}

bool PlayWave(const QString& filePath) {
  ToneSink* sink = StationContext::Current().Get<ToneSink>();
  return sink && sink->PlayWave(filePath);
}

}  // namespace SoundService
