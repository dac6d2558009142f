#pragma once
// The picture map's coordinate model, without a widget. Every length is in twips:
// picture coordinates (a node's CoordX, CoordY) are twips of the map picture at its
// natural size; view coordinates are twips inside the map view;
//   view = (picture − origin) × scale,   picture = view ÷ scale + origin,
// with the origin (CoordLeft, CoordTop) and the scale (CrtMapScale) kept in gCrtInfo.
// The hawk-eye shows the whole picture reduced by k = picture width ÷ hawk-eye width.
// Pixels appear only in TwipsToPixels and PixelsToTwips.
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class cCrtInfo;

class cMapGeometry {
 public:
  static constexpr double kMinScale = 0.1;
  static constexpr double kMaxScale = 20;
  static constexpr double kScaleStep = 1.2;  // one Page Up or Page Down
  // A press and release this far apart, or more, in either direction is a move.
  static constexpr double kMoveThreshold = 100;
  // The picture space while no picture is loaded.
  static constexpr double kNoPictureWidth = 1024;
  static constexpr double kNoPictureHeight = 768;

  explicit cMapGeometry(cCrtInfo& crt);

  static double TwipsToPixels(double twips);
  static double PixelsToTwips(double pixels);
  static QPointF TwipsToPixels(const QPointF& twips) { return twips / kTwipsPerPixel; }
  static QRectF TwipsToPixels(const QRectF& twips);
  static QPointF PixelsToTwips(const QPointF& pixels) { return pixels * kTwipsPerPixel; }

  // The picture space, the view's size and the hawk-eye's width.
  QSizeF Picture{kNoPictureWidth, kNoPictureHeight};
  QSizeF View;
  double HawkWidth = 2400;
  double HawkHeight() const;

  QPointF ToView(const QPointF& picture) const;
  QPointF ToPicture(const QPointF& view) const;

  // The map's own zoom anchor: the last pointer position over the map or the
  // hawk-eye, in view coordinates. It is written to CoordXMove and CoordYMove as well,
  // but read only from here, so the tree's own writes there never move it.
  void SetAnchor(const QPointF& view);
  QPointF Anchor() const { return anchor_; }

  // Sets the scale keeping the picture point under the anchor in its place; a scale
  // outside kMinScale..kMaxScale is refused (false) and nothing changes.
  bool SetMapScale(double scale);
  // The scale that fits the picture's width into the view, within the bounds.
  double FitScale() const;
  static bool IsMove(const QPointF& from, const QPointF& to);
  // A left drag on the map from down to up (view coordinates): moves the origin
  // against the drag when it is a move (true).
  bool Pan(const QPointF& down, const QPointF& up);

  // Picture length per hawk-eye length.
  double HawkRatio() const;
  // The visible part of the picture, in hawk-eye coordinates.
  QRectF HawkFrame() const;
  QPointF HawkPoint(const QPointF& picture) const { return picture / HawkRatio(); }
  // The pointer over the hawk-eye: the anchor moves to the place it points at, so
  // that a zoom key keeps that place still.
  void HawkHover(const QPointF& hawk);
  // A click in the hawk-eye centres the visible part on the clicked point.
  void HawkClick(const QPointF& hawk);

  // The side of a node's icon: gMapIconSize × scale, at most twice gMapIconSize.
  static double IconSide(double scale);
  // The icon of a node at the picture position, in view coordinates.
  QRectF IconRect(const QPointF& picture) const;

 private:
  static constexpr double kTwipsPerPixel = 15;
  cCrtInfo& crt_;
  QPointF anchor_;
};
