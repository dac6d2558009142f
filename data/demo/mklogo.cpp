// Draws the demo station's logo: a coaxial cable end over a blue field, with the
// rising arcs of a signal. Shapes only, so it needs no fonts or display.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: veltrim_mklogo OUTPUT.png\n");
    return 2;
  }
  QImage image(96, 96, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(22, 78, 150));
  p.drawRoundedRect(QRectF(2, 2, 92, 92), 14, 14);
  // Signal arcs.
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(QColor(120, 200, 255), 5, Qt::SolidLine, Qt::RoundCap));
    const qreal r = 18 + 14 * i;
    p.drawArc(QRectF(30 - r, 66 - r, 2 * r, 2 * r), 0 * 16, 90 * 16);
  }
  // The cable end: jacket, dielectric, centre conductor.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 235, 235));
  p.drawEllipse(QPointF(30, 66), 14, 14);
  p.setBrush(QColor(250, 190, 40));
  p.drawEllipse(QPointF(30, 66), 8, 8);
  p.setBrush(QColor(200, 80, 30));
  p.drawEllipse(QPointF(30, 66), 3, 3);
  p.end();
  return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
