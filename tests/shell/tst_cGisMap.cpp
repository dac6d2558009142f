// The picture map: which map a node is shown on, the icons, lines and dots of a map,
// drops and icon drags with the coordinate lock, the marker's flashing, the deferred
// repaint, pictures that cannot be shown, and an offscreen picture of a map.
#include "MapIconZoom.h"
#include "ModFunctionUi.h"
#include "StationFolder.h"
#include "UiUnits.h"
#include "cCrtInfo.h"
#include "cDeviceIcons.h"
#include "cDeviceTree.h"
#include "cDirInfos.h"
#include "cGisMap.h"
#include "cHawkEye.h"
#include "cMapView.h"
#include "cTrsInfos.h"
#include "cTrsTypeS.h"
#include "WindowChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Root 1 with area 2 (and its device node 3), head-end 4 with its transponder 5.
class GisMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(station.isValid());
    windowchecks::LoadBuiltTexts();
    StationFolder::SetAppPath(station.path());
    QDir(station.path()).mkpath(QStringLiteral("GISMap"));
    gDirInfos().Clear();
    gTrsInfos().Clear();
    cCrtInfo& c = gCrtInfo();
    c.CoordLeft = c.CoordTop = 0;
    c.CrtMapScale = 1.0;
    c.RootDirInMap = nullptr;
    c.objDrag = std::monostate{};
    cGisMap::gLastHighlightedDirId = 0;
    gIconZoomStep = 0;
    gDeviceIcons().LoadDeviceIcons();
    Dir(1, 0, cDirInfo::kRoot, 1500, 1500);
    Dir(2, 1, cDirInfo::kArea, 3000, 1500);
    Dir(3, 2, cDirInfo::kSubHeadEnd, 3000, 4500);
    Dir(4, 1, cDirInfo::kSmartHeadEnd, 6000, 3000);
    Dir(5, 4, cDirInfo::kArea, 7500, 4500);
    tree.LoadTree();
    view.resize(900, 650);
    map = std::make_unique<cGisMap>(tree, &view, Hooks());
  }
  void TearDown() override {
    map.reset();
    gCrtInfo().RootDirInMap = nullptr;
    gCrtInfo().objDrag = std::monostate{};
    gDirInfos().Clear();
    gTrsInfos().Clear();
    gTrsTypeS().Clear();
  }
  std::shared_ptr<cDirInfo> Dir(qint32 id, qint32 parent, qint32 type, float x, float y) {
    auto d = gDirInfos().Add(id);
    d->ParentID = parent;
    d->DirType = type;
    d->DirName = QStringLiteral("Node %1").arg(id);
    d->CoordX = x;
    d->CoordY = y;
    return d;
  }
  cGisMap::Hooks Hooks() {
    cGisMap::Hooks h;
    h.MapTabShown = [this] { return mapTab; };
    h.DirSelected = [this] { return GetDirByNodeKey(KeyOf(tv.currentItem())); };
    h.SelectedNode = [this] { return tv.currentItem(); };
    h.SelectTreeNode = [this](QTreeWidgetItem* node) {
      if (!node) return;
      tv.setCurrentItem(node);
      gCrtInfo().objDrag = node;
      map->ShowInGIS(GetDirByNodeKey(KeyOf(node)));
      gIconZoomStep = 0;
    };
    h.ShowMap = [] { return true; };
    h.ShowLine = [] { return true; };
    h.LockCoord = [this] { return locked; };
    h.SingleMap = [this] { return single; };
    h.SaveDir = [this](const cDirInfo& d) { saved.push_back({d.DirID, d.CoordX, d.CoordY}); };
    h.StatusText = [this](const QString& text) { status << text; };
    h.PopupMenu = [this](const std::shared_ptr<cDirInfo>& d) { popups << d->DirID; };
    return h;
  }
  void Select(qint32 id) { map->GetHooks().SelectTreeNode(tree.GetNodeByDirId(id)); }
  QList<qint32> Shown() {
    QList<qint32> ids = view.IconIds();
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  void Picture(const QString& name, int w, int h, const QColor& colour = QColor(250, 240, 200)) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(station.filePath("GISMap/" + name)));
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) map->tmrFalsh_Timer();
  }
  struct Saved {
    qint32 id;
    float x, y;
  };

  QTemporaryDir station;
  QTreeWidget tv;
  cDeviceTree tree{&tv};
  cMapView view;
  std::unique_ptr<cGisMap> map;
  bool mapTab = true, locked = true, single = false;
  std::vector<Saved> saved;
  QStringList status;
  QList<qint32> popups;
};

TEST_F(GisMapTest, MapNodeOfANode) {
  Dir(6, 99, cDirInfo::kArea, 0, 0);  // parent 99 is not loaded
  Dir(7, 8, cDirInfo::kArea, 0, 0);   // 7 and 8 are each other's parent
  Dir(8, 7, cDirInfo::kArea, 0, 0);
  Dir(9, 1, cDirInfo::kProxyHeadEnd, 0, 0);
  struct Case {
    qint32 id;
    bool single;
    qint32 map;  // 0: none
  } cases[] = {{1, false, 1}, {2, false, 1}, {3, false, 1}, {4, false, 4}, {5, false, 4}, {9, false, 9},
               {4, true, 1},  {5, true, 1},  {9, true, 1},  {6, false, 0}, {7, false, 0}, {7, true, 0}};
  for (const Case& c : cases) {
    const auto m = cGisMap::GetMyGisDir(gDirInfos().Item(c.id), c.single);
    EXPECT_EQ(m ? m->DirID : 0, c.map) << c.id << (c.single ? " single" : "");
  }
  // ShowInGIS of a node without a map node does nothing.
  map->ShowInGIS(gDirInfos().Item(6));
  EXPECT_EQ(gCrtInfo().RootDirInMap, nullptr);
  EXPECT_EQ(view.IconCount(), 0);
}

TEST_F(GisMapTest, HeadEndsHaveMapsOfTheirOwnUnlessSingleMap) {
  Select(2);
  ASSERT_TRUE(gCrtInfo().RootDirInMap);
  EXPECT_EQ(gCrtInfo().RootDirInMap->DirID, 1);
  EXPECT_EQ(Shown(), (QList<qint32>{1, 2, 3})) << "the head-end and its subtree are not on the root's map";
  // The root has no line; the others run to their parents' icons.
  EXPECT_FALSE(view.Icon(1)->LineLoaded);
  ASSERT_TRUE(view.Icon(3)->LinePlaced);
  EXPECT_EQ(view.Icon(3)->Line, QLineF(view.Icon(3)->Rect.center(), view.Icon(2)->Rect.center()));

  Select(5);  // a node under the head-end: the map switches
  EXPECT_EQ(gCrtInfo().RootDirInMap->DirID, 4);
  EXPECT_EQ(Shown(), (QList<qint32>{4, 5}));
  EXPECT_FALSE(view.Icon(4)->LineLoaded);

  single = true;
  gCrtInfo().RootDirInMap = nullptr;
  Select(5);
  EXPECT_EQ(gCrtInfo().RootDirInMap->DirID, 1);
  EXPECT_EQ(Shown(), (QList<qint32>{1, 2, 3, 4, 5}));

  // Off the map tab nothing is drawn.
  mapTab = false;
  gCrtInfo().RootDirInMap = nullptr;
  view.UnloadMapIcons();
  Select(2);
  EXPECT_EQ(view.IconCount(), 0);
}

TEST_F(GisMapTest, IconsSitAtTheirCoordinatesAtEveryScale) {
  Select(1);
  struct Case {
    double scale, side;
  } cases[] = {{0.2, 48}, {1.0, 240}, {2.0, 480}, {5.0, 480}};
  for (const Case& c : cases) {
    gCrtInfo().CoordLeft = 200;
    gCrtInfo().CoordTop = 100;
    gCrtInfo().CrtMapScale = c.scale;
    map->PlaceMapIcons();
    const QRectF r = view.Icon(2)->Rect;
    EXPECT_NEAR(r.width(), c.side, 1e-3) << c.scale;
    EXPECT_NEAR(r.center().x(), (3000 - 200) * c.scale, 1e-3);
    EXPECT_NEAR(r.center().y(), (1500 - 100) * c.scale, 1e-3);
    EXPECT_EQ(view.Icon(2)->Dot, QPointF(3000, 1500) / view.Geometry().HawkRatio());
  }
}

TEST_F(GisMapTest, DropsStoreThePictureCoordinatesOfTheDropPoint) {
  Select(1);
  gCrtInfo().CoordLeft = 100;
  gCrtInfo().CoordTop = 50;
  gCrtInfo().CrtMapScale = 2.0;
  // From the tree, with the lock on: the lock applies to icons only.
  locked = true;
  gCrtInfo().objDrag = tree.GetNodeByDirId(3);
  map->picMap_DragDrop(cGisMap::DragFrom::Tree, 0, QPointF(600, 300));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].id, 3);
  EXPECT_EQ(saved[0].x, 400);
  EXPECT_EQ(saved[0].y, 200);
  EXPECT_EQ(gDirInfos().Item(3)->CoordX, 400);
  EXPECT_NEAR(view.Icon(3)->Rect.center().x(), 600, 1e-3);

  // From any other source, nothing; an icon onto another icon, nothing.
  saved.clear();
  map->picMap_DragDrop(cGisMap::DragFrom::Other, 3, QPointF(10, 10));
  map->img_DragDrop(2, cGisMap::DragFrom::Icon, 3, QPointF(5, 5));
  map->img_DragDrop(2, cGisMap::DragFrom::Tree, 0, QPointF(5, 5));
  EXPECT_TRUE(saved.empty());
  // An icon dropped back onto itself: the drop point inside it counts.
  const QRectF r = view.Icon(2)->Rect;
  map->img_DragDrop(2, cGisMap::DragFrom::Icon, 2, QPointF(30, 60));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_NEAR(saved[0].x, (r.left() + 30) / 2 + 100, 1e-3);
  EXPECT_NEAR(saved[0].y, (r.top() + 60) / 2 + 50, 1e-3);
}

TEST_F(GisMapTest, IconDragNeedsTheMarkedIconALongEnoughMoveAndNoLock) {
  Select(2);
  Tick();  // the marker takes the selected node
  ASSERT_EQ(view.MarkerTag, QStringLiteral("2"));
  map->img_MouseDown(2, Qt::LeftButton, QPointF(40, 40));
  struct Case {
    bool locked;
    qint32 icon;
    Qt::MouseButtons buttons;
    QPointF to;
    bool drags;
  } cases[] = {
      {false, 2, Qt::LeftButton, {140, 40}, true},  {false, 2, Qt::LeftButton, {40, 140}, true},
      {false, 2, Qt::LeftButton, {139, 139}, false}, {true, 2, Qt::LeftButton, {400, 400}, false},
      {false, 2, Qt::RightButton, {400, 400}, false}, {false, 3, Qt::LeftButton, {400, 400}, false},
  };
  for (const Case& c : cases) {
    locked = c.locked;
    EXPECT_EQ(map->img_MouseMove(c.icon, c.buttons, c.to), c.drags) << c.to.x() << "," << c.to.y();
  }
}

TEST_F(GisMapTest, RightClickSelectsTheIconsNodeBeforeItsMenu) {
  Select(1);
  map->img_MouseDown(3, Qt::RightButton, QPointF(10, 10));
  EXPECT_EQ(tv.currentItem(), tree.GetNodeByDirId(3));
  EXPECT_EQ(popups, QList<qint32>{3});
}

TEST_F(GisMapTest, MarkerFlashesOnceACycleAndTheSelectedIconGrows) {
  Select(2);
  std::vector<double> sides;
  for (int i = 0; i < 151 * 2; ++i) {
    Tick();
    if (view.MarkerVisible()) {
      sides.push_back(view.Marker().width());
      EXPECT_EQ(view.Marker().center(), QPointF(3000, 1500));
    }
  }
  std::vector<double> cycle;
  for (int s = 1; s <= 13; ++s) cycle.push_back((s + 2) * 60.0);
  std::vector<double> twice = cycle;
  twice.insert(twice.end(), cycle.begin(), cycle.end());
  EXPECT_EQ(sides, twice);
  // The selected icon reaches 480 twips and its dot turns red; the previous one shrinks back.
  EXPECT_EQ(gIconZoomStep, 10);
  EXPECT_NEAR(view.Icon(2)->Rect.width(), 480, 1e-3);
  EXPECT_EQ(view.Icon(2)->Rect.center(), QPointF(3000, 1500));
  EXPECT_EQ(view.Icon(2)->DotColor, QColor(255, 0, 0));
  Select(3);
  Tick();
  EXPECT_NEAR(view.Icon(2)->Rect.width(), 240, 1e-3);
  EXPECT_EQ(view.Icon(2)->DotColor, QColor(0, 0, 255));
  EXPECT_EQ(view.Icon(3)->DotColor, QColor(255, 0, 0));
  // Off the map tab the marker stays hidden.
  mapTab = false;
  for (int i = 0; i < 200; ++i) {
    Tick();
    ASSERT_FALSE(view.MarkerVisible());
  }
}

TEST_F(GisMapTest, PictureRepaintsOnTheTwentyFirstTickAfterAZoom) {
  Picture("city.jpg", 800, 600);
  gDirInfos().Item(1)->Map = QStringLiteral("city.jpg");
  Select(1);
  EXPECT_TRUE(view.PictureShown());
  EXPECT_EQ(gCrtInfo().CrtMapScale, 1.0) << "a map opens at natural size";
  Tick(25);  // the first repaint after the map tab opens
  view.Geometry().SetAnchor(QPointF(3000, 3000));
  ASSERT_TRUE(map->picMap_KeyDown(Qt::Key_PageUp));
  EXPECT_NEAR(gCrtInfo().CrtMapScale, 1.2, 1e-9);
  EXPECT_FALSE(view.PictureShown());
  for (int i = 1; i <= 20; ++i) {
    Tick();
    ASSERT_FALSE(view.PictureShown()) << i;
  }
  Tick();
  EXPECT_TRUE(view.PictureShown());
  EXPECT_EQ(map->MapRepaintTicks(), 1000);
  // The whole-map command shows the fitted width: 900 px view over an 800 px picture.
  map->mnuMapScaleFix_Click();
  EXPECT_NEAR(gCrtInfo().CrtMapScale, 900.0 / 800.0, 1e-9);
  EXPECT_EQ(gCrtInfo().CoordLeft, 0);
}

TEST_F(GisMapTest, ChangingThePictureStoresItsNameAndShowsTheFittedWidth) {
  Select(2);
  EXPECT_EQ(gCrtInfo().CrtMapScale, 1.0);
  // A picture chosen from elsewhere is copied into the map folder under its name.
  QTemporaryDir elsewhere;
  QImage image(1800, 900, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(elsewhere.filePath("county.png")));
  QString problem;
  EXPECT_EQ(cGisMap::AdoptPicture(elsewhere.filePath("county.png"), cGisMap::GisMapFolder(), &problem),
            std::optional<QString>("county.png"));
  EXPECT_TRUE(QFileInfo::exists(station.filePath("GISMap/county.png")));
  // Chosen where it lies already: kept as it is. Another file of that name: refused.
  EXPECT_EQ(cGisMap::AdoptPicture(station.filePath("GISMap/county.png"), cGisMap::GisMapFolder(), &problem),
            std::optional<QString>("county.png"));
  QTemporaryDir other;
  ASSERT_TRUE(image.save(other.filePath("county.png")));
  EXPECT_EQ(cGisMap::AdoptPicture(other.filePath("county.png"), cGisMap::GisMapFolder(), &problem), std::nullopt);
  EXPECT_TRUE(problem.contains("county.png"));

  std::optional<QString> answer;  // Cancel first
  map->GetHooks().ChoosePicture = [&](const QString& folder) {
    EXPECT_EQ(folder, cGisMap::GisMapFolder());
    return answer;
  };
  map->LoadDirMap(gDirInfos().Item(1), true);
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(gDirInfos().Item(1)->Map.isEmpty());
  answer = QStringLiteral("county.png");
  map->LoadDirMap(gDirInfos().Item(1), true);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].id, 1);
  EXPECT_EQ(gDirInfos().Item(1)->Map, "county.png");
  EXPECT_TRUE(view.HasPicture());
  EXPECT_EQ(view.Geometry().Picture, QSizeF(27000, 13500));
  EXPECT_NEAR(gCrtInfo().CrtMapScale, 900.0 / 1800.0, 1e-9) << "a new picture shows its whole width";
  EXPECT_EQ(view.picHawk->height(), 80) << "the hawk-eye takes the picture's shape";
}

TEST_F(GisMapTest, WithoutShowMapTheViewIsBlankAndEverythingElseStays) {
  Picture("city.jpg", 800, 600);
  gDirInfos().Item(1)->Map = QStringLiteral("city.jpg");
  bool showMap = false;
  map->GetHooks().ShowMap = [&] { return showMap; };
  Select(3);
  Tick(30);
  EXPECT_FALSE(view.PictureShown());
  EXPECT_EQ(Shown(), (QList<qint32>{1, 2, 3}));
  EXPECT_TRUE(view.Icon(3)->LinePlaced);
  EXPECT_NEAR(view.Icon(3)->Rect.center().x(), 3000, 1e-3);
  for (int i = 0; i < 151 && !view.MarkerVisible(); ++i) Tick();
  ASSERT_TRUE(view.MarkerVisible());
  EXPECT_EQ(view.Marker().center(), QPointF(3000, 4500));
  showMap = true;
  map->mnuMapRefresh_Click();
  EXPECT_TRUE(view.PictureShown());
  // Lines follow their menu tick.
  view.SetLinesVisible(false);
  const QImage shot = view.grab().toImage();
  EXPECT_NE(shot.pixelColor(200, 200), QColor(255, 0, 0));
}

TEST_F(GisMapTest, PicturesThatCannotBeShownLeaveTheEmptySpaceAndSaySo) {
  QFile garbage(station.filePath("GISMap/broken.jpg"));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("not a picture at all");
  garbage.close();
  QFile wmf(station.filePath("GISMap/old.wmf"));
  ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
  wmf.write(QByteArray::fromHex("d7cdc69a0000") + QByteArray(40, '\0'));
  wmf.close();
  // A bitmap header that claims 20000 × 10000 pixels: refused before anything is read.
  QByteArray bmp = QByteArray::fromHex("424d") + QByteArray(12, '\0');
  bmp[10] = 54;
  QByteArray info(40, '\0');
  info[0] = 40;
  const auto put32 = [&](int at, quint32 v) {
    for (int i = 0; i < 4; ++i) info[at + i] = char((v >> (8 * i)) & 0xff);
  };
  put32(4, 20000);
  put32(8, 10000);
  info[12] = 1;
  info[14] = 24;
  bmp += info;
  QFile big(station.filePath("GISMap/huge.bmp"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write(bmp);
  big.close();

  struct Case {
    const char* map;
    bool told;
  } cases[] = {{"", false}, {"missing.jpg", true}, {"broken.jpg", true}, {"old.wmf", true}, {"huge.bmp", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    status.clear();
    gCrtInfo().RootDirInMap = nullptr;
    gDirInfos().Item(1)->Map = QLatin1String(c.map);
    Select(2);
    EXPECT_FALSE(view.HasPicture());
    EXPECT_FALSE(view.PictureShown());
    EXPECT_EQ(view.Geometry().Picture, QSizeF(1024, 768));
    EXPECT_EQ(status.size(), c.told ? 1 : 0);
    if (c.told) {
      EXPECT_TRUE(status.value(0).contains(QLatin1String(c.map))) << status.value(0).toStdString();
    }
    // The icons are still there, at natural size from the top-left corner.
    EXPECT_EQ(Shown(), (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(gCrtInfo().CrtMapScale, 1.0);
  }
}

TEST_F(GisMapTest, MouseAndKeysOnTheView) {
  view.show();
  Select(1);
  // Panning: a left drag of 6 pixels both ways stays, one of 7 pixels moves the view.
  struct Pan {
    QPoint to;
    bool pans;
  } pans[] = {{{406, 406}, false}, {{407, 400}, true}, {{400, 393}, true}};
  for (const Pan& c : pans) {
    gCrtInfo().CoordLeft = 0;
    gCrtInfo().CoordTop = 0;
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(400, 400));
    QTest::mouseMove(&view, c.to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, c.to);
    EXPECT_EQ(gCrtInfo().CoordLeft, c.pans ? (400 - c.to.x()) * 15.0 : 0) << c.to.x() << "," << c.to.y();
    EXPECT_EQ(gCrtInfo().CoordTop, c.pans ? (400 - c.to.y()) * 15.0 : 0) << c.to.x() << "," << c.to.y();
  }
  EXPECT_TRUE(saved.empty()) << "panning moves no node";

  // Page Up over the map zooms about the pointer; Page Down back.
  gCrtInfo().CoordLeft = 0;
  gCrtInfo().CoordTop = 0;
  QTest::mouseMove(&view, QPoint(300, 200));
  const QPointF under = view.Geometry().ToPicture(QPointF(4500, 3000));
  QTest::keyClick(&view, Qt::Key_PageUp);
  EXPECT_NEAR(gCrtInfo().CrtMapScale, 1.2, 1e-9);
  EXPECT_NEAR(view.Geometry().ToView(under).x(), 4500, 1e-6);
  QTest::keyClick(&view, Qt::Key_PageDown);
  EXPECT_NEAR(gCrtInfo().CrtMapScale, 1.0, 1e-9);

  // A left click in the hawk-eye centres the view there.
  const QRectF frame = view.picHawk->Frame();
  QTest::mouseClick(view.picHawk, Qt::LeftButton, {}, QPoint(80, 60));
  EXPECT_NEAR(view.picHawk->Frame().center().x(), 80 * 15.0, 1e-6);
  EXPECT_NEAR(view.picHawk->Frame().center().y(), 60 * 15.0, 1e-6);
  EXPECT_EQ(view.picHawk->Frame().size(), frame.size());
}

TEST_F(GisMapTest, DraggingAnIconWithTheMouse) {
  view.show();
  Select(3);
  Tick();
  // Node 3's icon is round pixel (200, 300); a drag of 10 pixels from its middle.
  const auto drag = [&](const QPoint& to) {
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 300));
    QTest::mouseMove(&view, QPoint(205, 305));
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
  };
  locked = true;
  drag(QPoint(500, 400));
  EXPECT_TRUE(saved.empty()) << "the lock keeps icons in place";
  EXPECT_EQ(gCrtInfo().CoordLeft, 0) << "a press on an icon never pans";

  locked = false;
  drag(QPoint(500, 400));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].id, 3);
  EXPECT_EQ(saved[0].x, 7500);
  EXPECT_EQ(saved[0].y, 6000);
  EXPECT_NEAR(view.Icon(3)->Rect.center().x(), 7500, 1e-3);

  // Onto another icon (node 2 at pixel (200, 100)), onto the hawk-eye, or outside: nothing.
  saved.clear();
  Select(3);
  Tick();
  for (const QPoint to : {QPoint(200, 100), QPoint(880, 20)}) {
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(500, 400));
    QTest::mouseMove(&view, QPoint(510, 410));
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
  }
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(view.DraggedIcon(), 0);
}

TEST_F(GisMapTest, OffscreenPictureShowsIconsAtTheirCoordinatesInTheirStateColours) {
  Picture("city.jpg", 800, 600, QColor(250, 240, 200));
  gDirInfos().Item(1)->Map = QStringLiteral("city.jpg");
  // Two devices under area 2: one on line with a major alarm, one off line.
  auto type = gTrsTypeS().Add(1);
  type->Icon = QStringLiteral("OT");
  struct Device {
    qint32 dir;
    const char* key;
    float x;
    bool online;
    qint16 status;
  } devices[] = {{6, "10.0.0.6", 6000, true, 2}, {7, "10.0.0.7", 9000, false, 0}};
  for (const Device& d : devices) {
    Dir(d.dir, 2, cDirInfo::kDevice, d.x, 6000)->DirName = QLatin1String(d.key);
    auto t = gTrsInfos().Add(QLatin1String(d.key));
    t->DirID = d.dir;
    t->TypeID = 1;
    t->isOnline = d.online;
    t->NeStatus = d.status;
  }
  tree.LoadTree();
  view.show();
  Select(1);
  Tick(25);
  QApplication::processEvents();
  const QImage shot = view.grab().toImage();
  shot.save(QStringLiteral("cGisMap_map.png"));
  ASSERT_EQ(shot.size(), QSize(900, 650));
  // The picture fills the view up to its own 800 × 600 pixels.
  const QColor paper = shot.pixelColor(400, 620 - 100);
  EXPECT_LT(std::abs(paper.red() - 250) + std::abs(paper.green() - 240) + std::abs(paper.blue() - 200), 12);
  EXPECT_EQ(shot.pixelColor(850, 640), QColor(Qt::white)) << "beyond the picture the view is blank";
  // Node 3 (a sub-head-end, "OptHead,4") at (3000, 4500) twips: a 16-pixel icon round
  // pixel (200, 300), drawn on its state's colour.
  const QPoint centre(200, 300);
  EXPECT_EQ(shot.pixelColor(centre.x() - 7, centre.y() - 7), StateColor(4));
  EXPECT_NE(shot.pixelColor(centre.x() - 10, centre.y() - 10), StateColor(4)) << "the icon is 16 pixels wide";
  // The devices at (400, 400) and (600, 400): the major alarm's colour and the off-line colour.
  EXPECT_EQ(view.Icon(6)->Image, QStringLiteral("OT,2"));
  EXPECT_EQ(shot.pixelColor(400 - 7, 400 - 7), StateColor(2));
  EXPECT_EQ(view.Icon(7)->Image, QStringLiteral("OT,3"));
  EXPECT_EQ(shot.pixelColor(600 - 7, 400 + 7), StateColor(3));
  // The topology line from node 3 up to node 2 at (200, 100) is red.
  EXPECT_EQ(shot.pixelColor(200, 200), QColor(255, 0, 0));
  // The hawk-eye in the top-right corner (2400 twips wide, shaped like the picture),
  // with the frame of the visible part: at twice the size from (3000, 1500) the frame
  // starts 3000 / 5 twips (40 px) in and is 900 px / 2 / 5 (90 px) wide.
  const QRect hawk = view.picHawk->geometry();
  EXPECT_EQ(hawk.topRight(), QPoint(899, 0));
  EXPECT_EQ(hawk.size(), QSize(160, 120));
  view.Geometry().SetAnchor(QPointF(0, 0));
  gCrtInfo().CoordLeft = 3000;
  gCrtInfo().CoordTop = 1500;
  ASSERT_TRUE(map->SetMapScale(2.0));
  Tick(25);
  const QImage zoomed = view.grab().toImage();
  zoomed.save(QStringLiteral("cGisMap_map_zoomed.png"));
  EXPECT_EQ(zoomed.pixelColor(hawk.left() + 40, hawk.top() + 40), cHawkEye::FrameColor()) << "frame's left edge";
  EXPECT_EQ(zoomed.pixelColor(hawk.left() + 129, hawk.top() + 40), cHawkEye::FrameColor()) << "frame's right edge";
  EXPECT_EQ(zoomed.pixelColor(hawk.left() + 80, hawk.top() + 40), cHawkEye::BackColor());
  // Node 2 at (3000, 1500) now sits at the top-left corner, 32 pixels wide.
  EXPECT_NEAR(view.Icon(2)->Rect.center().x(), 0, 1e-3);
}

}  // namespace
