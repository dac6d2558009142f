#include "MapIconZoom.h"

#include "cCrtInfo.h"

#include <algorithm>

qint16 gIconZoomStep = 0;

float MapIconZoomSize(qint16 step) {
  if (step > 10) return gMapIconSize;
  return static_cast<float>(step + 1) * gMapIconSize;
}

QRectF ZoomMapIcon(const QRectF& icon, float size, double scale) {
  const double half = std::min(static_cast<double>(size) * scale / 2, static_cast<double>(gMapIconSize));
  const QPointF centre = icon.center();
  return QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
}
