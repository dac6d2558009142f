// The map view draws its lines and names from what it keeps between paints: a line
// placed again, a line layer switched off or on, a name moved, renamed or dropped
// shows at once where it is now and nowhere else.
#include "cMapView.h"

#include "cCrtInfo.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr double kTwips = 15;  // per pixel
const QColor kPaper(0, 128, 0);
const QColor kLine(255, 0, 0);

QPointF twips(double x, double y) { return QPointF(x, y) * kTwips; }
QRectF iconAt(double x, double y) { return QRectF(twips(x - 8, y - 8), twips(x + 8, y + 8)); }

class MapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCrtInfo().CoordLeft = gCrtInfo().CoordTop = 0;
    gCrtInfo().CrtMapScale = 1.0;
    view.resize(400, 300);
    view.show();
    QImage paper(400, 300, QImage::Format_RGB32);
    paper.fill(kPaper);
    view.SetPicture(paper);
    view.PaintMap(true);
    for (qint32 id : {1, 2}) view.LoadMapIcon(id);
    view.LoadMapLine(2);
    view.PlaceIcon(1, iconAt(40, 200), QPointF());
    view.PlaceIcon(2, iconAt(360, 200), QPointF());
  }
  QColor at(int x, int y) { return view.grab().toImage().pixelColor(x, y); }
  // White at four fifths over the paper: a name's ground.
  bool nameGround(int x, int y) {
    const QColor c = at(x, y);
    return c.red() > 150 && c.blue() > 150;
  }
  cMapView view;
};

TEST_F(MapViewTest, LinesShowWhereTheyWerePlacedLast) {
  view.PlaceLine(2, QLineF(twips(40, 200), twips(360, 200)));
  EXPECT_EQ(at(200, 200), kLine);
  view.PlaceLine(2, QLineF(twips(40, 260), twips(360, 260)));
  EXPECT_EQ(at(200, 260), kLine);
  EXPECT_EQ(at(200, 200), kPaper) << "the line's old place";
  view.SetLinesVisible(false);
  EXPECT_EQ(at(200, 260), kPaper);
  view.SetLinesVisible(true);
  EXPECT_EQ(at(200, 260), kLine);
  // A new picture keeps the lines over it.
  QImage other(400, 300, QImage::Format_RGB32);
  other.fill(Qt::blue);
  view.SetPicture(other);
  view.PaintMap(true);
  EXPECT_EQ(at(200, 260), kLine);
  EXPECT_EQ(at(200, 200), QColor(Qt::blue));
  view.Cls();
  EXPECT_EQ(at(200, 260), kLine);
  EXPECT_EQ(at(200, 200), QColor(Qt::white));
  view.UnloadMapIcons();
  EXPECT_EQ(at(200, 260), QColor(Qt::white));
}

TEST_F(MapViewTest, NamesShowWhereTheirIconsAreNow) {
  view.SetIconFace(1, QString(), QString(), QStringLiteral("Amplifier 1"));
  const QRect first = view.LabelRect(*view.Icon(1));
  ASSERT_FALSE(first.isEmpty());
  EXPECT_TRUE(nameGround(first.left() + 1, first.top() + 1));
  // Moved: its old place shows the paper again.
  view.PlaceIcon(1, iconAt(100, 100), QPointF());
  const QRect moved = view.LabelRect(*view.Icon(1));
  EXPECT_TRUE(nameGround(moved.left() + 1, moved.top() + 1));
  EXPECT_EQ(at(first.left() + 1, first.top() + 1), kPaper);
  // A longer name widens its ground; dropped, the ground goes.
  view.SetIconFace(1, QString(), QString(), QStringLiteral("Amplifier 1 at the bridge"));
  const QRect longer = view.LabelRect(*view.Icon(1));
  ASSERT_GT(longer.width(), moved.width());
  EXPECT_TRUE(nameGround(longer.left() + 1, longer.top() + 1));
  view.SetIconFace(1, QString(), QString(), QString());
  EXPECT_EQ(at(longer.left() + 1, longer.top() + 1), kPaper);
  EXPECT_EQ(at(moved.left() + 1, moved.top() + 1), kPaper);
}

}  // namespace
