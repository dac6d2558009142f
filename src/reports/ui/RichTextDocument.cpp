#include "RichTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace RichTextDocument {

namespace {

QTextCharFormat CharFormat(const RichFormat& f) {
  QTextCharFormat c;
  c.setFontFamilies({f.FontName});
  c.setFontPointSize(f.Size);
  c.setForeground(QColor((f.Color >> 16) & 0xff, (f.Color >> 8) & 0xff, f.Color & 0xff));
  c.setFontWeight(f.Bold ? QFont::Bold : QFont::Normal);
  c.setFontItalic(f.Italic);
  c.setFontUnderline(f.Underline);
  return c;
}

RichFormat Format(const QTextCharFormat& c, const QFont& base) {
  RichFormat f;
  const QStringList families = c.fontFamilies().toStringList();
  f.FontName = families.isEmpty() ? base.family() : families.first();
  f.Size = c.fontPointSize() > 0 ? c.fontPointSize() : base.pointSizeF();
  const QColor color = c.foreground().style() != Qt::NoBrush ? c.foreground().color() : QColor(Qt::black);
  f.Color = (quint32(color.red()) << 16) | (quint32(color.green()) << 8) | quint32(color.blue());
  f.Bold = c.fontWeight() >= QFont::Bold;
  f.Italic = c.fontItalic();
  f.Underline = c.fontUnderline();
  return f;
}

}  // namespace

void Load(QTextEdit& box, const QString& rtf) {
  box.clear();
  QTextCursor cursor(box.document());
  for (const RichSpan& s : RtfCodec::Read(rtf)) {
    const QTextCharFormat f = CharFormat(s.Format);
    const QStringList lines = s.Text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) {
        cursor.insertBlock();
        cursor.setBlockCharFormat(f);
      }
      cursor.insertText(lines[i], f);
    }
  }
  box.moveCursor(QTextCursor::Start);
}

QList<RichSpan> Spans(const QTextEdit& box) {
  QList<RichSpan> out;
  const QFont base = box.document()->defaultFont();
  const auto add = [&](const QString& text, const RichFormat& f) {
    if (!out.isEmpty() && out.last().Format == f) out.last().Text += text;
    else out.append({text, f});
  };
  for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
    if (b != box.document()->begin()) add(QStringLiteral("\r"), Format(b.charFormat(), base));
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (frag.isValid()) add(frag.text(), Format(frag.charFormat(), base));
    }
  }
  return out;
}

QString Save(const QTextEdit& box) {
  const QList<RichSpan> spans = Spans(box);
  return RtfCodec::PlainText(spans).isEmpty() ? QString() : RtfCodec::Write(spans);
}

}  // namespace RichTextDocument
