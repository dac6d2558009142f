// The device tree's events with real mouse and keys offscreen: a press selects and the
// right button opens the node's menu; a drag starts at 2 pixels (30 twips), never at 1
// and never from the root; a drop onto a node moves the held node once; tool tips,
// double click, Enter, P and Delete.
#include "DeviceTreeEvents.h"
#include "cCrtInfo.h"
#include "cDeviceTree.h"
#include "cDirInfos.h"
#include "cTrsInfos.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class TreeEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    Dir(1, 0, "Network", cDirInfo::kRoot);
    Dir(2, 1, "North", cDirInfo::kArea);
    Dir(3, 1, "South", cDirInfo::kArea);
    Dir(4, 2, "10.1.1.4", cDirInfo::kDevice);
    auto trs = gTrsInfos().Add("10.1.1.4");
    trs->DirID = 4;
    trs->isOnline = false;
    tree.LoadTree();
    tv.expandAll();
    DeviceTreeEvents::Hooks h;
    h.SelectTreeNode = [this](QTreeWidgetItem* n) {
      Calls << "select " + KeyOf(n);
      tv.setCurrentItem(n);
      gCrtInfo().objDrag = n;
    };
    h.PopupMenu = [this](const std::shared_ptr<cDirInfo>& d) { Calls << QStringLiteral("menu %1").arg(d->DirID); };
    h.ShowProperty = [this](const std::shared_ptr<cDirInfo>& d) {
      Calls << QStringLiteral("property %1").arg(d->DirID);
      return true;
    };
    h.DeleteSelectedDevice = [this] { Calls << "delete"; };
    h.DropToDir = [this](const std::shared_ptr<cDirInfo>& s, const std::shared_ptr<cDirInfo>& t) {
      Calls << QStringLiteral("drop %1 on %2").arg(s->DirID).arg(t->DirID);
      return true;
    };
    h.StartDrag = [this](QTreeWidgetItem* n) { Calls << "drag " + KeyOf(n); };
    events = new DeviceTreeEvents(&tv, std::move(h));
    tv.resize(300, 300);
    tv.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tv));
  }
  void TearDown() override {
    QTest::mouseRelease(tv.viewport(), Qt::LeftButton);
    gCrtInfo().objDrag = std::monostate{};
    Reset();
  }
  static void Reset() {
    gTrsInfos().Clear();
    gDirInfos().Clear();
  }
  static void Dir(qint32 id, qint32 parent, const char* name, qint32 kind) {
    auto d = gDirInfos().Add(id);
    d->ParentID = parent;
    d->DirName = QLatin1String(name);
    d->DirType = kind;
  }
  QPoint At(qint32 id) { return tv.visualItemRect(tree.GetNodeByDirId(id)).center(); }
  QStringList Drags() { return Calls.filter(QRegularExpression("^drag")); }

  QTreeWidget tv;
  cDeviceTree tree{&tv};
  DeviceTreeEvents* events = nullptr;
  QStringList Calls;
};

TEST_F(TreeEvents, APressSelectsAndTheRightButtonOpensTheNodesMenu) {
  QTest::mouseClick(tv.viewport(), Qt::LeftButton, {}, At(2));
  EXPECT_EQ(Calls, QStringList{"select D2"});
  // Pressing the selected node again selects nothing more.
  QTest::mouseClick(tv.viewport(), Qt::LeftButton, {}, At(2));
  EXPECT_EQ(Calls, QStringList{"select D2"});
  QTest::mouseClick(tv.viewport(), Qt::RightButton, {}, At(3));
  EXPECT_EQ(Calls, (QStringList{"select D2", "select D3", "menu 3"}));
  // Empty space: no selection, no menu.
  Calls.clear();
  QTest::mouseClick(tv.viewport(), Qt::RightButton, {}, QPoint(150, 290));
  EXPECT_TRUE(Calls.isEmpty());
}

TEST_F(TreeEvents, ADragStartsAtTwoPixelsNotAtOne) {
  for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
    SCOPED_TRACE(step.x());
    Calls.clear();
    const QPoint p = At(2);
    QTest::mousePress(tv.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseMove(tv.viewport(), p + step);
    EXPECT_TRUE(Drags().isEmpty());
    QTest::mouseMove(tv.viewport(), p + 2 * step);
    EXPECT_EQ(Drags(), QStringList{"drag D2"});
    QTest::mouseRelease(tv.viewport(), Qt::LeftButton, {}, p + 2 * step);
  }
  // The root never starts a drag, however far the pointer goes.
  Calls.clear();
  const QPoint r = At(1);
  QTest::mousePress(tv.viewport(), Qt::LeftButton, {}, r);
  QTest::mouseMove(tv.viewport(), r + QPoint(6, 0));
  EXPECT_TRUE(Drags().isEmpty());
  QTest::mouseRelease(tv.viewport(), Qt::LeftButton, {}, r + QPoint(6, 0));
  // Without the button held nothing is dragged.
  QTest::mouseMove(tv.viewport(), At(2));
  QTest::mouseMove(tv.viewport(), At(2) + QPoint(5, 0));
  EXPECT_TRUE(Drags().isEmpty());
}

TEST_F(TreeEvents, ADropOntoANodeMovesTheHeldNodeOnce) {
  QTest::mouseClick(tv.viewport(), Qt::LeftButton, {}, At(4));
  Calls.clear();
  QMimeData data;
  data.setData(DeviceTreeEvents::MimeType(), "D4");
  data.setData(DeviceTreeEvents::SourceMimeType(), "tvTrs");
  const auto send = [&](QEvent::Type type, const QPoint& at) {
    if (type == QEvent::Drop) {
      QDropEvent e(at, Qt::MoveAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(tv.viewport(), &e);
    } else {
      QDragMoveEvent e(at, Qt::MoveAction, &data, Qt::LeftButton, {}, type);
      QApplication::sendEvent(tv.viewport(), &e);
    }
  };
  // A drop carries its source; a synthetic one names it through the tree's handler.
  send(QEvent::DragEnter, At(3));
  EXPECT_EQ(events->DropHighlight(), tree.GetNodeByDirId(3));
  events->tvTrs_DragDrop("tvTrs", At(3));
  EXPECT_EQ(Calls, QStringList{"drop 4 on 3"});
  EXPECT_EQ(events->DropHighlight(), nullptr);
  // Empty space: nothing dropped, the highlight stays as it was.
  send(QEvent::DragMove, At(2));
  events->tvTrs_DragDrop("tvTrs", QPoint(150, 290));
  EXPECT_EQ(Calls.size(), 1);
  EXPECT_EQ(events->DropHighlight(), tree.GetNodeByDirId(2));
  // A map icon dropped on the tree moves nothing and clears the highlight.
  events->tvTrs_DragDrop("picMap", At(2));
  EXPECT_EQ(Calls.size(), 1);
  EXPECT_EQ(events->DropHighlight(), nullptr);
  // A drop event reaches the drop once, from the tree or the device list.
  send(QEvent::DragEnter, At(2));
  send(QEvent::Drop, At(2));
  EXPECT_EQ(Calls, (QStringList{"drop 4 on 3", "drop 4 on 2"}));
  data.setData(DeviceTreeEvents::SourceMimeType(), "lvTrs");
  send(QEvent::DragEnter, At(3));
  send(QEvent::Drop, At(3));
  EXPECT_EQ(Calls.size(), 3);
  data.setData(DeviceTreeEvents::SourceMimeType(), "somewhere");
  send(QEvent::DragEnter, At(3));
  send(QEvent::Drop, At(3));
  EXPECT_EQ(Calls.size(), 3);
}

TEST_F(TreeEvents, ToolTipsDoubleClickAndKeys) {
  QTest::mouseMove(tv.viewport(), At(4));
  EXPECT_FALSE(tv.toolTip().isEmpty());  // the device's state text
  QTest::mouseMove(tv.viewport(), At(2));
  EXPECT_TRUE(tv.toolTip().isEmpty());

  // A node with children opens nothing by double click or Enter; P opens it.
  QTest::mouseClick(tv.viewport(), Qt::LeftButton, {}, At(2));
  Calls.clear();
  QTest::mouseDClick(tv.viewport(), Qt::LeftButton, {}, At(2));
  QTest::mouseRelease(tv.viewport(), Qt::LeftButton, {}, At(2));
  tv.expandAll();  // the tree's own double click folded the node
  QTest::keyClick(&tv, Qt::Key_Return);
  EXPECT_TRUE(Calls.filter("property").isEmpty());
  QTest::keyClick(&tv, Qt::Key_P);
  EXPECT_EQ(Calls.filter("property"), QStringList{"property 2"});

  QTest::mouseClick(tv.viewport(), Qt::LeftButton, {}, At(4));
  Calls.clear();
  QTest::mouseMove(tv.viewport(), At(4));  // a double click opens the node last pointed at
  QTest::mouseDClick(tv.viewport(), Qt::LeftButton, {}, At(4));
  QTest::mouseRelease(tv.viewport(), Qt::LeftButton, {}, At(4));
  EXPECT_EQ(Calls.filter("property"), QStringList{"property 4"});
  QTest::keyClick(&tv, Qt::Key_Delete);
  EXPECT_EQ(Calls.filter("delete"), QStringList{"delete"});
}

}  // namespace
