#include "cMapView.h"

#include "cCrtInfo.h"
#include "cDeviceIcons.h"
#include "cGisMap.h"
#include "cHawkEye.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

// The map takes drops from the device tree only (and its own icons, dragged inside it).
bool FromTree(const QDropEvent* event) {
  const QObject* source = event->source();
  return source && source->objectName() == QLatin1String("tvTrs");
}

}  // namespace

cMapView::cMapView(QWidget* parent) : QWidget(parent), geometry_(gCrtInfo()) {
  setObjectName(QStringLiteral("picMap"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  picHawk = new cHawkEye(this);
  UpdateHawkEyeFrame();
}

cMapView::~cMapView() = default;

void cMapView::SetPicture(const QImage& picture) {
  picture_ = picture;
  geometry_.Picture = QSizeF(cMapGeometry::PixelsToTwips(picture.width()), cMapGeometry::PixelsToTwips(picture.height()));
  UpdateHawkEyeFrame();
}

void cMapView::ClearPicture() {
  picture_ = QImage();
  geometry_.Picture = QSizeF(cMapGeometry::kNoPictureWidth, cMapGeometry::kNoPictureHeight);
  UpdateHawkEyeFrame();
}

void cMapView::Cls() {
  background_ = QPixmap();
  LinesChanged();
}

void cMapView::LinesChanged() {
  composedDirty_ = true;
  update();
}

void cMapView::PaintMap(bool show) {
  background_ = QPixmap();
  if (show && !picture_.isNull() && width() > 0 && height() > 0) {
    const double scale = gCrtInfo().CrtMapScale;
    // The visible part of the picture, in picture pixels; only what lies inside the
    // picture is drawn, the rest of the view stays blank.
    const QRectF wanted(cMapGeometry::TwipsToPixels(gCrtInfo().CoordLeft), cMapGeometry::TwipsToPixels(gCrtInfo().CoordTop),
                        width() / scale, height() / scale);
    const QRectF source = wanted.intersected(QRectF(picture_.rect()));
    background_ = QPixmap(size());
    background_.fill(Qt::white);
    if (!source.isEmpty()) {
      const QRectF target((source.x() - wanted.x()) * scale, (source.y() - wanted.y()) * scale, source.width() * scale,
                          source.height() * scale);
      QPainter p(&background_);
      p.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1);
      p.drawImage(target, picture_, source);
    }
  }
  LinesChanged();
}

void cMapView::UnloadMapIcons() {
  icons_.clear();
  order_.clear();
  orderDirty_ = true;
  if (dragging_) {
    dragging_ = 0;
    unsetCursor();
  }
  pressed_ = 0;
  LinesChanged();
  picHawk->update();
}

void cMapView::LoadMapIcon(qint32 id) {
  if (id == 0 || icons_.contains(id)) return;
  icons_.insert(id, cMapIcon{});
  orderDirty_ = true;
}

void cMapView::LoadMapLine(qint32 id) {
  auto it = icons_.find(id);
  if (id == 0 || it == icons_.end()) return;
  it->LineLoaded = true;
}

const cMapIcon* cMapView::Icon(qint32 id) const {
  auto it = icons_.constFind(id);
  return it == icons_.constEnd() ? nullptr : &*it;
}

void cMapView::UpdateTwips(const QRectF& twips) {
  update(cMapGeometry::TwipsToPixels(twips).toAlignedRect().adjusted(-1, -1, 1, 1));
}

QRect cMapView::LabelRect(const cMapIcon& icon) const {
  if (icon.Label.isEmpty()) return QRect();
  const QRectF r = cMapGeometry::TwipsToPixels(icon.Rect);
  const int width = icon.LabelWidth + 6;
  return QRect(qRound(r.center().x() - width / 2.0), qRound(r.bottom()) + 1, width, fontMetrics().height() + 2);
}

void cMapView::MeasureLabel(cMapIcon& icon) const {
  const QFontMetrics fm(font());
  icon.LabelWidth = icon.Label.isEmpty() ? 0 : std::min(fm.horizontalAdvance(icon.Label), kLabelPixels);
  // Laid out here, not at every paint: shaping the names was most of a paint's time.
  icon.LabelShown = QStaticText(fm.elidedText(icon.Label, Qt::ElideRight, kLabelPixels));
  icon.LabelShown.setTextFormat(Qt::PlainText);
  icon.LabelShown.prepare(QTransform(), font());
}

void cMapView::UpdateIcon(const cMapIcon& icon, bool nameChanges) {
  UpdateTwips(icon.Rect);
  if (const QRect label = LabelRect(icon); !label.isEmpty()) {
    if (!nameChanges) {
      update(label);
      return;
    }
    // Many names moved at once (a zoom places every icon): making the whole again is
    // cheaper than a region of that many pieces.
    if (!composedDirty_ && damage_.rectCount() < 64)
      damage_ += label;
    else
      composedDirty_ = true;
    update(label);
  }
}

bool cMapView::PlaceIcon(qint32 id, const QRectF& rect, const QPointF& dot) {
  auto it = icons_.find(id);
  if (it == icons_.end()) return false;
  UpdateIcon(*it);
  it->Rect = rect;
  it->Z = ++z_;
  orderDirty_ = true;
  if (it->Dot != dot) {
    it->Dot = dot;
    picHawk->update();
  }
  UpdateIcon(*it);
  return true;
}

bool cMapView::ResizeIcon(qint32 id, const QRectF& rect) {
  auto it = icons_.find(id);
  if (it == icons_.end()) return false;
  if (it->Rect == rect) return true;
  UpdateIcon(*it);
  it->Rect = rect;
  UpdateIcon(*it);
  return true;
}

bool cMapView::SetIconFace(qint32 id, const QString& image, const QString& toolTip, const QString& label) {
  auto it = icons_.find(id);
  if (it == icons_.end()) return false;
  it->ToolTip = toolTip;
  if (it->Image != image || it->Label != label) {
    // A new face alone (an alarm's flashing) leaves the names drawn as they are.
    const bool renamed = it->Label != label;
    UpdateIcon(*it, renamed);
    it->Image = image;
    if (renamed) {
      it->Label = label;
      MeasureLabel(*it);
    }
    UpdateIcon(*it, renamed);
  }
  return true;
}

bool cMapView::PlaceLine(qint32 id, const QLineF& line) {
  auto it = icons_.find(id);
  if (it == icons_.end() || !it->LineLoaded) return false;
  it->Line = line;
  it->LinePlaced = true;
  if (linesVisible_) LinesChanged();
  return true;
}

bool cMapView::SetDotColor(qint32 id, const QColor& color) {
  auto it = icons_.find(id);
  if (it == icons_.end()) return false;
  if (it->DotColor != color) {
    it->DotColor = color;
    picHawk->update();
  }
  return true;
}

void cMapView::SetLinesVisible(bool visible) {
  if (linesVisible_ == visible) return;
  linesVisible_ = visible;
  LinesChanged();
}

qint32 cMapView::IconAt(const QPointF& view) const {
  qint32 best = 0;
  quint64 bestZ = 0;
  for (auto it = icons_.cbegin(); it != icons_.cend(); ++it)
    if (it->Z >= bestZ && it->Rect.contains(view)) {
      best = it.key();
      bestZ = it->Z;
    }
  return best;
}

void cMapView::ShowMarker(const QRectF& rect) {
  if (markerVisible_) UpdateTwips(marker_);
  marker_ = rect;
  markerVisible_ = true;
  UpdateTwips(marker_);
}

void cMapView::HideMarker() {
  if (!markerVisible_) return;
  markerVisible_ = false;
  UpdateTwips(marker_);
}

void cMapView::UpdateHawkEyeFrame() {
  geometry_.View = QSizeF(cMapGeometry::PixelsToTwips(width()), cMapGeometry::PixelsToTwips(height()));
  const int w = qRound(cMapGeometry::TwipsToPixels(geometry_.HawkWidth));
  const int h = std::max(1, qRound(cMapGeometry::TwipsToPixels(geometry_.HawkHeight())));
  picHawk->setGeometry(width() - w, 0, w, h);
  picHawk->SetFrame(geometry_.HawkFrame());
}

const QPixmap& cMapView::IconPixmap(const QString& key, int side) {
  const QString cacheKey = key + QLatin1Char('@') + QString::number(side);
  auto it = pixmaps_.constFind(cacheKey);
  if (it != pixmaps_.constEnd()) return *it;
  if (pixmaps_.size() > 4000) pixmaps_.clear();
  const QImage source = gDeviceIcons().Image32(key);
  QPixmap pixmap;
  if (!source.isNull() && side > 0)
    pixmap = QPixmap::fromImage(source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return *pixmaps_.insert(cacheKey, pixmap);
}

// Drawing every line and name at each paint was most of a paint. Both lie under every
// icon, and change only when placed again (a zoom, a pan, a dragged icon) or the
// picture does: they are drawn once over the picture, only those that cross the view,
// and a name that moves or changes draws again only its old and new places.
void cMapView::SortIcons() const {
  if (!orderDirty_) return;
  order_.clear();
  order_.reserve(icons_.size());
  for (const cMapIcon& icon : icons_) order_.push_back(&icon);
  std::sort(order_.begin(), order_.end(), [](const cMapIcon* a, const cMapIcon* b) { return a->Z < b->Z; });
  orderDirty_ = false;
}

const QPixmap& cMapView::Composed() {
  if (composed_.size() != size()) composedDirty_ = true;
  if (!composedDirty_ && damage_.isEmpty()) return composed_;
  const bool whole = composedDirty_;
  const QRect area = whole ? rect() : damage_.boundingRect().intersected(rect());
  composedDirty_ = false;
  const QRegion damage = damage_;
  damage_ = QRegion();
  if (whole) composed_ = QPixmap(size());
  if (composed_.isNull() || area.isEmpty()) return composed_;
  QPainter p(&composed_);
  if (!whole) p.setClipRegion(damage);
  if (background_.isNull())
    p.fillRect(area, Qt::white);
  else
    p.drawPixmap(area, background_, area);
  if (linesVisible_) {
    const QRectF shown = QRectF(area).adjusted(-1, -1, 1, 1);
    std::vector<QLineF> lines;
    lines.reserve(icons_.size());
    for (const cMapIcon& icon : icons_) {
      if (!icon.LineLoaded || !icon.LinePlaced) continue;
      const QLineF line(cMapGeometry::TwipsToPixels(icon.Line.p1()), cMapGeometry::TwipsToPixels(icon.Line.p2()));
      if (QRectF(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1).intersects(shown)) lines.push_back(line);
    }
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
  }
  // The names, so that an icon placed later lies over a neighbour's name.
  SortIcons();
  p.setFont(font());
  p.setPen(Qt::black);
  for (const cMapIcon* icon : order_) {
    const QRect label = LabelRect(*icon);
    if (label.isEmpty() || !label.intersects(area)) continue;
    p.fillRect(label, QColor(255, 255, 255, 200));
    const QSizeF text = icon->LabelShown.size();
    p.drawStaticText(QPointF(label.x() + (label.width() - text.width()) / 2, label.y() + (label.height() - text.height()) / 2),
                     icon->LabelShown);
  }
  return composed_;
}

void cMapView::paintEvent(QPaintEvent* event) {
  const QPixmap& base = Composed();
  QPainter p(this);
  const QRect dirty = event->rect();
  p.drawPixmap(dirty, base, dirty);
  SortIcons();
  for (const cMapIcon* icon : order_) {
    const QRectF r = cMapGeometry::TwipsToPixels(icon->Rect);
    const QRect at(qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height()));
    if (!at.intersects(dirty) || icon->Image.isEmpty()) continue;
    const QPixmap& pixmap = IconPixmap(icon->Image, at.width());
    if (!pixmap.isNull()) p.drawPixmap(at.topLeft(), pixmap);
  }
  if (markerVisible_) {
    p.setPen(QPen(QColor(255, 128, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cMapGeometry::TwipsToPixels(marker_));
  }
}

void cMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  composedDirty_ = true;
  UpdateHawkEyeFrame();
  if (PictureShown()) PaintMap(true);
}

void cMapView::mousePressEvent(QMouseEvent* event) {
  const QPointF at = ViewPoint(event->position());
  if (!handler_) return;
  if (const qint32 id = IconAt(at)) {
    pressed_ = id;
    handler_->img_MouseDown(id, event->button(), at - icons_.value(id).Rect.topLeft());
  } else {
    pressed_ = -1;
    handler_->picMap_MouseDown(event->button(), at);
  }
}

void cMapView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = ViewPoint(event->position());
  if (!handler_ || dragging_) return;
  const bool held = event->buttons() != Qt::NoButton;
  const qint32 target = held && pressed_ != 0 ? pressed_ : IconAt(at);
  if (target > 0 && icons_.contains(target)) {
    if (handler_->img_MouseMove(target, event->buttons(), at - icons_.value(target).Rect.topLeft())) {
      dragging_ = target;
      const QImage image = gDeviceIcons().Image32(icons_.value(target).Image);
      setCursor(image.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(QPixmap::fromImage(image)));
    }
  } else {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    handler_->picMap_MouseMove(event->buttons(), at);
  }
}

void cMapView::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = ViewPoint(event->position());
  const qint32 pressed = pressed_;
  pressed_ = 0;
  if (!handler_) return;
  if (dragging_) {
    EndIconDrag(at);
    return;
  }
  if (pressed == -1) handler_->picMap_MouseUp(event->button(), at);
}

void cMapView::EndIconDrag(const QPointF& view) {
  const qint32 dragged = dragging_;
  dragging_ = 0;
  handler_->RestoreMapCursor();
  // Released outside the map, or over the hawk-eye: no drop.
  const QPointF pixels = cMapGeometry::TwipsToPixels(view);
  if (!QRectF(rect()).contains(pixels) || QRectF(picHawk->geometry()).contains(pixels)) return;
  if (const qint32 target = IconAt(view))
    handler_->img_DragDrop(target, cGisMap::DragFrom::Icon, dragged, view - icons_.value(target).Rect.topLeft());
  else
    handler_->picMap_DragDrop(cGisMap::DragFrom::Icon, dragged, view);
}

void cMapView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPointF at = ViewPoint(event->position());
  const qint32 id = IconAt(at);
  if (!id || !handler_ || event->button() != Qt::LeftButton) {
    mousePressEvent(event);
    return;
  }
  pressed_ = 0;
  handler_->img_DblClick(id);
}

void cMapView::keyPressEvent(QKeyEvent* event) {
  if (handler_ && handler_->picMap_KeyDown(event->key())) return;
  QWidget::keyPressEvent(event);
}

void cMapView::dragEnterEvent(QDragEnterEvent* event) {
  if (FromTree(event)) event->acceptProposedAction();
}

void cMapView::dragMoveEvent(QDragMoveEvent* event) {
  if (FromTree(event)) event->acceptProposedAction();
}

void cMapView::dropEvent(QDropEvent* event) {
  if (!handler_ || !FromTree(event)) return;
  const QPointF at = ViewPoint(event->position());
  if (picHawk->geometry().contains(event->position().toPoint())) return;
  event->acceptProposedAction();
  if (const qint32 target = IconAt(at))
    handler_->img_DragDrop(target, cGisMap::DragFrom::Tree, 0, at - icons_.value(target).Rect.topLeft());
  else
    handler_->picMap_DragDrop(cGisMap::DragFrom::Tree, 0, at);
}

bool cMapView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const qint32 id = IconAt(ViewPoint(help->pos()));
    if (id && !icons_.value(id).ToolTip.isEmpty())
      QToolTip::showText(help->globalPos(), icons_.value(id).ToolTip, this);
    else
      QToolTip::hideText();
    return true;
  }
  if (event->type() == QEvent::FontChange) {
    for (cMapIcon& icon : icons_) MeasureLabel(icon);
    LinesChanged();
  }
  return QWidget::event(event);
}
