#pragma once
// The report surface on a QPainter whose unit is one twip (the caller scales it by
// dpi / 1440): the printer's page or the preview's picture. Font names the machine
// does not have (the Windows families stored in old settings) print in the report font.
#include "ReportSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPixmap>

class QPainter;

class PainterSurface : public ReportSurface {
 public:
  // Without a painter it only measures.
  PainterSurface(QPainter* painter, double width, double height, QList<QPixmap> icons = {});

  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }
  double Height() const override { return height_; }
  void SetFont(const SurfaceFont& font) override;
  SurfaceFont Font() const override { return font_; }
  double TextWidth(const QString& text) override;
  double TextHeight(const QString& text) override;
  void SetForeColor(quint32 rgb) override { color_ = rgb; }
  quint32 ForeColor() const override { return color_; }
  void PrintText(double x, double y, const QString& text) override;
  void FillRect(double x1, double y1, double x2, double y2, quint32 rgb) override;
  void OutlineRect(double x1, double y1, double x2, double y2, quint32 rgb) override;
  void PaintPicture(int icon, double x, double y, double width, double height) override;

  // The Qt font of a surface font, sized in twips.
  static QFont QtFont(const SurfaceFont& font);

 private:
  QPainter* painter_;
  double width_, height_;
  QList<QPixmap> icons_;
  SurfaceFont font_;
  QFont qfont_;
  QFontMetricsF metrics_{qfont_};
  quint32 color_ = 0;
};
