#pragma once
// What a report page is drawn on: the printer's page or the preview's picture, in twips.
// Positions are the top-left corner of the text or the rectangle.
#include <QString>

struct SurfaceFont {
  QString Name;
  double Size = 9;  // points
  bool Bold = false, Italic = false, Underline = false;

  bool operator==(const SurfaceFont&) const = default;
};

class ReportSurface {
 public:
  virtual ~ReportSurface() = default;
  // The inner size and the outer height, twips.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  virtual double Height() const = 0;
  virtual void SetFont(const SurfaceFont& font) = 0;
  virtual SurfaceFont Font() const = 0;
  virtual double TextWidth(const QString& text) = 0;
  virtual double TextHeight(const QString& text) = 0;
  virtual void SetForeColor(quint32 rgb) = 0;
  virtual quint32 ForeColor() const = 0;
  // The text in the fore colour, its top-left corner at (x, y).
  virtual void PrintText(double x, double y, const QString& text) = 0;
  // The rectangle from (x1, y1) to (x2, y2), filled or outlined in the colour.
  virtual void FillRect(double x1, double y1, double x2, double y2, quint32 rgb) = 0;
  virtual void OutlineRect(double x1, double y1, double x2, double y2, quint32 rgb) = 0;
  // The list's icon number `icon`, in the rectangle.
  virtual void PaintPicture(int icon, double x, double y, double width, double height) = 0;
};
