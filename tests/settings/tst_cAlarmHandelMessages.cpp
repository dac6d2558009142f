// The ready-made alarm-handling texts in AppSet.INI: the count and its readings, the
// numbered keys, empty and over-long texts, and a save read back.
#include "IniStore.h"
#include "cAlarmHandelMessages.h"
#include "cIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AlarmHandelMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ini.FileName = dir.filePath("AppSet.INI");
  }
  void Set(const QString& key, const QString& value) {
    IniStore::WriteProfileString(ini.FileName, "AlarmHandelMessage", key, value);
  }
  void SetCount(const QString& value) {
    IniStore::WriteProfileString(ini.FileName, "SysOption", "AlarmHandelMessageCount", value);
  }
  // The key's line as the file holds it, or "<none>".
  QString Line(const QString& key) const {
    QFile f(ini.FileName);
    if (!f.open(QIODevice::ReadOnly)) return "<none>";
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
      if (line.section('=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0) return line.trimmed();
    return "<none>";
  }

  QTemporaryDir dir;
  cIniFile ini;
};

TEST_F(AlarmHandelMessages, AMissingCountIsWrittenAsZeroAndGivesNoTexts) {
  Set("Message1", "left over");
  const auto messages = cAlarmHandelMessages::Load(ini);
  ASSERT_TRUE(messages);
  EXPECT_TRUE(messages->isEmpty());
  EXPECT_EQ(Line("AlarmHandelMessageCount"), "AlarmHandelMessageCount=0");
}

TEST_F(AlarmHandelMessages, TheCountDecidesHowManyNumberedKeysAreRead) {
  for (int i = 1; i <= 12; ++i) Set(QString("Message%1").arg(i), QString("T%1").arg(i));
  const struct {
    const char* count;
    std::optional<int> texts;  // nothing: the count is refused and the caller keeps its list
  } cases[] = {
      {"3", 3},      {" 3 ", 3},    {"+3", 3},     {"2.6", 3},  // rounded
      {"2.5", 2},    {"3.5", 4},    // halves to even
      {"1e1", 10},   {"0", 0},      {"-4", 0},     // nothing below 1 is read
      {"32768", {}}, {"-32769", {}}, {"many", {}}, {"3x", {}}, {"&H3", {}}, {"3,0", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    SetCount(c.count);
    const auto messages = cAlarmHandelMessages::Load(ini);
    ASSERT_EQ(messages.has_value(), c.texts.has_value());
    if (!messages) continue;
    ASSERT_EQ(messages->size(), *c.texts);
    for (int i = 0; i < messages->size(); ++i) EXPECT_EQ((*messages)[i], QString("T%1").arg(i + 1));
  }
}

TEST_F(AlarmHandelMessages, OnlyKeysNumberedOneToTheCountAreTexts) {
  SetCount("4");
  Set("Message1", "Fibre cut, crew sent");
  Set("Message2", "");
  Set("message3", "Power restored");  // keys match without regard to case
  Set("Message04", "leading zero");
  Set("MessageA", "not numbered");
  Set("Message", "no number");
  Set("Message5", "above the count");
  const auto messages = cAlarmHandelMessages::Load(ini);
  ASSERT_TRUE(messages);
  EXPECT_EQ(*messages, (QStringList{"Fibre cut, crew sent", "Power restored"}));
  // Message4 was missing: read as empty, and written back so.
  EXPECT_EQ(Line("Message4"), "Message4=");
  EXPECT_EQ(Line("Message5"), "Message5=above the count");
}

TEST_F(AlarmHandelMessages, ACountAboveTheStoredTextsGivesThoseThereAreAndSavingRenumbers) {
  SetCount("6");
  Set("Message1", "A");
  Set("Message3", "C");
  const auto messages = cAlarmHandelMessages::Load(ini);
  ASSERT_TRUE(messages);
  EXPECT_EQ(*messages, (QStringList{"A", "C"}));
  ASSERT_TRUE(cAlarmHandelMessages::Save(*messages, ini));
  EXPECT_EQ(Line("AlarmHandelMessageCount"), "AlarmHandelMessageCount=2");
  EXPECT_EQ(Line("Message1"), "Message1=A");
  EXPECT_EQ(Line("Message2"), "Message2=C");
  // The old third key stays, beyond the count, and is never read again.
  EXPECT_EQ(Line("Message3"), "Message3=C");
  EXPECT_EQ(*cAlarmHandelMessages::Load(ini), (QStringList{"A", "C"}));
}

TEST_F(AlarmHandelMessages, SavedTextsComeBackInOrderEmptyOnesDropped) {
  const QStringList saved{"线路中断，已派人", "", "it's = ok; [x]", "  blanks around  ", "tab\there"};
  ASSERT_TRUE(cAlarmHandelMessages::Save(saved, ini));
  EXPECT_EQ(Line("AlarmHandelMessageCount"), "AlarmHandelMessageCount=5");
  EXPECT_EQ(Line("Message2"), "Message2=");
  // The settings file keeps no blanks at a value's ends.
  EXPECT_EQ(*cAlarmHandelMessages::Load(ini),
            (QStringList{"线路中断，已派人", "it's = ok; [x]", "blanks around", "tab\there"}));
  // A shorter list leaves the longer one's last key behind, unread.
  ASSERT_TRUE(cAlarmHandelMessages::Save({"one"}, ini));
  EXPECT_EQ(*cAlarmHandelMessages::Load(ini), QStringList{"one"});
  EXPECT_EQ(Line("Message5"), "Message5=tab\there");
  // No texts at all.
  ASSERT_TRUE(cAlarmHandelMessages::Save({}, ini));
  EXPECT_EQ(Line("AlarmHandelMessageCount"), "AlarmHandelMessageCount=0");
  EXPECT_TRUE(cAlarmHandelMessages::Load(ini)->isEmpty());
}

TEST_F(AlarmHandelMessages, OverLongTextsAreReadAsFarAsTheSettingsReadGoes) {
  const QString latin(2000, QChar('x'));
  const QString chinese(800, QChar(0x7EBF));  // two bytes each in the station's code page
  ASSERT_TRUE(cAlarmHandelMessages::Save({latin, chinese}, ini));
  // The file holds them whole; a read gives at most 1439 bytes, never half a character.
  EXPECT_EQ(Line("Message1").size(), QString("Message1=").size() + 2000);
  const auto messages = cAlarmHandelMessages::Load(ini);
  ASSERT_TRUE(messages);
  ASSERT_EQ(messages->size(), 2);
  EXPECT_EQ((*messages)[0], latin.left(1439));
  EXPECT_EQ((*messages)[1], chinese.left(719));
}

TEST_F(AlarmHandelMessages, ASaveThatCannotWriteSaysSo) {
  ini.FileName = dir.path();  // a folder, not a file
  EXPECT_FALSE(cAlarmHandelMessages::Save({"A"}, ini));
}

}  // namespace
