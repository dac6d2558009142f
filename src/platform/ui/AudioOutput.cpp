#include "AudioOutput.h"

#if VELTRIM_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <future>
#include <memory>

namespace {

constexpr int kSampleRate = 44100;

// Audio runs in a thread of its own so that a tone can hold the caller's thread for
// its whole length while the audio back end keeps its own event loop going.
class AudioThread {
 public:
  AudioThread() {
    thread_.setObjectName(QStringLiteral("VeltrimAudio"));
    worker_->moveToThread(&thread_);
    thread_.start();
  }

  void Start(int frequency, int durationMs) {
    QMetaObject::invokeMethod(worker_, [=] { playHere(frequency, durationMs); }, Qt::QueuedConnection);
  }

  void Play(int frequency, int durationMs) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    QMetaObject::invokeMethod(worker_, [=] {
      playHere(frequency, durationMs);
      done->set_value();
    }, Qt::QueuedConnection);
    // A back end that never reports the end must not hold the station for ever.
    finished.wait_for(std::chrono::milliseconds(durationMs + 2000));
  }

 private:
  static void playHere(int frequency, int durationMs) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;
    QByteArray pcm = SoundService::SynthesizeSine(frequency, durationMs, kSampleRate);
    QBuffer buffer(&pcm);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, format);
    QEventLoop loop;
    QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State s) {
      if (s == QAudio::IdleState || s == QAudio::StoppedState) loop.quit();
    });
    QTimer::singleShot(durationMs + 1000, &loop, &QEventLoop::quit);
    sink.start(&buffer);
    if (sink.error() == QAudio::NoError) loop.exec();
    sink.stop();
  }

  QThread thread_;
  QObject* worker_ = new QObject;  // lives in thread_ until the process ends
};

bool haveOutput() {
  // Asked once: the device list does not change while a tune plays.
  static const bool have = !QMediaDevices::audioOutputs().isEmpty();
  return have;
}

}  // namespace

#endif

namespace {

void sound(int frequency, int durationMs, bool wait) {
#if VELTRIM_HAVE_MULTIMEDIA
  if (!QCoreApplication::instance() || !haveOutput()) return;
  // Kept for the whole run, like the sound device it stands for.
  static AudioThread* audio = new AudioThread;
  if (wait)
    audio->Play(frequency, durationMs);
  else
    audio->Start(frequency, durationMs);
#else
  Q_UNUSED(frequency);
  Q_UNUSED(durationMs);
  Q_UNUSED(wait);
#endif
}

}  // namespace

void AudioOutput::PlayTone(int frequency, int durationMs) { sound(frequency, durationMs, true); }

void AudioOutput::StartTone(int frequency, int durationMs) { sound(frequency, durationMs, false); }

bool AudioOutput::PlayWave(const QString& filePath) {
#if VELTRIM_HAVE_MULTIMEDIA
  if (!QFile::exists(filePath) || !QCoreApplication::instance() || !haveOutput()) return false;
  // One effect at a time, kept until the next file: playback is asynchronous.
  static QSoundEffect* effect = nullptr;
  if (!effect) effect = new QSoundEffect(QCoreApplication::instance());
  effect->stop();
  effect->setSource(QUrl::fromLocalFile(filePath));
  effect->play();
  return true;
#else
  Q_UNUSED(filePath);
  return false;
#endif
}
