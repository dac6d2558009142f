// The header and footer RTF: our writer's output read back, a sample as a rich-text box
// writes it, and text that is not well-formed.
#include "RtfCodec.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

RichSpan Span(const QString& text, const QString& font, double size, quint32 color, bool b = false, bool i = false,
              bool u = false) {
  return RichSpan{text, RichFormat{font, size, color, b, i, u}};
}

TEST(RtfCodec, WhatTheWriterWritesReadsBackEqual) {
  const QList<QList<RichSpan>> cases = {
      {Span("第%p页", "宋体", 9, 0)},
      {Span("Left ", "Arial", 10.5, 0xff0000, true), Span("中文", "黑体", 14, 0x00ff00, false, true),
       Span("\r{braces} \\ back", "Courier New", 8, 0x0000ff, false, false, true)},
      {Span("a\tb", "宋体", 12, 0x123456, true, true, true), Span("€ 😀 ü", "Arial", 12, 0x123456)},
      {Span(" leading and trailing ", "Arial", 9, 0)},
  };
  for (const QList<RichSpan>& spans : cases) {
    const QString rtf = RtfCodec::Write(spans);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936"));
    // Only ASCII in the stored text: the rest is escaped.
    for (QChar c : rtf) EXPECT_LT(c.unicode(), 0x80);
    EXPECT_EQ(RtfCodec::Read(rtf), spans) << rtf.toStdString();
  }
}

TEST(RtfCodec, ASampleAsARichTextBoxWritesIt) {
  const QString sample =
      "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fcharset134 "
      "\\'cb\\'ce\\'cc\\'e5;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
      "{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 \\'b5\\'da%p\\'d2\\'b3\\par\r\n"
      "\\cf1\\b\\f1\\fs24 Total\\b0  %P\\cf2\\i\\ul x\\ulnone\\i0\\cf0\\f0\\fs18\\par\r\n"
      "\\u8364?\\~\\{\\}{\\*\\unknown skipped}\\unknownword kept\\par\r\n}\r\n";
  const QList<RichSpan> expected = {
      Span("第%p页\r", "宋体", 9, 0),
      Span("Total", "Arial", 12, 0xff0000, true),
      Span(" %P", "Arial", 12, 0xff0000),
      Span("x", "Arial", 12, 0x000080, false, true, true),
      Span("\r€\u00a0{}kept\r", "宋体", 9, 0),
  };
  EXPECT_EQ(RtfCodec::Read(sample), expected);
  EXPECT_EQ(RtfCodec::PlainText(RtfCodec::Read(sample)), "第%p页\rTotal %Px\r€\u00a0{}kept\r");
}

TEST(RtfCodec, MalformedTextNeverFails) {
  const QStringList cases = {"", "{", "}", "}}}{{{", "\\", "{\\rtf1\\", "{\\rtf1 \\'", "{\\rtf1 \\'4", "{\\rtf1 \\'zz}",
                             "{\\rtf1 \\u", "{\\rtf1 \\u-99999999999999 x}", "{\\rtf1 \\fs-5 a}",
                             "{\\rtf1{\\fonttbl{\\f99999999999 x}}\\f99999999999 t}", "{\\rtf1{\\colortbl;;;}\\cf2 c}",
                             "{\\rtf1 \\'d6}", "plain text", "{\\rtf1 \\cf-1 x}"};
  for (const QString& c : cases) {
    const QList<RichSpan> spans = RtfCodec::Read(c);
    (void)RtfCodec::Write(spans);
  }
  EXPECT_EQ(RtfCodec::PlainText(RtfCodec::Read("plain text")), "plain text");
  EXPECT_EQ(RtfCodec::PlainText(RtfCodec::Read("{\\rtf1 \\'zz}")), "zz");
  // Random bytes of the RTF alphabet.
  QRandomGenerator random(42);
  const QString alphabet = "{}\\'*abfsu0123456789-; \r\nx中";
  for (int n = 0; n < 2000; ++n) {
    QString s;
    for (int i = 0; i < 60; ++i) s += alphabet[random.bounded(alphabet.size())];
    (void)RtfCodec::Read(s);
  }
}

}  // namespace
