#include "DownStateImage.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap draw(const QString& key) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (key == QLatin1String("Go") || key == QLatin1String("Go2")) {
    // A blue arrow: on its way; the lighter one alternates with it while answers come.
    p.setPen(Qt::NoPen);
    p.setBrush(key == QLatin1String("Go") ? QColor(0x1E, 0x63, 0xC8) : QColor(0x6F, 0xA8, 0xF0));
    QPainterPath arrow;
    arrow.moveTo(2, 5);
    arrow.lineTo(8, 5);
    arrow.lineTo(8, 1);
    arrow.lineTo(15, 8);
    arrow.lineTo(8, 15);
    arrow.lineTo(8, 11);
    arrow.lineTo(2, 11);
    arrow.closeSubpath();
    p.drawPath(arrow);
  } else if (key == QLatin1String("OK")) {
    // A green disc with a tick: answered.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x9D, 0x3A));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12, 5)}));
  } else if (key == QLatin1String("TimeOut")) {
    // A red disc with a cross: no answer.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD0, 0x2B, 0x2B));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
  } else {
    return QPixmap();
  }
  return pm;
}

}  // namespace

QPixmap DownStateImage(const QString& key) {
  static QHash<QString, QPixmap> cache;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.insert(key, draw(key));
  return *it;
}
