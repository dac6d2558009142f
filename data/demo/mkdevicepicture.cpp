// Draws the picture a property window shows for a device model without one of its
// own (TrsPic/Default.bmp): a grey equipment housing with a fibre port, RF ports and
// status lamps. Shapes only, so it needs no fonts or display.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: veltrim_mkdevicepicture OUTPUT.bmp\n");
    return 2;
  }
  QImage image(144, 144, QImage::Format_RGB32);
  image.fill(QColor(240, 240, 240));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Housing with its lid line.
  p.setPen(QPen(QColor(90, 90, 90), 2));
  p.setBrush(QColor(176, 184, 192));
  p.drawRoundedRect(QRectF(14, 30, 116, 84), 8, 8);
  p.drawLine(QPointF(14, 50), QPointF(130, 50));
  // Status lamps.
  const QColor lamps[] = {QColor(40, 190, 60), QColor(40, 190, 60), QColor(230, 190, 30)};
  for (int i = 0; i < 3; ++i) {
    p.setBrush(lamps[i]);
    p.drawEllipse(QPointF(28 + i * 14, 40), 4, 4);
  }
  // Fibre port (blue) and three RF ports.
  p.setBrush(QColor(40, 100, 190));
  p.drawRect(QRectF(24, 66, 18, 14));
  p.setBrush(QColor(210, 170, 60));
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(68 + i * 22, 90), 7, 7);
  p.setBrush(QColor(60, 60, 60));
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(68 + i * 22, 90), 2.5, 2.5);
  p.end();
  return image.save(QString::fromLocal8Bit(argv[1]), "BMP") ? 0 : 1;
}
