#pragma once
// The device tree's events: selection by click, the pop-up menu of the node pressed
// with the right button, the state tool tip of device nodes, the property window by
// double click, Enter or P, the Delete key, dragging the selected node (onto another
// node, which moves it there, or onto the map) and drops onto the tree. Positions are
// kept in twips in gCrtInfo, as the map keeps its own.
#include <QObject>
#include <functional>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class cDirInfo;

class DeviceTreeEvents : public QObject {
 public:
  struct Hooks {
    std::function<void(QTreeWidgetItem*)> SelectTreeNode;
    std::function<void(const std::shared_ptr<cDirInfo>&)> PopupMenu;
    std::function<bool(const std::shared_ptr<cDirInfo>&)> ShowProperty;
    std::function<void()> DeleteSelectedDevice;
    std::function<bool(const std::shared_ptr<cDirInfo>& source, const std::shared_ptr<cDirInfo>& target)> DropToDir;
    // Runs the drag of the node (its picture as the drag icon); unset: a QDrag from
    // the tree.
    std::function<void(QTreeWidgetItem*)> StartDrag;
  };

  // Watches the tree (keys) and its viewport (mouse, drops); the tree accepts drops.
  DeviceTreeEvents(QTreeWidget* tvTrs, Hooks hooks);

  // The distance in twips the pointer must move, pressed, before a drag starts.
  static constexpr int kDragTwips = 30;
  // The drag's data formats: the dragged node's key, and the object name of the
  // control it comes from (read when the drop does not know its drag's source).
  static QString MimeType();
  static QString SourceMimeType();

  void tvTrs_NodeClick(QTreeWidgetItem* node);
  // Positions in the viewport's pixels.
  void tvTrs_MouseDown(Qt::MouseButton button, const QPoint& at);
  void tvTrs_MouseMove(Qt::MouseButtons buttons, const QPoint& at);
  void tvTrs_DblClick();
  void tvTrs_KeyUp(int key);
  void tvTrs_DragOver(const QPoint& at);
  // sourceName: the object name of the drag's source ("tvTrs", "lvTrs", "picMap"...).
  void tvTrs_DragDrop(const QString& sourceName, const QPoint& at);
  void UpdateTreeToolTip(QTreeWidgetItem* node);
  // The node marked as drop target; nullptr when none.
  QTreeWidgetItem* DropHighlight() const { return highlight_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setHighlight(QTreeWidgetItem* node);
  static std::shared_ptr<cDirInfo> dirOf(const QTreeWidgetItem* node);
  void startDrag(QTreeWidgetItem* node);

  QTreeWidget* tv_;
  QObject* viewport_;
  Hooks hooks_;
  QTreeWidgetItem* highlight_ = nullptr;
  bool dragging_ = false;
};
