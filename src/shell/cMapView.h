#pragma once
// The map view picMap: the stretched visible part of the map picture, one icon per
// node with its topology line, the selection marker and, in the top-right corner, the
// hawk-eye picHawk. It draws and hit-tests; what a key, a click or a drop means is
// cGisMap's. Positions are view twips (cMapGeometry); only the painting and the
// mouse handling meet pixels.
#include "cMapGeometry.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPixmap>
#include <QRegion>
#include <QStaticText>
#include <QWidget>

class cGisMap;
class cHawkEye;

// One node's icon (the element of img), its line (linLink) and its hawk-eye dot (linHawk).
struct cMapIcon {
  QRectF Rect;      // view twips
  QString Image;    // the key in the device image lists
  QString ToolTip;
  QString Label;    // the node's name, written under the icon
  QStaticText LabelShown;  // the name as written (cut to kLabelPixels), laid out once
  int LabelWidth = 0;      // its pixels; both made when the name or the font changes
  bool LineLoaded = false;
  bool LinePlaced = false;
  QLineF Line;      // view twips, from the icon's centre to its parent's
  QPointF Dot;      // hawk-eye twips
  QColor DotColor{0, 0, 255};
  quint64 Z = 0;    // the icon placed last lies on top
};

class cMapView : public QWidget {
  Q_OBJECT
 public:
  explicit cMapView(QWidget* parent = nullptr);
  ~cMapView() override;

  cMapGeometry& Geometry() { return geometry_; }
  const cMapGeometry& Geometry() const { return geometry_; }
  // The routines that answer keys, clicks and drops.
  void SetHandler(cGisMap* handler) { handler_ = handler; }
  cHawkEye* picHawk;

  // The map picture at natural size (picSouse); its size in twips is the picture space.
  void SetPicture(const QImage& picture);
  // No picture: the picture space is 1024 × 768 twips.
  void ClearPicture();
  bool HasPicture() const { return !picture_.isNull(); }
  // Forgets the painted picture (Cls); the icons stay.
  void Cls();
  // Paints the visible part of the picture once into the view; with show false, or
  // without a picture, the view stays blank.
  void PaintMap(bool show);
  bool PictureShown() const { return !background_.isNull(); }

  void UnloadMapIcons();
  void LoadMapIcon(qint32 id);
  void LoadMapLine(qint32 id);
  bool HasIcon(qint32 id) const { return icons_.contains(id); }
  const cMapIcon* Icon(qint32 id) const;
  QList<qint32> IconIds() const { return icons_.keys(); }
  const QHash<qint32, cMapIcon>& Icons() const { return icons_; }
  int IconCount() const { return static_cast<int>(icons_.size()); }
  // Gives the icon its place and brings it to the front; false when it is not loaded.
  bool PlaceIcon(qint32 id, const QRectF& rect, const QPointF& dot);
  bool ResizeIcon(qint32 id, const QRectF& rect);
  bool SetIconFace(qint32 id, const QString& image, const QString& toolTip, const QString& label = QString());
  // Where an icon's name is written, in pixels; empty without a name.
  QRect LabelRect(const cMapIcon& icon) const;
  // The line is drawn once it is loaded and placed.
  bool PlaceLine(qint32 id, const QLineF& line);
  bool SetDotColor(qint32 id, const QColor& color);
  void SetLinesVisible(bool visible);
  bool LinesVisible() const { return linesVisible_; }
  // The topmost icon under a view point; 0 when none.
  qint32 IconAt(const QPointF& view) const;

  // The selection marker shpC; its tag names the node it marks.
  QString MarkerTag;
  void ShowMarker(const QRectF& rect);
  void HideMarker();
  bool MarkerVisible() const { return markerVisible_; }
  QRectF Marker() const { return marker_; }

  // Sizes and places the hawk-eye from the geometry and redraws its frame.
  void UpdateHawkEyeFrame();

  // The icon being dragged (0 when none).
  qint32 DraggedIcon() const { return dragging_; }

  // The widest name written under an icon; a longer one ends in "…" (its tip holds it).
  static constexpr int kLabelPixels = 150;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QPointF ViewPoint(const QPointF& pixels) const { return cMapGeometry::PixelsToTwips(pixels); }
  const QPixmap& IconPixmap(const QString& key, int side);
  void UpdateTwips(const QRectF& twips);
  // Repaints the icon with its name; the name is drawn again when it moves or changes.
  void UpdateIcon(const cMapIcon& icon, bool nameChanges = true);
  void MeasureLabel(cMapIcon& icon) const;
  // The picture with the lines and the names drawn over it, made again only where
  // one of them changed.
  const QPixmap& Composed();
  // The lines (or the picture) changed: the whole of it is made again.
  void LinesChanged();
  void SortIcons() const;
  void EndIconDrag(const QPointF& view);

  cMapGeometry geometry_;
  cGisMap* handler_ = nullptr;
  QImage picture_;
  QPixmap background_;
  QPixmap composed_;
  bool composedDirty_ = true;
  QRegion damage_;  // where names moved or changed since it was made
  QHash<qint32, cMapIcon> icons_;
  mutable std::vector<const cMapIcon*> order_;
  mutable bool orderDirty_ = true;
  quint64 z_ = 0;
  bool linesVisible_ = true;
  bool markerVisible_ = false;
  QRectF marker_;
  QHash<QString, QPixmap> pixmaps_;
  // Who receives the moves while a button is held: an icon, the map (-1) or none (0).
  qint32 pressed_ = 0;
  qint32 dragging_ = 0;
};
