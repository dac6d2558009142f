// The device list's mouse and keys: the picked row, its pop-up menu, the drag threshold
// and the rows that never drag, the property window by double click and Enter,
// Backspace and Delete, and the sort by a column; the rows' texts read, sort and change
// as a plain item's do.
#include "RaisedError.h"
#include "cCrtInfo.h"
#include "cDeviceIcons.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "cDirInfos.h"
#include "cTrsInfos.h"
#include "modListView.h"

#include <QAbstractItemModel>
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

// The device rows next to plain items given the same texts: every cell as read, the
// cells a change signals, and the order of every sort.
TEST_F(DeviceListEvents, RowsReadSortAndChangeAsPlainItems) {
  const QStringList names{"gamma", "Alpha", "beta", ""};
  const QStringList macs{"00:11", "", "00:0A", "FF:01"};
  int n = 0;
  for (const auto& trs : gTrsInfos()) {
    trs->SysName = names[n];
    trs->MacAddress = macs[n];
    trs->SerialNo = QString::number(3 - n);
    trs->isOnline = n % 2 == 0;
    list.ReflashlvItem(*trs);  // a refill of a row already in the view
    ++n;
  }
  QTreeWidget plainView;
  plainView.setColumnCount(lv.columnCount());
  QHash<QString, QTreeWidgetItem*> plain;
  for (const auto& trs : gTrsInfos()) {
    auto* item = new QTreeWidgetItem(plainView.invisibleRootItem());
    const QStringList texts = cDeviceList::RowTexts(*trs);
    for (int c = 0; c < texts.size(); ++c) item->setText(c, texts[c]);
    item->setData(0, kListItemKeyRole, NodeKey(trs->DirID));
    plain.insert(NodeKey(trs->DirID), item);
  }
  const auto signalled = [](QTreeWidget& view) {
    auto cells = std::make_shared<QSet<int>>();
    QObject::connect(view.model(), &QAbstractItemModel::dataChanged, &view,
                     [cells](const QModelIndex& from, const QModelIndex& to) {
                       for (int c = from.column(); c <= to.column(); ++c) cells->insert(c);
                     });
    return cells;
  };
  const auto ours = signalled(lv), theirs = signalled(plainView);
  const auto sameCells = [&](const QString& key, const char* step) {
    const QTreeWidgetItem* row = list.Row(key);
    const QTreeWidgetItem* item = plain.value(key);
    for (int c = 0; c < 8; ++c)
      for (const int role : {int(Qt::DisplayRole), int(Qt::EditRole)}) {
        const QVariant a = row->data(c, role), b = item->data(c, role);
        EXPECT_EQ(a, b) << step << " " << key.toStdString() << " column " << c << " role " << role;
        EXPECT_EQ(a.typeId(), b.typeId()) << step << " " << key.toStdString() << " column " << c;
      }
  };
  for (const QString& key : plain.keys()) sameCells(key, "filled");

  struct Change {
    const char* name;
    std::function<void(QTreeWidgetItem*)> apply;
  };
  const Change changes[] = {
      {"a text", [](QTreeWidgetItem* it) { it->setText(4, "renamed"); }},
      {"the same text again", [](QTreeWidgetItem* it) { it->setText(4, it->text(4)); }},
      {"an empty text", [](QTreeWidgetItem* it) { it->setText(1, QString()); }},
      {"a number", [](QTreeWidgetItem* it) { it->setData(2, Qt::DisplayRole, 7); }},
      {"a text after a number", [](QTreeWidgetItem* it) { it->setText(2, "seven"); }},
      {"by the edit role", [](QTreeWidgetItem* it) { it->setData(5, Qt::EditRole, QStringLiteral("edited")); }},
      {"past the last column", [](QTreeWidgetItem* it) { it->setText(7, "beyond"); }},
      {"an invalid value", [](QTreeWidgetItem* it) { it->setData(3, Qt::DisplayRole, QVariant()); }},
  };
  for (const Change& change : changes) {
    ours->clear();
    theirs->clear();
    change.apply(list.Row("D21"));
    change.apply(plain.value("D21"));
    sameCells("D21", change.name);
    // A plain item signals the cell it changed; the row at least that cell.
    EXPECT_TRUE(ours->contains(*theirs)) << change.name;
    EXPECT_EQ(ours->isEmpty(), theirs->isEmpty()) << change.name;
  }

  const auto keys = [](QTreeWidget& view) {
    QStringList k;
    for (int i = 0; i < view.topLevelItemCount(); ++i) k << view.topLevelItem(i)->data(0, kListItemKeyRole).toString();
    return k;
  };
  for (int c = 0; c < lv.columnCount(); ++c)
    for (const auto order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
      lv.sortItems(c, order);
      plainView.sortItems(c, order);
      EXPECT_EQ(keys(lv), keys(plainView)) << "column " << c << " order " << order;
    }
}

// A second fill of the list replaces the rows with the devices as they are now.
// Rows of node keys and rows of other keys (a CMTS's channels and modems) are found,
// refused twice and removed by the key as written: a node's key however it came, and a
// key that only reads as a number as a key of its own.
TEST_F(DeviceListEvents, RowsAreFoundByTheirKeysAsWritten) {
  QTreeWidgetItem* device = list.Row("D20");
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(list.IsInLvTrs(*gTrsInfos().Item("10.0.0.20")));
  const struct {
    const char* key;
    bool node;
  } keys[] = {{"D7", true},      {"D-3", true},  {"D2147483647", true}, {"D007", false}, {"D+7", false},
              {"d7", false},     {"D7 ", false}, {"D", false},          {"7", false},    {"0011AABBCCDD", false},
              {"D2147483648", false}};
  std::vector<QTreeWidgetItem*> added;
  for (const auto& k : keys) {
    qint32 id = 0;
    EXPECT_EQ(IsNodeKey(k.key, &id), k.node) << k.key;
    QTreeWidgetItem* row = list.AddRow(k.key);
    ASSERT_NE(row, nullptr) << k.key;
    EXPECT_EQ(list.Row(k.key), row) << k.key;
    EXPECT_EQ(KeyOf(row), QString(k.key)) << k.key;
    EXPECT_THROW(list.AddRow(k.key), RaisedError) << k.key;
    added.push_back(row);
  }
  // Each stayed its own: none found under another's key.
  for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(list.Row(keys[i].key), added[i]) << keys[i].key;
  EXPECT_EQ(list.Row("D20"), device);
  EXPECT_THROW(list.AddRow("D20"), RaisedError);  // a device's row, refused as a key written out
  EXPECT_EQ(list.Row("D8"), nullptr);
  for (const auto& k : keys) {
    list.RemoveRow(k.key);
    EXPECT_EQ(list.Row(k.key), nullptr) << k.key;
  }
  EXPECT_EQ(list.Row("D20"), device);
  list.RemoveRow("D20");
  EXPECT_EQ(list.Row("D20"), nullptr);
  EXPECT_FALSE(list.IsInLvTrs(*gTrsInfos().Item("10.0.0.20")));
  EXPECT_EQ(list.Row("D21")->text(0), "10.0.0.3");
}

TEST_F(DeviceListEvents, ASecondFillReplacesTheRows) {
  for (const auto& trs : gTrsInfos())
    if (trs->DirID != 23) gDirInfos().Item(trs->DirID)->ParentID = 23;
  const auto search = [&] {
    list.SearchTransponders(QString(), QString(), gDirInfos().Item(23), true, false, false, 0, false);
  };
  search();
  ASSERT_EQ(list.RowCount(), 4);
  gTrsInfos().Item("10.0.0.3")->SysName = "second";
  search();
  EXPECT_EQ(list.RowCount(), 4);
  EXPECT_EQ(list.Row("D21")->text(4), "second");
  EXPECT_EQ(lv.topLevelItemCount(), 4);
}

// The search lists the devices whose node lies at or below the searched node, however
// the walks up meet: groups shared by several devices, a node searched at itself, a
// parent not loaded, and a stored cycle (which must not hang the search).
TEST_F(DeviceListEvents, TheSearchListsTheDevicesBelowTheNode) {
  const auto node = [](qint32 id, qint32 parent) { gDirInfos().Add(id)->ParentID = parent; };
  node(1, 0);  // area -> 2 -> 3
  node(2, 1);
  node(3, 2);
  node(4, 0);  // an area of its own
  node(5, 6);  // 5 -> 6 -> 5
  node(6, 5);
  node(7, 7);  // its own parent
  const struct {
    const char* key;
    qint32 node, parent;
  } devices[] = {{"10.1.0.12", 112, 3}, {"10.1.0.10", 110, 2}, {"10.1.0.11", 111, 2}, {"10.1.0.13", 113, 4},
                 {"10.1.0.14", 114, 6}, {"10.1.0.16", 116, 5}, {"10.1.0.17", 117, 7}, {"10.1.0.18", 118, 99},
                 {"10.1.0.19", 119, 3}};
  for (const auto& d : devices) {
    device(d.key, d.node, cDirInfo::kDevice);
    gDirInfos().Item(d.node)->ParentID = d.parent;
  }
  const struct {
    qint32 searched;
    QStringList listed;
  } cases[] = {
      {1, {"10.1.0.12", "10.1.0.10", "10.1.0.11", "10.1.0.19"}},
      {2, {"10.1.0.12", "10.1.0.10", "10.1.0.11", "10.1.0.19"}},
      {3, {"10.1.0.12", "10.1.0.19"}},
      {112, {"10.1.0.12"}},  // a device's own node
      {4, {"10.1.0.13"}},
      {5, {"10.1.0.14", "10.1.0.16"}},  // each node of a cycle lies below the other
      {6, {"10.1.0.14", "10.1.0.16"}},
      {7, {"10.1.0.17"}},
      {99, {}},  // not loaded
  };
  for (const auto& c : cases) {
    list.SearchTransponders(QString(), QString(), gDirInfos().Item(c.searched), true, false, false, 0, false);
    QStringList listed;
    for (int i = 0; i < lv.topLevelItemCount(); ++i) listed << lv.topLevelItem(i)->text(0);
    EXPECT_EQ(listed.join(" ").toStdString(), c.listed.join(" ").toStdString()) << "searched node " << c.searched;
  }
}

}  // namespace
