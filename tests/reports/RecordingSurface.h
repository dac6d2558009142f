#pragma once
// A report surface that records what is drawn on it, with metrics of its own that no
// installed font changes: a Latin character is half the font size wide, any other a
// whole one (20 twips a point), and every text 1.25 times the size high.
#include "ReportSurface.h"

#include <QList>
#include <QString>

struct RecordedText {
  double X, Y;
  QString Text;
  SurfaceFont Font;
  quint32 Color;
};

struct RecordedRect {
  double X1, Y1, X2, Y2;
  quint32 Color;
  bool Filled;
};

struct RecordedPicture {
  int Icon;
  double X, Y, Width, Height;
};

class RecordingSurface : public ReportSurface {
 public:
  RecordingSurface(double width = 11906, double height = 16838) : width_(width), height_(height) {}
  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }
  double Height() const override { return height_; }
  void SetFont(const SurfaceFont& font) override { font_ = font; }
  SurfaceFont Font() const override { return font_; }
  double TextWidth(const QString& text) override {
    double w = 0;
    for (QChar c : text)
      if (c != u'\r') w += (c.unicode() < 0x80 ? 10 : 20) * font_.Size;
    return w;
  }
  double TextHeight(const QString&) override { return 25 * font_.Size; }
  void SetForeColor(quint32 rgb) override { color_ = rgb; }
  quint32 ForeColor() const override { return color_; }
  void PrintText(double x, double y, const QString& text) override { Texts.append({x, y, text, font_, color_}); }
  void FillRect(double x1, double y1, double x2, double y2, quint32 rgb) override {
    Rects.append({x1, y1, x2, y2, rgb, true});
  }
  void OutlineRect(double x1, double y1, double x2, double y2, quint32 rgb) override {
    Rects.append({x1, y1, x2, y2, rgb, false});
  }
  void PaintPicture(int icon, double x, double y, double width, double height) override {
    Pictures.append({icon, x, y, width, height});
  }

  // The texts printed, in order.
  QStringList Printed() const {
    QStringList out;
    for (const RecordedText& t : Texts) out << t.Text;
    return out;
  }
  const RecordedText* Find(const QString& text) const {
    for (const RecordedText& t : Texts)
      if (t.Text == text) return &t;
    return nullptr;
  }

  QList<RecordedText> Texts;
  QList<RecordedRect> Rects;
  QList<RecordedPicture> Pictures;

 private:
  double width_, height_;
  SurfaceFont font_{QStringLiteral("Arial"), 9};
  quint32 color_ = 0;
};
