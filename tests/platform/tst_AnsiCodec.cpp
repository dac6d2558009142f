#include "AnsiCodec.h"

#include <gtest/gtest.h>

TEST(AnsiCodec, ChineseTakesTwoBytesACharacterAndRoundTrips) {
  const QString zh = QString::fromUtf8("光接收机A");
  QByteArray b = AnsiCodec::ToAnsi(zh);
  EXPECT_EQ(b.size(), 9);
  EXPECT_EQ(b.left(2).toHex().toUpper(), "B9E2");  // 光 in GBK
  EXPECT_EQ(AnsiCodec::FromAnsi(b), zh);
}

TEST(AnsiCodec, LeftAnsiBytesNeverSplitsACharacter) {
  const QString zh = QString::fromUtf8("a光b");
  EXPECT_EQ(AnsiCodec::LeftAnsiBytes(zh, 2), "a");
  EXPECT_EQ(AnsiCodec::LeftAnsiBytes(zh, 3), QString::fromUtf8("a光"));
  EXPECT_EQ(AnsiCodec::LeftAnsiBytes(zh, 0), "");
}
