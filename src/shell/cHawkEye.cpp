#include "cHawkEye.h"

#include "cGisMap.h"
#include "cMapView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

cHawkEye::cHawkEye(cMapView* map) : QWidget(map), map_(map) {
  setObjectName(QStringLiteral("picHawk"));
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void cHawkEye::SetFrame(const QRectF& frame) {
  if (frame == frame_) return;
  frame_ = frame;
  update();
}

void cHawkEye::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), BackColor());
  // The dots: the selected node's (red) over the others.
  const auto dot = [&](const cMapIcon& icon) {
    const QPointF at = cMapGeometry::TwipsToPixels(icon.Dot);
    p.fillRect(QRectF(at.x() - 1, at.y(), 2, 2), icon.DotColor);
  };
  const cMapIcon* selected = nullptr;
  for (const cMapIcon& icon : map_->Icons()) {
    if (icon.DotColor != QColor(0, 0, 255)) {
      selected = &icon;
      continue;
    }
    dot(icon);
  }
  if (selected) dot(*selected);
  p.setPen(QPen(FrameColor(), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(cMapGeometry::TwipsToPixels(frame_).adjusted(0, 0, -1, -1));
  p.setPen(QColor(96, 96, 96));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void cHawkEye::mouseMoveEvent(QMouseEvent* event) {
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  unsetCursor();
  map_->unsetCursor();
  if (handler_) handler_->picHawk_MouseMove(cMapGeometry::PixelsToTwips(event->position()));
}

void cHawkEye::mousePressEvent(QMouseEvent* event) {
  if (handler_) handler_->picHawk_MouseDown(event->button(), cMapGeometry::PixelsToTwips(event->position()));
}

void cHawkEye::keyPressEvent(QKeyEvent* event) {
  if (handler_ && handler_->picHawk_KeyDown(event->key())) return;
  QWidget::keyPressEvent(event);
}
