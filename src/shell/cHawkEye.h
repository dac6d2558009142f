#pragma once
// The hawk-eye picHawk in the map view's top-right corner: the whole picture space
// reduced, a dot for every node and the frame shpHawk around the visible part.
// Pointing at it moves the zoom anchor there; a left click centres the view on the
// clicked place (cGisMap).
#include <QWidget>

class cGisMap;
class cMapView;

class cHawkEye : public QWidget {
  Q_OBJECT
 public:
  explicit cHawkEye(cMapView* map);
  void SetHandler(cGisMap* handler) { handler_ = handler; }
  // shpHawk, in hawk-eye twips.
  QRectF Frame() const { return frame_; }
  void SetFrame(const QRectF& frame);

  static QColor BackColor() { return QColor(232, 238, 244); }
  static QColor FrameColor() { return QColor(0, 128, 0); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  cMapView* map_;
  cGisMap* handler_ = nullptr;
  QRectF frame_;
};
