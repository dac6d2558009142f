#include "MainTimers.h"

#include "SoundService.h"
#include "cStationOptions.h"

#include <QStringList>

namespace {

// What stands in for the system's default sound when the chosen file cannot be played.
constexpr int kDefaultSoundHz = 880;
constexpr int kDefaultSoundMs = 300;

}  // namespace

MainTimers::MainTimers(QObject* parent) : QObject(parent) {
  tmrPopupHeDebug.setInterval(50);
  tmrWavOut.setInterval(5000);
  connect(&tmrPopupHeDebug, &QTimer::timeout, this, &MainTimers::tmrPopupHeDebug_Timer);
  connect(&tmrWavOut, &QTimer::timeout, this, &MainTimers::WavOut);
}

void MainTimers::Start() {
  tmrPopupHeDebug.start();
  tmrWavOut.start();
}

void MainTimers::tmrPopupHeDebug_Timer() {
  if (PopupRequest.isEmpty()) return;
  // The request is taken and the timer stopped before the modal window opens, so that
  // a tick served inside the window's loop cannot open it a second time.
  const QStringList parts = PopupRequest.split(QLatin1Char('|'));
  PopupRequest.clear();
  const bool running = tmrPopupHeDebug.isActive();
  tmrPopupHeDebug.stop();
  if (parts.size() >= 3 && OpenHeDebug &&
      (parts[0] == QLatin1String("frmHecDebug") || parts[0] == QLatin1String("frmHechDebug"))) {
    try {
      OpenHeDebug(parts[0], parts[1], parts[2]);
    } catch (...) {
      // The window reports its own failures; the timer must run again.
    }
  }
  if (running) tmrPopupHeDebug.start();
}

void MainTimers::WavOut() {
  if (!gStationOptions().AlarmSound()) return;
  if (!UnhandledAlarms || UnhandledAlarms() < 1) return;
  PlayAlarmSound();
}

void MainTimers::PlayAlarmSound() {
  if (gStationOptions().AlarmFile().isEmpty()) return;
  // Only an existing .wav file is played; any other name gives the default sound.
  const QString file = gStationOptions().PlayableAlarmFile();
  if (file.isEmpty() || !SoundService::PlayWave(file)) SoundService::BeepAsync(kDefaultSoundHz, kDefaultSoundMs);
}
