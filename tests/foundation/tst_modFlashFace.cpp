// The engine's alert patterns through a recording tone sink, switched by the shared
// setting chkBeep, the main window's alarm sound after them, and the icon keys of
// alarm states, on each database engine.
#include "DbaFixture.h"
#include "MainWindowHooks.h"
#include "QVCommonInfo.h"
#include "SoundService.h"
#include "modFlashFace.h"

#include <QThread>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Tones = std::vector<std::pair<int, int>>;

class RecordingSink : public ToneSink {
 public:
  RecordingSink() : installed_(this) {}
  void PlayTone(int f, int ms) override { Played.emplace_back(f, ms); }
  void StartTone(int f, int ms) override { Started.emplace_back(f, ms); }
  Tones Played, Started;

 private:
  ScopedService<ToneSink> installed_;
};

class RecordingWindow : public MainWindowHooks {
 public:
  RecordingWindow() : installed_(this) {}
  QWidget* MainWindow() override { return nullptr; }
  bool IsPanelInset(const QString&) override { return false; }
  void SetPanelText(const QString&, const QString&) override {}
  void SetMsgTimer(qint16) override {}
  bool chkAuth(int) override { return true; }
  QString WorkerName() override { return {}; }
  QString LoginName() override { return {}; }
  void WavOut() override { ++WavOuts; }
  int WavOuts = 0;

 private:
  ScopedService<MainWindowHooks> installed_;
};

class AlertTones : public NetworkDb {
 protected:
  // Each pattern waits for its predecessor of the same kind to have sounded.
  void play(const QString& kind) {
    QThread::msleep(120);
    AlertBeep(kind);
  }
  RecordingSink sink;
  RecordingWindow window;
};

TEST_P(AlertTones, PatternsAreQueuedWithoutHoldingTheCaller) {
  gCommonInfo().SetCommInfo("chkBeep", "1");
  Tones down, up;
  for (int i = 0; i < 10; ++i) down.emplace_back(4600 - 450 * i, 10), up.emplace_back(550 + 400 * i, 10);
  const std::pair<const char*, Tones> cases[] = {
      {"LinkDown", down}, {"LinkUp", up}, {"OIDAlarm", {{3000, 20}}}, {"NewTrs", {{800, 20}}}, {"linkdown", {}},
      {"Other", {}},
  };
  int wavs = 0;
  for (const auto& [kind, tones] : cases) {
    sink.Started.clear();
    play(kind);
    EXPECT_EQ(sink.Started, tones) << kind;
    // The three alarm patterns start the alarm sound; a new device's does not.
    const bool sound = !tones.empty() && QLatin1String(kind) != QLatin1String("NewTrs");
    EXPECT_EQ(window.WavOuts, wavs += sound ? 1 : 0) << kind;
  }
  EXPECT_TRUE(sink.Played.empty());
}

TEST_P(AlertTones, TheSwitchSilencesEverything) {
  for (const char* off : {"0", "", "yes", " 0 "}) {
    gCommonInfo().SetCommInfo("chkBeep", off);
    play("LinkDown");
    play("OIDAlarm");
    EXPECT_TRUE(sink.Started.empty()) << off;
    EXPECT_EQ(window.WavOuts, 0) << off;
  }
}

TEST_P(AlertTones, ABurstGivesOnePattern) {
  gCommonInfo().SetCommInfo("chkBeep", "1");
  QThread::msleep(120);
  // Asked again at once, while the 20 ms tone still sounds: not queued again.
  AlertBeep("OIDAlarm");
  AlertBeep("OIDAlarm");
  EXPECT_EQ(sink.Started.size(), 1u);
  QThread::msleep(60);
  AlertBeep("OIDAlarm");
  EXPECT_EQ(sink.Started.size(), 2u);
}

TEST_P(AlertTones, IconKeysOfTheStates) {
  const std::pair<qint16, const char*> cases[] = {{1, "TrapOID3"}, {3, "TrapOID2"}, {4, "TrapOID2"}, {7, "TrapOID2"},
                                                  {2, "TrapOID1"}, {5, "TrapOID1"}, {6, "TrapOID1"}, {0, "TrapOID1"},
                                                  {99, "TrapOID1"}};
  for (const auto& [state, key] : cases) EXPECT_EQ(TrapOidKey(state), key) << state;
}

VELTRIM_INSTANTIATE_ENGINES(AlertTones);

}  // namespace
