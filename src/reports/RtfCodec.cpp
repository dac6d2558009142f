#include "RtfCodec.h"

#include "AnsiCodec.h"

#include <QHash>
#include <QList>
#include <optional>

namespace {

enum class Dest { kText, kFontTable, kColorTable, kSkip };

struct GroupState {
  int Font = -1;  // -1: the default font
  int HalfPoints = 24;
  int ColorIndex = 0;
  bool Bold = false, Italic = false, Underline = false;
  int UnicodeSkip = 1;
  Dest Where = Dest::kText;
};

// Destinations whose text is not part of the document.
bool SkippedDestination(const QString& word) {
  static const QStringList skipped = {
      QStringLiteral("stylesheet"), QStringLiteral("info"),       QStringLiteral("pict"),
      QStringLiteral("header"),     QStringLiteral("footer"),     QStringLiteral("headerl"),
      QStringLiteral("headerr"),    QStringLiteral("headerf"),    QStringLiteral("footerl"),
      QStringLiteral("footerr"),    QStringLiteral("footerf"),    QStringLiteral("listtable"),
      QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"), QStringLiteral("generator"),
      QStringLiteral("xmlnstbl"),   QStringLiteral("themedata"),  QStringLiteral("colorschememapping"),
      QStringLiteral("latentstyles"), QStringLiteral("datastore"), QStringLiteral("object"),
      QStringLiteral("template"),   QStringLiteral("revtbl"),     QStringLiteral("filetbl"),
      QStringLiteral("fldinst"),    QStringLiteral("nonshppict"), QStringLiteral("shp"),
      QStringLiteral("footnote"),   QStringLiteral("annotation"), QStringLiteral("comment")};
  return skipped.contains(word);
}

class Reader {
 public:
  explicit Reader(const QString& rtf) : in_(rtf) {}

  QList<RichSpan> Run() {
    while (pos_ < in_.size()) {
      const QChar c = in_[pos_];
      if (c == QLatin1Char('\\')) {
        control();
        continue;
      }
      ++pos_;
      if (c == QLatin1Char('{')) {
        flushBytes();
        skip_ = 0;
        stack_.append(st_);
      } else if (c == QLatin1Char('}')) {
        flushBytes();
        skip_ = 0;
        endGroup();
      } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        // Line ends of the file itself are not text.
      } else {
        flushBytes();
        if (skipOne()) continue;
        text(QString(c));
      }
    }
    flushBytes();
    return std::move(spans_);
  }

 private:
  void control() {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) return;
    const QChar c = in_[pos_];
    if (!c.isLetter() || c.unicode() > 0x7f) {
      ++pos_;
      if (c == QLatin1Char('\'')) {
        const int hi = pos_ < in_.size() ? hex(in_[pos_]) : -1;
        const int lo = pos_ + 1 < in_.size() ? hex(in_[pos_ + 1]) : -1;
        if (hi < 0 || lo < 0) return;
        pos_ += 2;
        if (skipOne()) return;
        bytes_.append(static_cast<char>(hi * 16 + lo));
        return;
      }
      flushBytes();
      if (c == QLatin1Char('*')) {
        st_.Where = Dest::kSkip;
      } else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
        if (!skipOne()) text(QString(c));
      } else if (c == QLatin1Char('~')) {
        if (!skipOne()) text(QString(QChar(0xa0)));
      } else if (c == QLatin1Char('_')) {
        if (!skipOne()) text(QStringLiteral("-"));
      } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        text(QStringLiteral("\r"));
      }
      return;
    }
    flushBytes();
    const qsizetype start = pos_;
    while (pos_ < in_.size() && pos_ - start < 32 && in_[pos_].unicode() < 0x80 && in_[pos_].isLetter()) ++pos_;
    const QString word = in_.mid(start, pos_ - start);
    std::optional<int> param;
    bool negative = false;
    if (pos_ < in_.size() && in_[pos_] == QLatin1Char('-')) {
      negative = true;
      ++pos_;
    }
    qint64 value = 0;
    int digits = 0;
    while (pos_ < in_.size() && in_[pos_].isDigit() && in_[pos_].unicode() < 0x80) {
      if (digits < 10) value = value * 10 + in_[pos_].digitValue();
      ++digits;
      ++pos_;
    }
    if (digits > 0) {
      value = std::min<qint64>(value, 0x7fffffff);
      param = static_cast<int>(negative ? -value : value);
    }
    if (pos_ < in_.size() && in_[pos_] == QLatin1Char(' ')) ++pos_;
    word_(word, param);
  }

  void word_(const QString& w, std::optional<int> p) {
    const bool on = !p || *p != 0;
    if (w == QLatin1String("u")) {
      if (p && !skipOne()) {
        int v = *p;
        if (v < 0) v += 65536;
        text(QString(QChar(static_cast<char16_t>(v & 0xffff))));
        skip_ = st_.UnicodeSkip;
      }
      return;
    }
    skip_ = 0;
    if (w == QLatin1String("fonttbl")) st_.Where = Dest::kFontTable;
    else if (w == QLatin1String("colortbl")) st_.Where = Dest::kColorTable, colorSet_ = false;
    else if (SkippedDestination(w)) st_.Where = Dest::kSkip;
    else if (w == QLatin1String("deff")) defaultFont_ = p.value_or(0);
    else if (w == QLatin1String("f")) {
      if (st_.Where == Dest::kFontTable) fontNumber_ = p.value_or(0), fontName_.clear();
      else st_.Font = p.value_or(0);
    } else if (w == QLatin1String("fs")) st_.HalfPoints = p && *p > 0 ? *p : 24;
    else if (w == QLatin1String("cf")) st_.ColorIndex = p.value_or(0);
    else if (w == QLatin1String("b")) st_.Bold = on;
    else if (w == QLatin1String("i")) st_.Italic = on;
    else if (w == QLatin1String("ul")) st_.Underline = on;
    else if (w == QLatin1String("ulnone")) st_.Underline = false;
    else if (w == QLatin1String("plain")) {
      st_.Font = -1, st_.HalfPoints = 24, st_.ColorIndex = 0;
      st_.Bold = st_.Italic = st_.Underline = false;
    } else if (w == QLatin1String("uc")) st_.UnicodeSkip = std::max(0, p.value_or(1));
    else if (w == QLatin1String("par") || w == QLatin1String("line")) text(QStringLiteral("\r"));
    else if (w == QLatin1String("tab")) text(QStringLiteral("\t"));
    else if (w == QLatin1String("red")) color_ = (color_ & 0x00ffff) | (quint32(p.value_or(0) & 0xff) << 16), colorSet_ = true;
    else if (w == QLatin1String("green")) color_ = (color_ & 0xff00ff) | (quint32(p.value_or(0) & 0xff) << 8), colorSet_ = true;
    else if (w == QLatin1String("blue")) color_ = (color_ & 0xffff00) | quint32(p.value_or(0) & 0xff), colorSet_ = true;
    else if (w == QLatin1String("lquote") || w == QLatin1String("rquote")) text(QString(QChar(w[0] == QLatin1Char('l') ? 0x2018 : 0x2019)));
    else if (w == QLatin1String("ldblquote") || w == QLatin1String("rdblquote")) text(QString(QChar(w[0] == QLatin1Char('l') ? 0x201c : 0x201d)));
    else if (w == QLatin1String("emdash")) text(QString(QChar(0x2014)));
    else if (w == QLatin1String("endash")) text(QString(QChar(0x2013)));
    else if (w == QLatin1String("bullet")) text(QString(QChar(0x2022)));
    // Every other control word changes nothing this reader keeps.
  }

  // After \uN, the fallback characters that follow are dropped.
  bool skipOne() {
    if (skip_ <= 0) return false;
    --skip_;
    return true;
  }

  static int hex(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
  }

  void flushBytes() {
    if (bytes_.isEmpty()) return;
    const QString decoded = AnsiCodec::FromAnsi(bytes_);
    bytes_.clear();
    text(decoded);
  }

  void endGroup() {
    if (st_.Where == Dest::kFontTable && !fontName_.trimmed().isEmpty()) storeFont();
    if (!stack_.isEmpty()) st_ = stack_.takeLast();
  }

  void storeFont() {
    fonts_.insert(fontNumber_, fontName_.trimmed());
    fontName_.clear();
  }

  void text(const QString& t) {
    switch (st_.Where) {
      case Dest::kSkip: return;
      case Dest::kFontTable:
        for (QChar c : t) {
          if (c == QLatin1Char(';')) storeFont();
          else fontName_ += c;
        }
        return;
      case Dest::kColorTable:
        for (QChar c : t)
          if (c == QLatin1Char(';')) {
            colors_.append(colorSet_ ? color_ : 0);
            color_ = 0, colorSet_ = false;
          }
        return;
      case Dest::kText: break;
    }
    RichFormat f;
    f.FontName = fonts_.value(st_.Font >= 0 ? st_.Font : defaultFont_, fonts_.value(defaultFont_, QStringLiteral("宋体")));
    f.Size = st_.HalfPoints / 2.0;
    f.Color = st_.ColorIndex >= 0 && st_.ColorIndex < colors_.size() ? colors_[st_.ColorIndex] : 0;
    f.Bold = st_.Bold, f.Italic = st_.Italic, f.Underline = st_.Underline;
    if (!spans_.isEmpty() && spans_.last().Format == f) spans_.last().Text += t;
    else spans_.append({t, f});
  }

  const QString& in_;
  qsizetype pos_ = 0;
  GroupState st_;
  QList<GroupState> stack_;
  QByteArray bytes_;
  int skip_ = 0;
  QHash<int, QString> fonts_;
  int defaultFont_ = 0, fontNumber_ = 0;
  QString fontName_;
  QList<quint32> colors_;
  quint32 color_ = 0;
  bool colorSet_ = false;
  QList<RichSpan> spans_;
};

// Text in RTF: ASCII as it is, what the ANSI code page holds as \'hh bytes, the rest
// as \uN with "?" for readers without Unicode.
QString Escaped(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const ushort u = c.unicode();
    if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
      out += QLatin1Char('\\');
      out += c;
    } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      if (c == QLatin1Char('\n') && i > 0 && text[i - 1] == QLatin1Char('\r')) continue;
      out += QStringLiteral("\\par ");
    } else if (c == QLatin1Char('\t')) {
      out += QStringLiteral("\\tab ");
    } else if (u < 0x20) {
      continue;
    } else if (u < 0x80) {
      out += c;
    } else {
      const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QString one = text.mid(i, n);
      const QByteArray bytes = AnsiCodec::ToAnsi(one);
      if (AnsiCodec::FromAnsi(bytes) == one && !bytes.isEmpty()) {
        for (char b : bytes) out += QStringLiteral("\\'%1").arg(static_cast<uchar>(b), 2, 16, QLatin1Char('0'));
      } else {
        for (QChar unit : one) out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(unit.unicode()));
      }
      i += n - 1;
    }
  }
  return out;
}

}  // namespace

namespace RtfCodec {

QList<RichSpan> Read(const QString& rtf) { return Reader(rtf).Run(); }

QString Write(const QList<RichSpan>& spans) {
  QStringList fonts;
  QList<quint32> colors;
  for (const RichSpan& s : spans) {
    const QString name = s.Format.FontName.isEmpty() ? QStringLiteral("宋体") : s.Format.FontName;
    if (!fonts.contains(name)) fonts << name;
    if (!colors.contains(s.Format.Color)) colors << s.Format.Color;
  }
  if (fonts.isEmpty()) fonts << QStringLiteral("宋体");
  QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl");
  for (qsizetype i = 0; i < fonts.size(); ++i)
    out += QStringLiteral("{\\f%1\\fnil\\fcharset134 %2;}").arg(i).arg(Escaped(fonts[i]));
  out += QStringLiteral("}{\\colortbl ;");
  for (quint32 c : colors)
    out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg((c >> 16) & 0xff).arg((c >> 8) & 0xff).arg(c & 0xff);
  out += QStringLiteral("}\\uc1\\pard");
  for (const RichSpan& s : spans) {
    const QString name = s.Format.FontName.isEmpty() ? QStringLiteral("宋体") : s.Format.FontName;
    out += QStringLiteral("\\plain\\f%1\\fs%2\\cf%3")
               .arg(fonts.indexOf(name))
               .arg(qRound(s.Format.Size * 2))
               .arg(colors.indexOf(s.Format.Color) + 1);
    if (s.Format.Bold) out += QStringLiteral("\\b");
    if (s.Format.Italic) out += QStringLiteral("\\i");
    if (s.Format.Underline) out += QStringLiteral("\\ul");
    out += QLatin1Char(' ');
    out += Escaped(s.Text);
  }
  out += QLatin1Char('}');
  return out;
}

QString PlainText(const QList<RichSpan>& spans) {
  QString out;
  for (const RichSpan& s : spans) out += s.Text;
  return out;
}

}  // namespace RtfCodec
