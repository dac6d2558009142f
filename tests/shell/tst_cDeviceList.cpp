// The device list's mouse and keys: the picked row, its pop-up menu, the drag threshold
// and the rows that never drag, the property window by double click and Enter,
// Backspace and Delete, and the sort by a column.
#include "cCrtInfo.h"
#include "cDeviceIcons.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "cDirInfos.h"
#include "cTrsInfos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class DeviceListEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    gDirInfos().Clear();
    gTrsInfos().Clear();
    gCrtInfo().objDrag = std::monostate{};
    gDeviceIcons().LoadDeviceIcons();
    list.SetListColumns("Trs");
    device("10.0.0.20", 20, cDirInfo::kDevice);
    device("10.0.0.3", 21, cDirInfo::kDevice);
    device("10.0.0.100", 22, cDirInfo::kSubHeadEnd);
    device("10.0.0.1", 23, cDirInfo::kRoot);
    cDeviceList::Hooks h;
    h.PopupMenu = [this](const std::shared_ptr<cDirInfo>& d) { calls << QStringLiteral("menu %1").arg(d->DirID); };
    h.ShowProperty = [this](const std::shared_ptr<cDirInfo>& d) { calls << QStringLiteral("property %1").arg(d->DirID); };
    h.GoUp = [this] {
      calls << "up";
      return canGoUp;
    };
    h.DeleteSelectedDevice = [this] { calls << "delete"; };
    h.BeginDrag = [this](QTreeWidgetItem*, const std::shared_ptr<cDirInfo>& d) {
      calls << QStringLiteral("drag %1").arg(d->DirID);
    };
    list.SetHooks(h);
    lv.resize(600, 300);
    lv.show();
  }
  void TearDown() override {
    gCrtInfo().objDrag = std::monostate{};
    gDirInfos().Clear();
    gTrsInfos().Clear();
  }
  void device(const QString& key, qint32 dirId, qint32 kind) {
    auto d = gDirInfos().Add(dirId);
    d->DirName = key;
    d->DirType = kind;
    auto t = gTrsInfos().Add(key);
    t->DirID = dirId;
    list.Add1Item2lvTrs(*t);
  }
  QPoint centre(qint32 dirId) { return lv.visualItemRect(list.Row(NodeKey(dirId))).center(); }
  void mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, lv.viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(lv.viewport(), &e);
  }
  void press(const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
    mouse(QEvent::MouseButtonPress, at, button, button);
  }
  void moveHeld(const QPoint& at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
  void key(QEvent::Type type, int k) {
    QKeyEvent e(type, k, Qt::NoModifier);
    QApplication::sendEvent(&lv, &e);
  }
  QTreeWidgetItem* picked() {
    auto* const* item = std::get_if<QTreeWidgetItem*>(&gCrtInfo().objDrag);
    return item ? *item : nullptr;
  }

  QTreeWidget lv;
  QLabel label;
  cDeviceList list{&lv, &label};
  QStringList calls;
  bool canGoUp = true;
};

TEST_F(DeviceListEvents, PressPicksTheRowAndTheRightButtonOpensItsMenu) {
  press(centre(21));
  EXPECT_EQ(picked(), list.Row("D21"));
  EXPECT_EQ(lv.currentItem(), list.Row("D21"));
  EXPECT_EQ(gCrtInfo().CoordXDown, centre(21).x() * 15.0f);
  press(centre(20), Qt::RightButton);
  EXPECT_EQ(picked(), list.Row("D20"));
  EXPECT_EQ(calls, QStringList{"menu 20"});
  // Below the rows: nothing is picked or opened.
  press(QPoint(10, lv.viewport()->height() - 3), Qt::RightButton);
  EXPECT_EQ(picked(), list.Row("D20"));
  EXPECT_EQ(calls.size(), 1);
}

TEST_F(DeviceListEvents, ThirtyTwipsStartADragOfADeviceRow) {
  const QPoint at = centre(20);
  press(at);
  moveHeld(at + QPoint(1, 1));  // 15 twips either way
  EXPECT_TRUE(calls.isEmpty());
  moveHeld(at + QPoint(0, -2));  // 30 twips up
  EXPECT_EQ(calls, QStringList{"drag 20"});
  calls.clear();
  moveHeld(at + QPoint(2, 0));
  EXPECT_EQ(calls, QStringList{"drag 20"});
  // The button not held: no drag.
  calls.clear();
  mouse(QEvent::MouseMove, at + QPoint(5, 0), Qt::NoButton, Qt::NoButton);
  EXPECT_TRUE(calls.isEmpty());
  // Over another row than the pressed one: no drag.
  moveHeld(centre(21));
  EXPECT_TRUE(calls.isEmpty());
  // The root's and a sub-head-end's rows never drag.
  for (qint32 id : {22, 23}) {
    press(centre(id));
    moveHeld(centre(id) + QPoint(4, 0));
  }
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(DeviceListEvents, DoubleClickOnARowOpensThePickedRowsProperties) {
  press(centre(21));
  mouse(QEvent::MouseMove, centre(21), Qt::NoButton, Qt::NoButton);
  mouse(QEvent::MouseButtonDblClick, centre(21), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(calls, QStringList{"property 21"});
  // The pointer last moved below the rows: nothing.
  calls.clear();
  mouse(QEvent::MouseMove, QPoint(10, lv.viewport()->height() - 3), Qt::NoButton, Qt::NoButton);
  list.lvTrs_DblClick();
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(DeviceListEvents, KeysActOnlyWhenTheyWentDownInTheList) {
  lv.setCurrentItem(list.Row("D20"));
  // Enter released after a dialog closed with Enter: it went down elsewhere.
  key(QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_TRUE(calls.isEmpty());
  key(QEvent::KeyPress, Qt::Key_Return);
  key(QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_EQ(calls, QStringList{"property 20"});
  // Each key is used once.
  key(QEvent::KeyRelease, Qt::Key_Enter);
  EXPECT_EQ(calls.size(), 1);

  calls.clear();
  key(QEvent::KeyPress, Qt::Key_Delete);
  key(QEvent::KeyRelease, Qt::Key_Delete);
  EXPECT_EQ(calls, QStringList{"delete"});

  // Backspace with nowhere to go keeps the key-down row: a later Enter release still acts.
  calls.clear();
  canGoUp = false;
  key(QEvent::KeyPress, Qt::Key_Backspace);
  key(QEvent::KeyRelease, Qt::Key_Backspace);
  key(QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_EQ(calls, (QStringList{"up", "property 20"}));
  calls.clear();
  canGoUp = true;
  key(QEvent::KeyPress, Qt::Key_Backspace);
  key(QEvent::KeyRelease, Qt::Key_Backspace);
  key(QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_EQ(calls, QStringList{"up"});
  // No row selected: Enter does nothing.
  calls.clear();
  lv.clearSelection();
  key(QEvent::KeyPress, Qt::Key_Return);
  key(QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(DeviceListEvents, ColumnClickSortsAddressesAsNumbersAndRefillingDropsThePick) {
  const auto order = [&] {
    QStringList o;
    for (int i = 0; i < lv.topLevelItemCount(); ++i) o << lv.topLevelItem(i)->text(0);
    return o;
  };
  // The list counts as sorted up by its first column: the first click turns it over.
  list.lvTrs_ColumnClick(0);
  EXPECT_EQ(order(), (QStringList{"10.0.0.100", "10.0.0.20", "10.0.0.3", "10.0.0.1"}));
  list.lvTrs_ColumnClick(0);
  EXPECT_EQ(order(), (QStringList{"10.0.0.1", "10.0.0.3", "10.0.0.20", "10.0.0.100"}));
  EXPECT_EQ(list.Row("D20")->text(0), "10.0.0.20");
  press(centre(20));
  ASSERT_NE(picked(), nullptr);
  list.SetListColumns("Trs");
  EXPECT_EQ(picked(), nullptr);
}

}  // namespace
