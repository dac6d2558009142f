// Note frequencies and event tunes, recorded through a fake tone sink.
#include "SoundService.h"
#include "modTone.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

class RecordingSink : public ToneSink {
 public:
  RecordingSink() : installed_(this) {}
  void PlayTone(int frequency, int durationMs) override { Tones.emplace_back(frequency, durationMs); }
  std::vector<std::pair<int, int>> Tones;

 private:
  ScopedService<ToneSink> installed_;
};

using Tune = std::vector<std::pair<int, int>>;

TEST(ToneTest, NoteFrequencies) {
  const std::pair<const char*, int> cases[] = {
      {"1", 262},    {"2", 294},    {"3", 330},   {"4", 349},    {"5", 392},  {"6", 440},
      {"7", 494},    {"+1", 523},   {"+3", 659},  {"+5", 784},   {"++1", 1047}, {"++3", 1319},
      {"++5", 1568}, {"+++1", 2094}, {"#1", 277}, {"#4", 370},   {"-1", 131}, {"0", 233},
      // A sharp anywhere in the prefix; every other character counts as an octave.
      {"+#1", 555},  {"#+1", 555},   {"+x1", 1047}, {"--1", 65}, {"x1", 262},
  };
  for (const auto& [note, hz] : cases) EXPECT_EQ(NoteFrequency(note), hz) << note;
  // So many octaves that no whole frequency exists: nothing to sound.
  const std::pair<QString, int> far[] = {
      {QString(30, '+') + "1", 0}, {QString(200, '+') + "1", 0}, {QString(200, '-') + "1", 0},
      {QString(5, '+') + "1", 8374},
  };
  for (const auto& [note, hz] : far) EXPECT_EQ(NoteFrequency(note), hz) << note.size();
}

TEST(ToneTest, PlayNoteSoundsOneToneOrNothing) {
  RecordingSink sink;
  PlayNote("#4", 120);
  PlayNote("0", 10);
  for (const char* silent : {"", "+", "++", "5a", "#", "1 "}) PlayNote(silent, 50);
  EXPECT_EQ(sink.Tones, (Tune{{370, 120}, {233, 10}}));
}

TEST(ToneTest, EventTunesAreFiftyMillisecondNotes) {
  const std::pair<const char*, Tune> cases[] = {
      {"LinkDown", {{1047, 50}, {784, 50}, {659, 50}, {523, 50}}},
      {"LinkUp", {{262, 50}, {330, 50}, {392, 50}, {523, 50}, {659, 50}, {784, 50}, {1047, 50}}},
      {"Set", {{2094, 50}}},
      {"SetOK", {{1047, 50}, {1319, 50}, {1568, 50}, {2094, 50}}},
      {"setok", {}},
      {"Other", {}},
  };
  for (const auto& [event, tune] : cases) {
    RecordingSink sink;
    PlayEventTone(event);
    EXPECT_EQ(sink.Tones, tune) << event;
  }
}

TEST(ToneTest, SynthesisedSineHasTheToneLengthAndStaysInRange) {
  const QByteArray pcm = SoundService::SynthesizeSine(1000, 50, 8000);
  ASSERT_EQ(pcm.size(), 400 * 2);  // 400 16-bit samples
  int peak = 0, crossings = 0;
  qint16 last = 0;
  for (int i = 0; i < 400; ++i) {
    const qint16 s = static_cast<qint16>(static_cast<quint8>(pcm[2 * i]) | (static_cast<quint8>(pcm[2 * i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (i > 0 && ((last < 0) != (s < 0))) ++crossings;
    last = s;
  }
  EXPECT_GT(peak, 10000);
  EXPECT_LE(peak, 32767 / 2 + 1);
  EXPECT_NEAR(crossings, 100, 4);  // 50 periods
  EXPECT_TRUE(SoundService::SynthesizeSine(0, 50, 8000).isEmpty());
  EXPECT_TRUE(SoundService::SynthesizeSine(440, 0, 8000).isEmpty());
}

TEST(ToneTest, MissingSoundFileIsNotPlayed) {
  EXPECT_FALSE(SoundService::PlayWave("/nonexistent/Alarm.wav"));
}

}  // namespace
