// The main window's debugging-window request and alarm sound: a request opens its
// window once even while ticks go on inside it, and the sound plays only while it is
// switched on, a file is chosen and an unhandled alarm is listed.
#include "DemoNetwork.h"
#include "MainTimers.h"
#include "QVCommonInfo.h"
#include "SoundService.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class RecordingSound : public ToneSink {
 public:
  RecordingSound() : installed_(this) {}
  void PlayTone(int frequency, int) override { Played << QStringLiteral("tone %1").arg(frequency); }
  bool PlayWave(const QString& filePath) override {
    Played << QStringLiteral("wave ") + QFileInfo(filePath).fileName();
    return true;
  }
  QStringList Played;

 private:
  ScopedService<ToneSink> installed_;
};

TEST(PopupRequest, OpensOnceAndIsClearedWhenTheWindowCloses) {
  MainTimers timers;
  QStringList opened;
  bool requestWhileOpen = true;
  timers.OpenHeDebug = [&](const QString& window, const QString& heip, const QString& name) {
    opened << window + QLatin1Char(' ') + heip + QLatin1Char(' ') + name;
    requestWhileOpen = !timers.PopupRequest.isEmpty();
    // The modal window's own loop: the timer's ticks would come in here.
    QTest::qWait(200);
  };
  timers.Start();
  timers.PopupRequest = QStringLiteral("frmHechDebug|127.0.0.20|Head-end North");
  QTest::qWait(400);
  EXPECT_EQ(opened, QStringList{"frmHechDebug 127.0.0.20 Head-end North"});
  EXPECT_FALSE(requestWhileOpen);
  EXPECT_TRUE(timers.PopupRequest.isEmpty());
  EXPECT_TRUE(timers.tmrPopupHeDebug.isActive());
  EXPECT_EQ(timers.tmrPopupHeDebug.interval(), 50);

  // Another window's name only clears the request.
  timers.PopupRequest = QStringLiteral("frmOther|127.0.0.20|Head-end North");
  timers.tmrPopupHeDebug_Timer();
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(timers.PopupRequest.isEmpty());
}

class AlarmSound : public shelltest::DemoStation {};

TEST_P(AlarmSound, PlaysWhileSwitchedOnWithAFileAndAnAlarmListed) {
  RecordingSound sound;
  const QString wav = QDir(dir_.path()).filePath(QStringLiteral("Alarm.wav"));
  QFile f(wav);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("RIFF");
  f.close();
  struct Case {
    const char* name;
    const char* chkWav;
    QString file;
    int alarms;
    QStringList played;
  };
  const Case cases[] = {
      {"on, nothing listed", "1", wav, 0, {}},
      {"on, one alarm listed", "1", wav, 1, {"wave Alarm.wav"}},
      {"off", "0", wav, 3, {}},
      {"on without a file", "1", QString(), 1, {}},
      {"a file that is gone gives the default sound", "1", wav + QStringLiteral(".old.wav"), 1, {"tone 880"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCommonInfo().SetCommInfo(QStringLiteral("chkWav"), QLatin1String(c.chkWav));
    gCommonInfo().SetCommInfo(QStringLiteral("AlarmFile"), c.file);
    gStationOptions().Unload();
    MainTimers timers;
    int listed = c.alarms;
    timers.UnhandledAlarms = [&] { return listed; };
    sound.Played.clear();
    timers.WavOut();
    EXPECT_EQ(sound.Played, c.played);
  }
  // Every 5 s from the start, and nothing more once the last alarm is handled.
  gCommonInfo().SetCommInfo(QStringLiteral("AlarmFile"), wav);
  gStationOptions().Unload();
  MainTimers timers;
  int listed = 1;
  timers.UnhandledAlarms = [&] { return listed; };
  timers.Start();
  EXPECT_EQ(timers.tmrWavOut.interval(), 5000);
  EXPECT_TRUE(timers.tmrWavOut.isActive());
  sound.Played.clear();
  QMetaObject::invokeMethod(&timers.tmrWavOut, "timeout");
  listed = 0;
  timers.WavOut();
  EXPECT_EQ(sound.Played, QStringList{"wave Alarm.wav"});
}

VELTRIM_INSTANTIATE_ENGINES(AlarmSound);

}  // namespace
