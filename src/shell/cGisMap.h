#pragma once
// The picture map of the main window's map tab: which node's map is shown, its
// picture, the icons, topology lines and hawk-eye dots of the nodes on it, the
// selection marker and the selected icon's growth, and the answers to the map's keys,
// mouse and drops (zoom about the pointer, panning, the hawk-eye, moving nodes).
//
// A map belongs to a map node: the root or, unless the single-map option is on, a
// head-end's node. The view state (origin, scale, the map node shown) lives in
// gCrtInfo; lengths are twips (cMapGeometry). What the map needs of the main window
// comes in through Hooks.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QTreeWidgetItem;
class QWidget;
class cDeviceTree;
class cDirInfo;
class cMapView;

class cGisMap {
 public:
  struct Hooks {
    // tabRight shows the map (tab 1).
    std::function<bool()> MapTabShown;
    // The selected node (frmMain.DirSelected) and the tree's selected item.
    std::function<std::shared_ptr<cDirInfo>()> DirSelected;
    std::function<QTreeWidgetItem*()> SelectedNode;
    std::function<void(QTreeWidgetItem*)> SelectTreeNode;
    // The directory behaviour's property window and pop-up menu of a node.
    std::function<void(const std::shared_ptr<cDirInfo>&)> ShowProperty;
    std::function<void(const std::shared_ptr<cDirInfo>&)> PopupMenu;
    // The map's own pop-up menu (mnuMap) at the pointer.
    std::function<void()> PopupMapMenu;
    // The ticks of mnuVShowMap, mnuVShowLine and mnuVLockCoord.
    std::function<bool()> ShowMap;
    std::function<bool()> ShowLine;
    std::function<bool()> LockCoord;
    // The single-map option (SysOption/SingleMap).
    std::function<bool()> SingleMap;
    // Stores a node's row (cDba.DirSave).
    std::function<void(const cDirInfo&)> SaveDir;
    // The picture chooser on the GISMap folder: the chosen file's name, nothing on
    // Cancel.
    std::function<std::optional<QString>(const QString& folder)> ChoosePicture;
    // A forced status text.
    std::function<void(const QString&)> StatusText;
  };

  // Where a drop comes from: an icon of the map, the device tree, anything else.
  enum class DragFrom { Icon, Tree, Other };

  cGisMap(cDeviceTree& tree, cMapView* picMap, Hooks hooks);
  ~cGisMap();

  cMapView* View() const { return picMap_; }
  Hooks& GetHooks() { return hooks_; }

  // The largest map picture read, in pixels.
  static constexpr qint64 kMaxPicturePixels = 100'000'000;
  // The folder of the map pictures.
  static QString GisMapFolder();

  // The picture chooser on the GISMap folder, offering the pictures that can be read
  // (JPEG, PNG, BMP): the chosen file's name, nothing on Cancel.
  static std::optional<QString> ChooseMapPicture(QWidget* parent, const QString& folder);
  // The name under which a chosen picture is kept in the folder: a picture from
  // elsewhere is copied in, unless the folder holds another file of that name.
  static std::optional<QString> AdoptPicture(const QString& path, const QString& folder, QString* problem);

  // The map node of a node; nullptr when its parent chain ends before a map node.
  static std::shared_ptr<cDirInfo> GetMyGisDir(const std::shared_ptr<cDirInfo>& dir, bool singleMap);
  std::shared_ptr<cDirInfo> GetMyGisDir(const std::shared_ptr<cDirInfo>& dir) const;

  // Makes dir's map the shown one (switching maps when needed) and redraws dir's icon.
  void ShowInGIS(const std::shared_ptr<cDirInfo>& dir);
  void ShowDirMap(const std::shared_ptr<cDirInfo>& dir);
  // With ask, lets the operator choose a new picture for dir first; loads dir's
  // picture and resets the view.
  void LoadDirMap(const std::shared_ptr<cDirInfo>& dir, bool ask);
  // Creates the icons, lines and dots of map node dir afresh.
  void RedrawTP(const std::shared_ptr<cDirInfo>& dir);
  // Places dir's icon, its line and its children's lines, and sets its picture and tip.
  void ReflashImg(const std::shared_ptr<cDirInfo>& dir);

  void LoadMapPicture(double left, double top, double scale);
  void PaintMap();
  void PlaceMapIcons();
  void UpdateHawkEyeFrame();
  void ShowSelectionShape(double side);
  void HighlightSelectedDirIcon();
  // Stores a node's new picture position, saves it and shows it.
  void MoveDirTo(const std::shared_ptr<cDirInfo>& dir, const QPointF& picture);

  // Zoom about the pointer; false when the scale lies outside 0.1 to 20.
  bool SetMapScale(double scale);
  // Clears the picture and places the icons again; the picture follows on the 21st tick.
  void RedrawMap();
  // The map commands: whole map (fitted width) and refresh.
  void mnuMapScaleFix_Click();
  void mnuMapRefresh_Click();

  // The 20 ms tick: marker animation, icon growth, deferred repaint of the picture.
  void tmrFalsh_Timer();

  // Keys and mouse of the map, the hawk-eye and the icons, in view (or hawk-eye, or
  // in-icon) twips. The key handlers answer whether they used the key.
  bool picMap_KeyDown(int key);
  void picMap_MouseDown(Qt::MouseButton button, const QPointF& at);
  void picMap_MouseMove(Qt::MouseButtons buttons, const QPointF& at);
  void picMap_MouseUp(Qt::MouseButton button, const QPointF& at);
  void picMap_DragDrop(DragFrom source, qint32 sourceIndex, const QPointF& at);
  bool picHawk_KeyDown(int key);
  void picHawk_MouseDown(Qt::MouseButton button, const QPointF& at);
  void picHawk_MouseMove(const QPointF& at);
  void img_DblClick(qint32 index);
  void img_MouseDown(qint32 index, Qt::MouseButton button, const QPointF& inIcon);
  // True when the move starts dragging the icon.
  bool img_MouseMove(qint32 index, Qt::MouseButtons buttons, const QPointF& inIcon);
  void img_DragDrop(qint32 index, DragFrom source, qint32 sourceIndex, const QPointF& inIcon);
  void RestoreMapCursor();

  // The picture's state after the last load: empty when it was read.
  QString PictureProblem() const { return pictureProblem_; }
  qint16 MapRepaintTicks() const { return mapRepaintTicks_; }
  qint16 MarkerStep() const { return markerStep_; }
  // The node highlighted last (kept for the whole run).
  static qint32 gLastHighlightedDirId;

  static QColor LineColor() { return QColor(255, 0, 0); }
  static QColor DotColor() { return QColor(0, 0, 255); }
  static QColor SelectedDotColor() { return QColor(255, 0, 0); }

 private:
  void UnloadMapIcons();
  void ShowDirOnMap(const std::shared_ptr<cDirInfo>& dir);
  void ShowChildNodes(const QTreeWidgetItem* node, bool single);
  void MarkSelectedDir(const cDirInfo& dir);
  void PlaceDirIcon(const cDirInfo& dir, double x, double y);
  void PlaceDirLine(qint32 id);
  void PlaceChildLines(const cDirInfo& dir);
  // Reads the map picture; a null image and the reason when it cannot be had.
  QImage ReadPicture(const QString& map, QString* problem) const;
  bool MapTabShown() const { return hooks_.MapTabShown && hooks_.MapTabShown(); }
  std::shared_ptr<cDirInfo> DirSelected() const;
  void SelectTreeSelection();

  cDeviceTree& tree_;
  cMapView* picMap_;
  Hooks hooks_;
  QString tag_;  // picMap's Tag: "OK" once the shown map is set up
  QString pictureProblem_;
  qint16 mapRepaintTicks_ = 0;
  qint16 markerStep_ = 0;
  // A left press began on the map (its cursor is the held one).
  bool mapHeld_ = false;
  QPointF down_;
};
