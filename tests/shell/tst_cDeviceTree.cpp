// The device icons, the device tree and the device list built from the model without
// a window: icon variants, a picture of every shipped device type in every state, tree
// shapes from stored parents (loops included), node texts, the states of devices in the
// tree and the list, the list's columns and rows, and the device search.
#include "DbConnection.h"
#include "ModFunctionUi.h"
#include "TestSupport.h"
#include "WindowChecks.h"
#include "cDeviceIcons.h"
#include "cDeviceList.h"
#include "cDeviceTree.h"
#include "cDirInfos.h"
#include "cHEInfos.h"
#include "cTrsInfos.h"
#include "StationFolder.h"
#include "cTrsTypeS.h"
#include "modErr.h"
#include "modListView.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

TEST(DeviceIcons, SourcesAndStateVariants) {
  cDeviceIcons icons;
  icons.LoadDeviceIcons();
  EXPECT_EQ(icons.Count(), 95 + 83 * 6);
  for (const char* mark : {"R1", "R7", "R12"}) {
    EXPECT_TRUE(icons.Contains(QLatin1String(mark))) << mark;
    EXPECT_FALSE(icons.Contains(QLatin1String(mark) + QStringLiteral(",0"))) << mark;
  }
  for (const char* key : {"OptHead", "Root", "Dir", "Model", "Reflasha", "TrapOID3"}) {
    const QString k = QLatin1String(key);
    // The source leaves its corner transparent, so each variant's corner is its state's colour.
    EXPECT_EQ(qAlpha(icons.Image16(k).pixel(0, 0)), 0) << key;
    const QImage source = icons.Image32(k);
    bool drawn = false;
    for (int y = 0; y < 32 && !drawn; ++y)
      for (int x = 0; x < 32 && !drawn; ++x) drawn = qAlpha(source.pixel(x, y)) > 0;
    EXPECT_TRUE(drawn) << key << " draws nothing";
    for (qint16 s = 0; s <= 5; ++s) {
      const QString v = k + QLatin1Char(',') + QString::number(s);
      ASSERT_TRUE(icons.Contains(v)) << qPrintable(v);
      EXPECT_EQ(QColor(icons.Image16(v).pixel(0, 0)), StateColor(s)) << qPrintable(v);
      EXPECT_EQ(QColor(icons.Image32(v).pixel(31, 31)), StateColor(s)) << qPrintable(v);
      EXPECT_EQ(icons.Image32(v).size(), QSize(32, 32));
    }
  }
  // Two device types never share a picture.
  EXPECT_NE(icons.Image32(QStringLiteral("OptHead")), icons.Image32(QStringLiteral("OptStn")));
}

// Whether the picture draws anything on its transparent canvas.
bool Drawn(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// The Icon keys of the device types SysInfo.db ships.
QStringList ShippedTypeIcons() {
  DbSource source;
  source.FilePath = testsupport::BuiltStation() + "/SysInfo.db";
  DbConnection sysInfo;
  sysInfo.Open(source);
  QStringList keys;
  for (const auto& row : sysInfo.Select("SELECT DISTINCT Icon FROM TrsType ORDER BY Icon").Rows)
    keys << row[0].toString();
  sysInfo.Close();
  return keys;
}

// Every device type the station ships is drawn, in each state on its state's colour,
// and no two types look alike; the picture shows them all.
TEST(DeviceIcons, EveryShippedTypeHasItsPictureInEachState) {
  cDeviceIcons icons;
  icons.LoadDeviceIcons();
  const QStringList keys = ShippedTypeIcons();
  ASSERT_GE(keys.size(), 15);
  // A type a column, nine to a block: its picture, then on each state's colour.
  const int blocks = static_cast<int>((keys.size() + 8) / 9);
  QImage sheet(36 * 9, 36 * 7 * blocks, QImage::Format_ARGB32);
  const auto at = [](int k, int row) { return QPoint(36 * (k % 9), 36 * (7 * (k / 9) + row)); };
  sheet.fill(Qt::white);
  QPainter paint(&sheet);
  for (int k = 0; k < keys.size(); ++k) {
    const QString& key = keys[k];
    SCOPED_TRACE(key.toStdString());
    ASSERT_TRUE(icons.Contains(key));
    EXPECT_TRUE(Drawn(icons.Image16(key)));
    EXPECT_TRUE(Drawn(icons.Image32(key)));
    paint.drawImage(at(k, 0), icons.Image32(key));
    for (qint16 s = 0; s <= 5; ++s) {
      const QString v = key + QLatin1Char(',') + QString::number(s);
      ASSERT_TRUE(icons.Contains(v)) << qPrintable(v);
      EXPECT_FALSE(icons.Icon16(v).isNull()) << qPrintable(v);
      EXPECT_EQ(QColor(icons.Image16(v).pixel(0, 0)), StateColor(s)) << qPrintable(v);
      EXPECT_EQ(QColor(icons.Image32(v).pixel(0, 0)), StateColor(s)) << qPrintable(v);
      paint.drawImage(at(k, s + 1), icons.Image32(v));
    }
    for (int other = 0; other < k; ++other)
      EXPECT_NE(icons.Image32(key), icons.Image32(keys[other])) << "looks like " << keys[other].toStdString();
  }
  paint.end();
  QLabel picture;
  picture.setPixmap(QPixmap::fromImage(sheet));
  picture.adjustSize();
  windowchecks::SavePicture(&picture, QStringLiteral("DeviceIcons_types"));
}

class TreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gDirInfos().Clear();
    gTrsInfos().Clear();
    // The error file goes to a folder of the test's own.
    ASSERT_TRUE(station.isValid());
    appPathBefore_ = StationFolder::AppPath();
    StationFolder::SetAppPath(station.path());
    if (!ErrFilePath().isEmpty()) QFile::remove(ErrFilePath());
  }
  void TearDown() override {
    gDirInfos().Clear();
    gTrsInfos().Clear();
    gTrsTypeS().Clear();
    if (!ErrFilePath().isEmpty()) QFile::remove(ErrFilePath());
    StationFolder::SetAppPath(appPathBefore_);
  }
  QTemporaryDir station;
  QString appPathBefore_;
  // A network started over: its root and one area below it, no devices.
  void NetAndArea(qint32 root, qint32 area) {
    gDirInfos().Clear();
    gTrsInfos().Clear();
    Dir(root, 0, QStringLiteral("Net"), cDirInfo::kRoot);
    Dir(area, root, QStringLiteral("Area"));
  }
  std::shared_ptr<cDirInfo> Dir(qint32 id, qint32 parent, const QString& name, qint32 type = cDirInfo::kArea) {
    auto d = gDirInfos().Add(id);
    d->ParentID = parent;
    d->DirName = name;
    d->DirType = type;
    return d;
  }
  std::shared_ptr<cTrsInfo> Device(const QString& key, qint32 dirId, qint32 parent, const QString& sysName) {
    Dir(dirId, parent, key, cDirInfo::kDevice);
    auto t = gTrsInfos().Add(key);
    t->DirID = dirId;
    t->SysName = sysName;
    t->LogicID = QStringLiteral("L") + key;
    return t;
  }
  QString ParentKey(const QString& key) {
    QTreeWidgetItem* n = tree.FindNodeByKey(key);
    if (!n) return QStringLiteral("missing");
    return n->parent() ? KeyOf(n->parent()) : QStringLiteral("root");
  }
  QTreeWidget tv;
  cDeviceTree tree{&tv};
};

TEST_F(TreeFixture, ShapesFromStoredParents) {
  Dir(1, 0, QStringLiteral("Root"), cDirInfo::kRoot);
  Dir(2, 40, QStringLiteral("child before parent"));
  Dir(3, 99, QStringLiteral("orphan"));
  Dir(4, 4, QStringLiteral("self parent"));
  Dir(5, 6, QStringLiteral("loop a"));
  Dir(6, 5, QStringLiteral("loop b"));
  Dir(7, 5, QStringLiteral("below the loop"));
  Dir(40, 1, QStringLiteral("parent"));
  std::vector<int> progress;
  tree.LoadTree([&](const QString&, int max, int value) {
    EXPECT_EQ(max, 8);
    progress.push_back(value);
  });
  EXPECT_EQ(progress.size(), 2u * 9u);  // two passes, each from 0 to 8
  const struct {
    const char* key;
    const char* parent;
  } cases[] = {{"D1", "root"}, {"D2", "D40"}, {"D40", "D1"}, {"D3", "root"}, {"D4", "root"},
               {"D6", "root"}, {"D5", "D6"},  {"D7", "D5"}};
  for (const auto& c : cases) EXPECT_EQ(ParentKey(QLatin1String(c.key)), QLatin1String(c.parent)) << c.key;
  EXPECT_EQ(tv.topLevelItemCount(), 4);
  EXPECT_EQ(tree.FindNodeByKey(QStringLiteral("D2"))->text(0), QStringLiteral("child before parent"));
  // Each loop (the self parent and the pair) is a fault of the stored tree: one line
  // each in the error file, nothing on the screen.
  ASSERT_FALSE(ErrFilePath().isEmpty());
  QFile log(ErrFilePath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString lines = QString::fromLatin1(log.readAll());
  log.close();
  EXPECT_EQ(lines.count(QStringLiteral("cDeviceTree.LoadTree")), 2) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("Directory 4: its parents lead back to directory 4; 4 is shown as a root")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Directory 5: its parents lead back to directory 5; 6 is shown as a root")))
      << lines.toStdString();
}

// Without a loop, the fill makes the nodes parent by parent, yet each node stands
// where a walk in number order that makes each parent as it meets it puts it: among
// its siblings, and the roots, in the order of the first step that meets it or one
// below it. Networks whose children are numbered before their parents, across their
// parents, and some below a parent not loaded; areas only, so that no sort reorders.
TEST_F(TreeFixture, AFillPlacesEveryNodeAsANumberOrderWalkDoes) {
  const auto shape = [](const QTreeWidget& view) {
    QStringList lines;
    std::vector<std::pair<const QTreeWidgetItem*, QString>> stack;
    for (int i = view.topLevelItemCount() - 1; i >= 0; --i) stack.push_back({view.topLevelItem(i), QString()});
    while (!stack.empty()) {
      const auto [item, indent] = stack.back();
      stack.pop_back();
      lines << indent + KeyOf(item);
      for (int i = item->childCount() - 1; i >= 0; --i) stack.push_back({item->child(i), indent + ' '});
    }
    return lines;
  };
  for (const quint32 seed : {1u, 7u, 42u, 1000u}) {
    for (const bool withProgress : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (withProgress ? ", with progress" : ""));
      gDirInfos().Clear();
      // A parent is ranked before its children; numbers are drawn apart from the ranks.
      quint32 r = seed;
      const auto next = [&r](quint32 below) {
        r = r * 1103515245u + 12345u;
        return (r >> 8) % below;
      };
      const int count = 120;
      std::vector<qint32> numberOfRank(count);
      for (int k = 0; k < count; ++k) numberOfRank[static_cast<size_t>(k)] = 10 + k;
      for (int k = count - 1; k > 0; --k)
        std::swap(numberOfRank[static_cast<size_t>(k)], numberOfRank[next(static_cast<quint32>(k + 1))]);
      std::map<qint32, qint32> parentOf;  // held in number order, as the station loads them
      for (int k = 0; k < count; ++k) {
        const quint32 pick = next(8);
        parentOf[numberOfRank[static_cast<size_t>(k)]] =
            k == 0 || pick == 0 ? 0
            : pick == 1         ? 500 + static_cast<qint32>(next(3))  // not loaded
                                : numberOfRank[next(static_cast<quint32>(k))];
      }
      for (const auto& [id, parent] : parentOf) Dir(id, parent, QStringLiteral("area"));
      QTreeWidget walkedView;
      cDeviceTree walked(&walkedView);
      for (const auto& d : gDirInfos()) walked.AddDirNodeAndParents(d);
      if (withProgress)
        tree.LoadTree([](const QString&, int, int) {});
      else
        tree.LoadTree();
      const QStringList expected = shape(walkedView);
      EXPECT_EQ(expected.size(), count);
      EXPECT_EQ(shape(tv), expected);
    }
  }
}

// An optical receiver that is well, in a minor or a major alarm, or off line, is told
// apart in the tree and in the list by its picture's state colour.
TEST_F(TreeFixture, AReceiverShowsItsStateInTheTreeAndTheList) {
  gDeviceIcons().LoadDeviceIcons();
  const auto type = gTrsTypeS().Add(5);
  type->Icon = QStringLiteral("OptRx");
  type->TypeNameCn = QStringLiteral("下行光接收机");
  type->TypeNameEn = QStringLiteral("Downstream Optical Receiver");
  Dir(1, 0, QStringLiteral("Net"), cDirInfo::kRoot);
  const struct {
    const char* key;
    bool online;
    qint32 neStatus, icon;  // the state icon: 0 normal, 1 minor, 2 major, 3 off line
  } cases[] = {{"10.0.0.1", true, 0, 0}, {"10.0.0.2", true, 4, 1}, {"10.0.0.3", true, 2, 2}, {"10.0.0.4", false, 0, 3}};
  qint32 dirId = 10;
  for (const auto& c : cases) {
    auto t = Device(QLatin1String(c.key), dirId++, 1, QStringLiteral("Rx ") + QLatin1String(c.key));
    t->TypeID = 5;
    t->isOnline = c.online;
    t->NeStatus = c.neStatus;
  }
  tree.LoadTree();
  QTreeWidget lv;
  QLabel label;
  cDeviceList list{&lv, &label};
  list.ShowDirTransponders(tree.GetNodeByDirId(1));
  QList<QImage> seen;
  dirId = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const QString key = NodeKey(dirId++);
    const QIcon node = tree.FindNodeByKey(key)->icon(0);
    ASSERT_FALSE(node.isNull());
    ASSERT_NE(list.Row(key), nullptr);
    const QIcon row = list.Row(key)->icon(0);
    ASSERT_FALSE(row.isNull());
    const QImage image = node.pixmap(16, 16).toImage();
    EXPECT_EQ(QColor(image.pixel(0, 0)), StateColor(static_cast<qint16>(c.icon)));
    EXPECT_EQ(row.pixmap(16, 16).toImage(), image);
    for (const QImage& other : seen) EXPECT_NE(image, other);
    seen << image;
  }
  tree.FindNodeByKey(NodeKey(1))->setExpanded(true);
  tv.setHeaderHidden(true);
  QWidget both;
  auto* layout = new QHBoxLayout(&both);
  layout->addWidget(&tv);
  layout->addWidget(&lv);
  both.resize(760, 200);
  windowchecks::LoadBuiltTexts();
  const int before = gLanguage;
  for (int language : {1, 2}) {
    gLanguage = language;
    list.ShowDirTransponders(tree.GetNodeByDirId(1));
    both.show();
    QApplication::processEvents();
    windowchecks::SavePicture(&both, QStringLiteral("DeviceStates_receivers_%1").arg(language == 1 ? "zh" : "en"));
  }
  gLanguage = before;
  layout->removeWidget(&tv);
  layout->removeWidget(&lv);
  tv.setParent(nullptr);
  lv.setParent(nullptr);
}

// The fill builds the tree outside the view and then sorts: a parent's devices come in
// text order, every node has its text, and a second fill is the same.
TEST_F(TreeFixture, AFillSortsEachParentsDevicesByText) {
  Dir(1, 0, QStringLiteral("Net"), cDirInfo::kRoot);
  Dir(2, 1, QStringLiteral("Area"));
  Device(QStringLiteral("10.0.0.3"), 10, 2, QStringLiteral("zeta"));
  Device(QStringLiteral("10.0.0.1"), 11, 2, QStringLiteral("alpha"));
  Device(QStringLiteral("10.0.0.2"), 12, 2, QStringLiteral("mid"));
  for (int fill = 0; fill < 2; ++fill) {
    tree.LoadTree();
    ASSERT_EQ(tv.topLevelItemCount(), 1);
    EXPECT_EQ(tv.topLevelItem(0), tree.GetNodeByDirId(1));
    QTreeWidgetItem* area = tree.GetNodeByDirId(2);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->text(0), QStringLiteral("Area"));
    QStringList names;
    for (int i = 0; i < area->childCount(); ++i) names << area->child(i)->text(0).section(QLatin1Char(' '), -1);
    EXPECT_EQ(names, (QStringList{"alpha", "mid", "zeta"})) << fill;
  }
}

// The fill orders each parent's children as a view's own sort of plain items with the
// same texts does: case, prefixes, blanks, digits, characters beyond Latin-1, and equal
// texts that keep the order they were added in; a parent of groups alone keeps its order.
TEST_F(TreeFixture, AFillOrdersChildrenAsTheViewsOwnSortDoes) {
  Dir(1, 0, QStringLiteral("Net"), cDirInfo::kRoot);
  Dir(2, 1, QStringLiteral("Area"));
  Dir(3, 1, QStringLiteral("groups only"));
  const char* names[] = {"beta", "Alpha", "alpha", "same", "ab", "abc", "", " ", "10", "9", "中心", "same", "Zed", "_x"};
  qint32 id = 10;
  for (const char* name : names) {
    Device(QStringLiteral("10.0.1.") + QString::number(id), id, 2, QString::fromUtf8(name));
    ++id;
  }
  Dir(id++, 2, QStringLiteral("group among devices"));
  Dir(id++, 2, QStringLiteral("Group among devices"));
  for (const char* name : {"z", "a", "m"}) Dir(id++, 3, QLatin1String(name));
  tree.LoadTree();

  const auto order = [](const QTreeWidgetItem* parent) {
    QStringList keys;
    for (int i = 0; i < parent->childCount(); ++i) keys << KeyOf(parent->child(i));
    return keys;
  };
  // The same children as plain items, added in the order of the directories.
  QTreeWidget plainView;
  for (const qint32 parentId : {2, 3}) {
    const QTreeWidgetItem* parent = tree.GetNodeByDirId(parentId);
    ASSERT_NE(parent, nullptr);
    auto* plainParent = new QTreeWidgetItem(&plainView);
    for (const auto& dir : gDirInfos().Snapshot()) {
      if (dir->ParentID != parentId) continue;
      auto* item = new QTreeWidgetItem(plainParent);
      item->setText(0, tree.GetNodeByDirId(dir->DirID)->text(0));
      item->setData(0, kListItemKeyRole, NodeKey(dir->DirID));
    }
    if (parentId == 2) plainParent->sortChildren(0, Qt::AscendingOrder);
    EXPECT_EQ(order(parent), order(plainParent)) << parentId;
  }
  EXPECT_EQ(order(tree.GetNodeByDirId(3)), (QStringList{"D" + QString::number(id - 3), "D" + QString::number(id - 2),
                                                          "D" + QString::number(id - 1)}));
}

TEST(NodeKeys, AreDAndTheNumberInDecimal) {
  const struct {
    qint32 id;
    const char* key;
  } cases[] = {{0, "D0"},           {7, "D7"},
               {10, "D10"},         {65000, "D65000"},
               {-3, "D-3"},         {2147483647, "D2147483647"},
               {-2147483647 - 1, "D-2147483648"}};
  for (const auto& c : cases) {
    const QString key = NodeKey(c.id);
    EXPECT_EQ(key, QLatin1String(c.key)) << c.id;
    EXPECT_EQ(key.size(), qsizetype(std::strlen(c.key))) << c.id;
    EXPECT_EQ(key.constData()[key.size()], QChar(0)) << c.id;  // as every string's data ends
  }
}

TEST_F(TreeFixture, LookUps) {
  Dir(12, 0, QStringLiteral("a"));
  tree.LoadTree();
  EXPECT_EQ(GetDirIdByNode(tree.GetNodeByDirId(12)), 12);
  EXPECT_EQ(tree.GetNodeByDirId(13), nullptr);
  EXPECT_EQ(GetDirByNodeKey(QStringLiteral("D12"))->DirID, 12);
  for (const char* bad : {"D", "Dxy", "D13", ""}) EXPECT_EQ(GetDirByNodeKey(QLatin1String(bad)), nullptr);
  // The tree finds a node by its key as written, never by a key that only reads as its number.
  EXPECT_EQ(tree.FindNodeByKey(QStringLiteral("D12")), tree.GetNodeByDirId(12));
  for (const char* other : {"D", "Dxy", "D13", "", "D012", "D+12", "d12", "12", "X12", "D12 "})
    EXPECT_EQ(tree.FindNodeByKey(QLatin1String(other)), nullptr) << other;
}

TEST_F(TreeFixture, NodeTexts) {
  // A head-end's own device shows its address by the head-end option alone, even blank.
  gHEInfos().Add(QStringLiteral("10.9.9.9"));
  gHEInfos().Add(QStringLiteral("0A0B0C0D0E0F"));
  const struct {
    const char* ip;
    const char* mac;
    const char* sysName;
    bool mac61, ip62, heIp;
    const char* text;
  } cases[] = {
      {"10.2.3.4", "0011223344AA", "Node7", true, true, true, "[10.2.3.4][0011223344AA] Node7"},
      {"10.2.3.4", "0011223344AA", "Node7", false, false, true, "Node7"},
      {"10.2.3.4", "", "Node7", true, false, true, "Node7"},
      {"10.2.3.4", "", "-dash", false, true, true, "[10.2.3.4] L10.2.3.4"},
      {"10.2.3.4", "", " ", false, false, true, "L10.2.3.4"},
      {"10.2.3.4", "", ".", false, false, true, "L10.2.3.4"},
      {"10.2.3.4", "", ".a", false, false, true, ".a"},
      {"10.2.3.4", "0011223344AA", "Node7", true, false, false, "[0011223344AA] Node7"},
      {"10.2.3.4", "0011223344AA", "Node7", false, true, false, "[10.2.3.4] Node7"},
      {"10.2.3.4", "0011223344AA", "", true, true, false, "[10.2.3.4][0011223344AA] L10.2.3.4"},
      {"0011223344AB", "", "Node8", false, true, true, "Node8"},
      {"10.9.9.9", "", "Hub", false, true, false, "Hub"},
      {"10.9.9.9", "", "Hub", false, false, true, "[10.9.9.9] Hub"},
      {"10.9.9.9", "00AA", "Hub", true, true, true, "[10.9.9.9][00AA] Hub"},
      {"0A0B0C0D0E0F", "", "Hub", false, false, true, "[] Hub"},
      {"0A0B0C0D0E0F", "", "Hub", false, true, false, "Hub"},
  };
  for (const auto& c : cases) {
    cTrsInfo t;
    t.TrsIndex = QLatin1String(c.ip);
    t.LogicID = QStringLiteral("L") + t.TrsIndex;
    t.MacAddress = QLatin1String(c.mac);
    t.SysName = QString::fromUtf8(c.sysName);
    EXPECT_EQ(TrsNodeText(t, c.mac61, c.ip62, c.heIp), QLatin1String(c.text)) << c.ip << " " << c.text;
  }
  gHEInfos().Clear();
}

// Six node numbers, dense, below zero, and sparse up to both ends of the range: the
// tree and the list look nodes up by number in a table when the numbers allow one.
const std::vector<std::vector<qint32>> kNodeNumberings = {
    {1, 2, 3, 4, 5, 6},
    {-7, -6, -5, -4, -3, -2},
    {1, 1000, 2000000, 300000000, 2147483647, -2147483647 - 1},
};

// However the nodes are numbered (densely, sparsely, below zero, at the ends of the
// range), each node shows the device its name names, in any letters, and no other: not
// a device whose own node number points at it while its name names another or none.
TEST_F(TreeFixture, EachNodeShowsTheDeviceItsNameNamesHoweverNumbered) {
  for (const auto& id : kNodeNumberings) {
    SCOPED_TRACE(id[5]);
    NetAndArea(id[0], id[1]);
    Device(QStringLiteral("10.0.0.1"), id[2], id[1], QStringLiteral("plain"));
    // Named by its device's key in small letters.
    Device(QStringLiteral("0X00AA"), id[3], id[1], QStringLiteral("letters"));
    gDirInfos().Item(id[3])->DirName = QStringLiteral("0x00aa");
    // Named by the next device's key, while another device's number points at it.
    Dir(id[4], id[1], QStringLiteral("10.0.0.3"), cDirInfo::kDevice);
    gTrsInfos().Add(QStringLiteral("10.0.0.3"))->SysName = QStringLiteral("named");
    gTrsInfos().Item(QStringLiteral("10.0.0.3"))->DirID = id[5];
    auto stray = gTrsInfos().Add(QStringLiteral("10.0.0.4"));
    stray->SysName = QStringLiteral("stray");
    stray->DirID = id[4];
    // An area some device's number points at.
    Dir(id[5], id[1], QStringLiteral("Far"));
    gTrsInfos().Add(QStringLiteral("10.0.0.5"))->DirID = id[5];
    tree.LoadTree();
    const struct {
      qint32 dir;
      const char* text;
    } cases[] = {{id[0], "Net"},     {id[1], "Area"},  {id[2], "plain"},
                 {id[3], "letters"}, {id[4], "named"}, {id[5], "Far"}};
    for (const auto& c : cases) {
      QTreeWidgetItem* node = tree.GetNodeByDirId(c.dir);
      ASSERT_NE(node, nullptr) << c.text;
      EXPECT_EQ(node->text(0), QLatin1String(c.text));
    }
  }
}

class ListFixture : public TreeFixture {
 protected:
  QTreeWidget lv;
  QLabel label;
  cDeviceList list{&lv, &label};
  QStringList Keys() const {
    QStringList keys;
    for (int i = 0; i < lv.topLevelItemCount(); ++i) keys << lv.topLevelItem(i)->data(0, kListItemKeyRole).toString();
    return keys;
  }
};

TEST_F(ListFixture, DirectChildrenAndColumns) {
  Dir(1, 0, QStringLiteral("Net"), cDirInfo::kRoot);
  Dir(2, 1, QStringLiteral("Area"));
  auto a = Device(QStringLiteral("10.0.0.10"), 10, 1, QStringLiteral("B"));
  a->isOnline = true;
  Device(QStringLiteral("10.0.0.9"), 11, 1, QStringLiteral("A"));
  Device(QStringLiteral("10.0.0.8"), 12, 2, QStringLiteral("deeper"));
  tree.LoadTree();
  list.ShowDirTransponders(tree.GetNodeByDirId(1));
  ASSERT_EQ(lv.columnCount(), 6);
  EXPECT_EQ(lv.headerItem()->text(0), QStringLiteral("IP"));
  EXPECT_EQ(lv.headerItem()->data(0, kColumnTagRole).toString(), QStringLiteral("IP"));
  EXPECT_EQ(Keys().size(), 2);
  EXPECT_TRUE(label.text().startsWith(QStringLiteral("Net")));
  EXPECT_TRUE(label.text().endsWith(QStringLiteral("2")));
  const QTreeWidgetItem* row = list.Row(QStringLiteral("D10"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text(0), QStringLiteral("10.0.0.10"));
  EXPECT_EQ(row->text(3), QStringLiteral("√"));
  EXPECT_EQ(list.Row(QStringLiteral("D11"))->text(3), QStringLiteral("×"));
  EXPECT_THROW(list.Add1Item2lvTrs(*a), RaisedError);
  // The address column sorts as addresses: .9 before .10 (the first click on the
  // column that is already the sort column reverses it).
  SortListView(&lv, 0);
  EXPECT_EQ(lv.topLevelItem(0)->text(0), QStringLiteral("10.0.0.10"));
  SortListView(&lv, 0);
  EXPECT_EQ(lv.topLevelItem(0)->text(0), QStringLiteral("10.0.0.9"));
  EXPECT_EQ(lv.topLevelItem(1)->text(0), QStringLiteral("10.0.0.10"));
  // A node with only directories below it lists nothing.
  list.ShowDirTransponders(tree.GetNodeByDirId(2));
  EXPECT_EQ(Keys(), QStringList{QStringLiteral("D12")});
}

// However the nodes are numbered, the largest list has a row for each device whose own
// node lies below the node searched, keyed and pictured by that node, in the devices'
// order; a device whose node is missing or elsewhere has none.
TEST_F(ListFixture, TheLargestListFindsEachDevicesNodeHoweverNumbered) {
  for (const auto& id : kNodeNumberings) {
    SCOPED_TRACE(id[5]);
    NetAndArea(id[0], id[1]);
    Dir(id[5], 0, QStringLiteral("Elsewhere"), cDirInfo::kRoot);
    Device(QStringLiteral("10.0.0.1"), id[2], id[1], QStringLiteral("first"));
    Device(QStringLiteral("10.0.0.2"), id[3], id[0], QStringLiteral("second"));
    gTrsInfos().Add(QStringLiteral("10.0.0.3"))->DirID = id[4];  // no such node
    gTrsInfos().Add(QStringLiteral("10.0.0.4"))->DirID = id[5];  // outside the search
    // A device numbered into an area: listed under that node's key.
    auto inArea = gTrsInfos().Add(QStringLiteral("10.0.0.5"));
    inArea->DirID = id[1];
    inArea->SysName = QStringLiteral("in the area");
    list.SearchTransponders(QString(), QString(), gDirInfos().Item(id[0]), true, false, false, 0, false);
    const QStringList keys = {NodeKey(id[2]), NodeKey(id[3]), NodeKey(id[1])};
    EXPECT_EQ(Keys(), keys);
    const QStringList names = {"first", "second", "in the area"};
    for (int i = 0; i < lv.topLevelItemCount() && i < names.size(); ++i)
      EXPECT_EQ(lv.topLevelItem(i)->text(4), names[i]) << i;
  }
}

TEST_F(ListFixture, SearchStatesNamesAndScope) {
  Dir(1, 0, QStringLiteral("Net"), cDirInfo::kRoot);
  Dir(2, 1, QStringLiteral("Area"));
  auto fine = Device(QStringLiteral("10.0.0.1"), 10, 2, QStringLiteral("OptNode-North"));
  fine->isOnline = true;
  auto minor = Device(QStringLiteral("10.0.0.2"), 11, 2, QStringLiteral("amp"));
  minor->isOnline = true;
  minor->NeStatus = 4;
  auto major = Device(QStringLiteral("10.0.0.3"), 12, 1, QStringLiteral("AMP2"));
  major->isOnline = true;
  major->NeStatus = 2;
  Device(QStringLiteral("10.0.0.4"), 13, 2, QStringLiteral("offline"));
  auto pending = Device(QStringLiteral("10.0.0.5"), 14, 2, QStringLiteral("walk"));
  pending->isOnline = true;
  pending->DownFlag = 1;
  const auto net = gDirInfos().Item(1), area = gDirInfos().Item(2);
  const struct {
    const char* name;
    std::shared_ptr<cDirInfo> dir;
    bool all, filter;
    qint32 value;
    bool match;
    QStringList rows;
  } cases[] = {
      {"", net, true, false, 0, false, {"D10", "D11", "D12", "D13", "D14"}},
      {"", area, true, false, 0, false, {"D10", "D11", "D13", "D14"}},
      {"", net, false, true, 0, true, {"D10"}},
      {"", net, false, true, 4, true, {"D11"}},
      {"", net, false, true, 2, true, {"D12"}},
      {"", net, false, false, 0, false, {"D13"}},
      {"", net, false, true, 0, false, {"D14"}},
      {"amp", net, true, false, 0, false, {"D11", "D12"}},
      {"north", net, true, false, 0, false, {"D10"}},
      {"amp", nullptr, true, false, 0, false, {}},
  };
  for (const auto& c : cases) {
    list.SearchTransponders(QString(), QLatin1String(c.name), c.dir, c.all, false, c.filter, c.value, c.match);
    EXPECT_EQ(Keys(), c.rows) << c.name << " " << c.value;
  }
  // Head-ends only: none here.
  list.SearchTransponders(QString(), QString(), net, true, true, false, 0, false);
  EXPECT_TRUE(Keys().isEmpty());
  // A key search needs no directory; an unknown key lists nothing.
  list.SearchTransponders(QStringLiteral("10.0.0.3"), QString(), nullptr, true, false, false, 0, false);
  EXPECT_EQ(Keys(), QStringList{QStringLiteral("D12")});
  EXPECT_TRUE(label.text().endsWith(QStringLiteral("1")));
  list.SearchTransponders(QStringLiteral("10.9.9.9"), QString(), net, true, false, false, 0, false);
  EXPECT_TRUE(Keys().isEmpty());
}

}  // namespace
