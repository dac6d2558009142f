#include "cGisMap.h"

#include "Guarded.h"
#include "MapIconZoom.h"
#include "StationFolder.h"
#include "cCrtInfo.h"
#include "cDeviceTree.h"
#include "cDirInfo.h"
#include "cDirInfos.h"
#include "cHawkEye.h"
#include "cMapView.h"
#include "ModFunction.h"
#include "modlanguage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSet>
#include <QTreeWidgetItem>

VELTRIM_LANG_SECTION("cGisMap")

namespace {

// The arrow with the hourglass while a picture is read or painted.
class BusyCursor {
 public:
  BusyCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      QGuiApplication::setOverrideCursor(Qt::BusyCursor);
      set_ = true;
    }
  }
  ~BusyCursor() {
    if (set_) QGuiApplication::restoreOverrideCursor();
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool set_ = false;
};

QString MarkerTagOf(qint32 dirId) { return QString::number(dirId); }

}  // namespace

qint32 cGisMap::gLastHighlightedDirId = 0;

cGisMap::cGisMap(cDeviceTree& tree, cMapView* picMap, Hooks hooks)
    : tree_(tree), picMap_(picMap), hooks_(std::move(hooks)) {
  picMap_->SetHandler(this);
  picMap_->picHawk->SetHandler(this);
  RestoreMapCursor();
  // A new view holds no icons yet: the first node shown builds its map, whatever map
  // an earlier view showed.
  gCrtInfo().RootDirInMap = nullptr;
}

cGisMap::~cGisMap() {
  picMap_->SetHandler(nullptr);
  picMap_->picHawk->SetHandler(nullptr);
}

QString cGisMap::GisMapFolder() { return StationFolder::FilePath(QStringLiteral("GISMap")); }

std::optional<QString> cGisMap::ChooseMapPicture(QWidget* parent, const QString& folder) {
  QDir().mkpath(folder);
  const QString path = QFileDialog::getOpenFileName(parent, LangText(4), folder,
                                                    LangText(5) + QStringLiteral(" (*.jpg *.jpeg *.png *.bmp)"));
  if (path.isEmpty()) return std::nullopt;
  QString problem;
  const std::optional<QString> name = AdoptPicture(path, folder, &problem);
  if (!name) ShowStatusMessage(problem, true);
  return name;
}

std::optional<QString> cGisMap::AdoptPicture(const QString& path, const QString& folder, QString* problem) {
  const QFileInfo chosen(path);
  const QString name = chosen.fileName();
  const QFileInfo kept(QDir(folder).filePath(name));
  if (kept.exists() && kept.canonicalFilePath() == chosen.canonicalFilePath()) return name;
  if (kept.exists()) {
    *problem = LangText(6).arg(name);
    return std::nullopt;
  }
  QDir().mkpath(folder);
  if (!QFile::copy(path, kept.filePath())) {
    *problem = LangText(2).arg(name);
    return std::nullopt;
  }
  return name;
}

std::shared_ptr<cDirInfo> cGisMap::GetMyGisDir(const std::shared_ptr<cDirInfo>& dir, bool singleMap) {
  QSet<qint32> met;
  for (auto d = dir; d; d = d->ParentDir()) {
    if (met.contains(d->DirID)) return nullptr;  // a stored loop never reaches a map node
    met.insert(d->DirID);
    if (d->DirType == cDirInfo::kRoot) return d;
    if (!singleMap && (d->DirType == cDirInfo::kSmartHeadEnd || d->DirType == cDirInfo::kProxyHeadEnd)) return d;
  }
  return nullptr;
}

std::shared_ptr<cDirInfo> cGisMap::GetMyGisDir(const std::shared_ptr<cDirInfo>& dir) const {
  return GetMyGisDir(dir, hooks_.SingleMap && hooks_.SingleMap());
}

std::shared_ptr<cDirInfo> cGisMap::DirSelected() const { return hooks_.DirSelected ? hooks_.DirSelected() : nullptr; }

void cGisMap::SelectTreeSelection() {
  if (hooks_.SelectTreeNode && hooks_.SelectedNode) hooks_.SelectTreeNode(hooks_.SelectedNode());
}

void cGisMap::ShowInGIS(const std::shared_ptr<cDirInfo>& dir) {
  const auto map = GetMyGisDir(dir);
  if (!map) return;
  auto& shown = gCrtInfo().RootDirInMap;
  if (!shown || shown->DirID != map->DirID) {
    shown = map;
    tag_.clear();
    ShowDirMap(map);
  }
  ReflashImg(dir);
}

void cGisMap::ShowDirMap(const std::shared_ptr<cDirInfo>& dir) {
  if (!MapTabShown() || !dir) return;
  LoadDirMap(dir, false);
  RedrawTP(dir);
}

QImage cGisMap::ReadPicture(const QString& map, QString* problem) const {
  problem->clear();
  if (map.isEmpty()) return QImage();
  const QString path = GisMapFolder() + QLatin1Char('/') + map;
  if (!QFileInfo(path).isFile()) {
    *problem = LangText(1).arg(map);
    return QImage();
  }
  QImageReader reader(path);
  const QSize size = reader.size();
  if (!size.isValid()) {
    *problem = LangText(2).arg(map);
    return QImage();
  }
  if (qint64(size.width()) * size.height() > kMaxPicturePixels) {
    *problem = LangText(3).arg(map).arg(size.width()).arg(size.height());
    return QImage();
  }
  // Room for the largest picture taken, at four bytes a pixel.
  reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
  QImage picture = reader.read();
  if (picture.isNull()) *problem = LangText(2).arg(map);
  return picture;
}

void cGisMap::LoadDirMap(const std::shared_ptr<cDirInfo>& dir, bool ask) {
  if (!MapTabShown() || !dir) return;
  if (ask) {
    if (!hooks_.ChoosePicture) return;
    const std::optional<QString> chosen = hooks_.ChoosePicture(GisMapFolder());
    if (!chosen) return;
    dir->Map = QFileInfo(*chosen).fileName();
    if (hooks_.SaveDir) hooks_.SaveDir(*dir);
  }
  QImage picture;
  {
    BusyCursor busy;
    picture = ReadPicture(dir->Map, &pictureProblem_);
  }
  if (picture.isNull()) {
    picMap_->ClearPicture();
    picMap_->Cls();
    if (!pictureProblem_.isEmpty() && hooks_.StatusText) hooks_.StatusText(pictureProblem_);
    // A newly shown map without a picture still opens at natural size at its top-left
    // corner, not at the pan and zoom of the map shown before.
    if (tag_.isEmpty()) {
      tag_ = QStringLiteral("OK");
      gCrtInfo().CoordLeft = 0;
      gCrtInfo().CoordTop = 0;
      gCrtInfo().CrtMapScale = 1.0;
      UpdateHawkEyeFrame();
    }
    return;
  }
  picMap_->SetPicture(picture);
  LoadMapPicture(0, 0, picMap_->Geometry().FitScale());
}

void cGisMap::LoadMapPicture(double left, double top, double scale) {
  cCrtInfo& c = gCrtInfo();
  if (tag_.isEmpty()) {
    tag_ = QStringLiteral("OK");
    c.CoordLeft = 0;
    c.CoordTop = 0;
    c.CrtMapScale = 1.0;
  } else if (left == c.CoordLeft && top == c.CoordTop && scale == c.CrtMapScale) {
    return;
  } else {
    c.CoordLeft = left;
    c.CoordTop = top;
    c.CrtMapScale = scale;
  }
  PaintMap();
  PlaceMapIcons();
}

void cGisMap::PaintMap() {
  BusyCursor busy;
  picMap_->PaintMap(!hooks_.ShowMap || hooks_.ShowMap());
}

void cGisMap::UnloadMapIcons() { picMap_->UnloadMapIcons(); }

void cGisMap::RedrawTP(const std::shared_ptr<cDirInfo>& dir) {
  if (!dir) return;
  const bool single = hooks_.SingleMap && hooks_.SingleMap();
  UnloadMapIcons();
  picMap_->SetLinesVisible(!hooks_.ShowLine || hooks_.ShowLine());
  const QTreeWidgetItem* node = tree_.GetNodeByDirId(dir->DirID);
  ShowDirOnMap(dir);
  if (node) ShowChildNodes(node, single);
}

void cGisMap::ShowDirOnMap(const std::shared_ptr<cDirInfo>& dir) {
  picMap_->LoadMapIcon(dir->DirID);
  const auto& shown = gCrtInfo().RootDirInMap;
  if (!shown || shown->DirID != dir->DirID) picMap_->LoadMapLine(dir->DirID);
  ReflashImg(dir);
}

void cGisMap::ShowChildNodes(const QTreeWidgetItem* node, bool single) {
  for (int i = 0; i < node->childCount(); ++i) {
    const QTreeWidgetItem* child = node->child(i);
    const auto dir = GetDirByNodeKey(KeyOf(child));
    if (!dir) continue;
    // A head-end with a map of its own is left off its parent's map, with its subtree.
    if (!single && (dir->DirType == cDirInfo::kSmartHeadEnd || dir->DirType == cDirInfo::kProxyHeadEnd)) continue;
    ShowDirOnMap(dir);
    ShowChildNodes(child, single);
  }
}

void cGisMap::ReflashImg(const std::shared_ptr<cDirInfo>& dir) {
  if (!MapTabShown() || !dir) return;
  MarkSelectedDir(*dir);
  PlaceDirLine(dir->DirID);
  PlaceChildLines(*dir);
  const QTreeWidgetItem* node = tree_.GetNodeByDirId(dir->DirID);
  // The tip is the node's text; under the icon stands its name alone (a device's
  // without the bracketed addresses), short enough not to cover its neighbours.
  const auto trs = dir->IncludedTrs();
  const QString tip = node ? node->text(0) : QString();
  const QString name = trs ? TrsNodeText(*trs, false, false, false) : QString();
  picMap_->SetIconFace(dir->DirID, dir->GetDirIconName(), tip, name.trimmed().isEmpty() ? tip : name);
}

void cGisMap::MarkSelectedDir(const cDirInfo& dir) {
  const auto selected = DirSelected();
  if (selected && selected->DirID == dir.DirID) {
    QRectF marker = picMap_->Marker();
    marker.moveCenter(QPointF(dir.CoordXRelative(), dir.CoordYRelative()));
    if (picMap_->MarkerVisible()) picMap_->ShowMarker(marker);
  }
  PlaceDirIcon(dir, dir.CoordXRelative(), dir.CoordYRelative());
}

void cGisMap::PlaceDirIcon(const cDirInfo& dir, double x, double y) {
  const cMapGeometry& g = picMap_->Geometry();
  const double h = cMapGeometry::IconSide(gCrtInfo().CrtMapScale) / 2;
  picMap_->PlaceIcon(dir.DirID, QRectF(x - h, y - h, 2 * h, 2 * h), g.HawkPoint(QPointF(dir.CoordX, dir.CoordY)));
}

void cGisMap::PlaceDirLine(qint32 id) {
  if (id == 0) return;
  const QTreeWidgetItem* node = tree_.GetNodeByDirId(id);
  if (!node || !node->parent()) return;
  const cMapIcon* icon = picMap_->Icon(id);
  const cMapIcon* parent = picMap_->Icon(GetDirIdByNode(node->parent()));
  if (!icon || !parent) return;
  picMap_->PlaceLine(id, QLineF(icon->Rect.center(), parent->Rect.center()));
}

void cGisMap::PlaceChildLines(const cDirInfo& dir) {
  const QTreeWidgetItem* node = tree_.GetNodeByDirId(dir.DirID);
  if (!node) return;
  for (int i = 0; i < node->childCount(); ++i) PlaceDirLine(GetDirIdByNode(node->child(i)));
}

void cGisMap::PlaceMapIcons() {
  UpdateHawkEyeFrame();
  for (qint32 id : picMap_->IconIds())
    if (const auto dir = gDirInfos().Item(id)) ReflashImg(dir);
  SelectTreeSelection();
}

void cGisMap::UpdateHawkEyeFrame() { picMap_->UpdateHawkEyeFrame(); }

void cGisMap::ShowSelectionShape(double side) {
  const auto selected = DirSelected();
  if (!selected) return;
  picMap_->HideMarker();
  QRectF marker(0, 0, side, side);
  marker.moveCenter(QPointF(selected->CoordXRelative(), selected->CoordYRelative()));
  picMap_->ShowMarker(marker);
}

void cGisMap::HighlightSelectedDirIcon() {
  const auto selected = DirSelected();
  if (!selected) return;
  const double scale = gCrtInfo().CrtMapScale;
  if (gLastHighlightedDirId == 0) gLastHighlightedDirId = selected->DirID;
  if (selected->DirID != gLastHighlightedDirId) {
    if (const cMapIcon* previous = picMap_->Icon(gLastHighlightedDirId)) {
      picMap_->ResizeIcon(gLastHighlightedDirId, ZoomMapIcon(previous->Rect, gMapIconSize, scale));
      picMap_->SetDotColor(gLastHighlightedDirId, DotColor());
    }
    gLastHighlightedDirId = selected->DirID;
  }
  picMap_->SetDotColor(selected->DirID, SelectedDotColor());
  // One growth step a tick.
  if (gIconZoomStep < 10) {
    ++gIconZoomStep;
    if (const cMapIcon* icon = picMap_->Icon(selected->DirID))
      picMap_->ResizeIcon(selected->DirID, ZoomMapIcon(icon->Rect, MapIconZoomSize(gIconZoomStep), scale));
  }
}

void cGisMap::MoveDirTo(const std::shared_ptr<cDirInfo>& dir, const QPointF& picture) {
  dir->CoordX = static_cast<float>(picture.x());
  dir->CoordY = static_cast<float>(picture.y());
  if (hooks_.SaveDir) hooks_.SaveDir(*dir);
  ShowInGIS(dir);
}

bool cGisMap::SetMapScale(double scale) {
  if (!picMap_->Geometry().SetMapScale(scale)) return false;
  RedrawMap();
  return true;
}

void cGisMap::RedrawMap() {
  picMap_->Cls();
  PlaceMapIcons();
  mapRepaintTicks_ = 0;
}

void cGisMap::mnuMapScaleFix_Click() { LoadMapPicture(0, 0, picMap_->Geometry().FitScale()); }

void cGisMap::mnuMapRefresh_Click() {
  PaintMap();
  PlaceMapIcons();
}

void cGisMap::tmrFalsh_Timer() {
  // The device list is always visible in its tab, so every tick hides the marker first.
  picMap_->HideMarker();
  if (!MapTabShown()) return;
  const auto selected = DirSelected();
  if (!selected) return;
  const QString tag = MarkerTagOf(selected->DirID);
  if (picMap_->MarkerTag != tag) {
    markerStep_ = 0;
    picMap_->MarkerTag = tag;
  }
  if (markerStep_ < 13) {
    ++markerStep_;
    ShowSelectionShape((markerStep_ + 2) * 60.0);
  } else if (markerStep_ < 150) {
    ++markerStep_;
  } else {
    markerStep_ = 0;
  }
  HighlightSelectedDirIcon();
  if (mapRepaintTicks_ < 20) {
    ++mapRepaintTicks_;
  } else if (mapRepaintTicks_ == 20) {
    mapRepaintTicks_ = 1000;
    PaintMap();
  }
}

bool cGisMap::picMap_KeyDown(int key) {
  switch (key) {
    case Qt::Key_PageUp: SetMapScale(gCrtInfo().CrtMapScale * cMapGeometry::kScaleStep); return true;
    case Qt::Key_PageDown: SetMapScale(gCrtInfo().CrtMapScale / cMapGeometry::kScaleStep); return true;
    case Qt::Key_F5: mnuMapRefresh_Click(); return true;
    default: return false;
  }
}

bool cGisMap::picHawk_KeyDown(int key) {
  if (key != Qt::Key_PageUp && key != Qt::Key_PageDown) return false;
  return picMap_KeyDown(key);
}

void cGisMap::picHawk_MouseMove(const QPointF& at) { picMap_->Geometry().HawkHover(at); }

void cGisMap::picHawk_MouseDown(Qt::MouseButton button, const QPointF& at) {
  if (button != Qt::LeftButton) return;
  picMap_->Geometry().HawkClick(at);
  RedrawMap();
}

void cGisMap::RestoreMapCursor() { picMap_->setCursor(Qt::OpenHandCursor); }

void cGisMap::picMap_MouseDown(Qt::MouseButton button, const QPointF& at) {
  if (button == Qt::LeftButton) {
    gCrtInfo().CoordXDown = static_cast<float>(at.x());
    gCrtInfo().CoordYDown = static_cast<float>(at.y());
    down_ = at;
    mapHeld_ = true;
    picMap_->setCursor(Qt::ClosedHandCursor);
  } else if (button == Qt::RightButton) {
    if (hooks_.PopupMapMenu) hooks_.PopupMapMenu();
  }
}

void cGisMap::picMap_MouseMove(Qt::MouseButtons, const QPointF& at) {
  picMap_->Geometry().SetAnchor(at);
  if (!mapHeld_) RestoreMapCursor();
}

void cGisMap::picMap_MouseUp(Qt::MouseButton, const QPointF& at) {
  if (!mapHeld_) return;
  mapHeld_ = false;
  RestoreMapCursor();
  if (!picMap_->Geometry().Pan(down_, at)) return;
  RedrawMap();
  SelectTreeSelection();
}

void cGisMap::picMap_DragDrop(DragFrom source, qint32 sourceIndex, const QPointF& at) {
  Guarded(QStringLiteral("frmMain.picMap_DragDrop"), [&] {
    std::shared_ptr<cDirInfo> dir;
    if (source == DragFrom::Icon) {
      dir = gDirInfos().Item(sourceIndex);
    } else if (source == DragFrom::Tree) {
      if (auto* const* node = std::get_if<QTreeWidgetItem*>(&gCrtInfo().objDrag))
        dir = GetDirByNodeKey(KeyOf(*node));
    }
    if (!dir) return;
    MoveDirTo(dir, picMap_->Geometry().ToPicture(at));
    SelectTreeSelection();
  });
}

void cGisMap::img_DblClick(qint32 index) {
  const auto dir = GetDirByNodeKey(KeyOf(tree_.GetNodeByDirId(index)));
  if (dir && hooks_.ShowProperty) hooks_.ShowProperty(dir);
}

void cGisMap::img_MouseDown(qint32 index, Qt::MouseButton button, const QPointF& inIcon) {
  QTreeWidgetItem* node = tree_.GetNodeByDirId(index);
  if (button == Qt::LeftButton) {
    gCrtInfo().CoordXDown = static_cast<float>(inIcon.x());
    gCrtInfo().CoordYDown = static_cast<float>(inIcon.y());
    down_ = inIcon;
    if (hooks_.SelectTreeNode) hooks_.SelectTreeNode(node);
  } else if (button == Qt::RightButton) {
    if (hooks_.SelectTreeNode && (!hooks_.SelectedNode || hooks_.SelectedNode() != node)) hooks_.SelectTreeNode(node);
    if (const auto dir = gDirInfos().Item(index); dir && hooks_.PopupMenu) hooks_.PopupMenu(dir);
  }
}

bool cGisMap::img_MouseMove(qint32 index, Qt::MouseButtons buttons, const QPointF& inIcon) {
  if (hooks_.LockCoord && hooks_.LockCoord()) return false;
  if (!(buttons & Qt::LeftButton)) return false;
  if (picMap_->MarkerTag != MarkerTagOf(index)) return false;
  return cMapGeometry::IsMove(down_, inIcon);
}

void cGisMap::img_DragDrop(qint32 index, DragFrom source, qint32 sourceIndex, const QPointF& inIcon) {
  Guarded(GetLanguageText(QStringLiteral("frmMain"), QStringLiteral("lFunction.41")), [&] {
    const auto dir = gDirInfos().Item(index);
    if (!dir || source != DragFrom::Icon || sourceIndex != index) return;
    const cMapIcon* icon = picMap_->Icon(index);
    if (!icon) return;
    MoveDirTo(dir, picMap_->Geometry().ToPicture(icon->Rect.topLeft() + inIcon));
    SelectTreeSelection();
  });
}
