#pragma once
// The rich text of the report headers and footers: a small RTF subset, read and written
// here. The reader takes control words, groups, the font and colour tables, \fN, \fsN,
// \cfN, \b, \i, \ul (and their off forms), \plain, \par, \line, \tab, \'hh bytes in the
// station's ANSI code page (GBK), \uN with its fallback and the escapes; it skips every
// other control word and the {\*...} and other destinations it does not read. It never
// fails: malformed text reads as far as it makes sense.
#include <QList>
#include <QString>

struct RichFormat {
  QString FontName;
  double Size = 12;     // points
  quint32 Color = 0;    // 0xRRGGBB
  bool Bold = false, Italic = false, Underline = false;

  bool operator==(const RichFormat&) const = default;
};

// A piece of text in one format; a line break is the character CR.
struct RichSpan {
  QString Text;
  RichFormat Format;

  bool operator==(const RichSpan&) const = default;
};

namespace RtfCodec {

// Spans of equal format next to each other are merged.
QList<RichSpan> Read(const QString& rtf);
QString Write(const QList<RichSpan>& spans);
// The text without its formats.
QString PlainText(const QList<RichSpan>& spans);

}  // namespace RtfCodec
