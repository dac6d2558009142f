#include "AnsiCodec.h"

#include <gtest/gtest.h>

TEST(AnsiCodec, ChineseTakesTwoBytesACharacterAndRoundTrips) {
  const QString zh = QString::fromUtf8("光接收机A");
  QByteArray b = AnsiCodec::ToAnsi(zh);
  EXPECT_EQ(b.size(), 9);
  EXPECT_EQ(b.left(2).toHex().toUpper(), "B9E2");  // 光 in GBK
  EXPECT_EQ(AnsiCodec::FromAnsi(b), zh);
}

// ASCII, a NUL and controls among it, is one byte a character both ways; a byte past
// ASCII still goes through GBK.
TEST(AnsiCodec, AsciiStaysAsItIs) {
  const QByteArray bytes("a\0b\x01~ 7", 7);
  const QString text = AnsiCodec::FromAnsi(bytes);
  ASSERT_EQ(text.size(), 7);
  EXPECT_EQ(text[1].unicode(), 0);
  EXPECT_EQ(text[6], QLatin1Char('7'));
  EXPECT_EQ(AnsiCodec::ToAnsi(text), bytes);
  EXPECT_EQ(AnsiCodec::FromAnsi(QByteArray::fromHex("41B9E2")), QString::fromUtf8("A光"));
  EXPECT_EQ(AnsiCodec::ToAnsi(QString::fromUtf8("A光")).toHex().toUpper(), "41B9E2");
}

TEST(AnsiCodec, LeftAnsiBytesNeverSplitsACharacter) {
  const QString zh = QString::fromUtf8("a光b");
  EXPECT_EQ(AnsiCodec::LeftAnsiBytes(zh, 2), "a");
  EXPECT_EQ(AnsiCodec::LeftAnsiBytes(zh, 3), QString::fromUtf8("a光"));
  EXPECT_EQ(AnsiCodec::LeftAnsiBytes(zh, 0), "");
}
