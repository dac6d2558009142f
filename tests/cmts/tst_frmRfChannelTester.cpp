// The RF channel level chart and its window: the axes, grid and labels, the channel
// marks, the reference line (and the chart without one), the marker by mouse and keys,
// the scan line, the small chart, texts that never meet nor leave the chart, the window's
// caption and resize, and its pictures.
#include "ChanelMap.h"
#include "ModalAnswerer.h"
#include "UiUnits.h"
#include "WindowChecks.h"
#include "frmRfChannelTester.h"
#include "modlanguage.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ChannelChart;

namespace {

cRfChannelS Channels(std::initializer_list<std::pair<qint32, qint32>> fl) {
  cRfChannelS list;
  qint32 id = 1;
  for (const auto& [f, l] : fl) {
    auto c = std::make_shared<cRfChannel>();
    c->ChannelId = id++;
    c->Frequency = f;
    c->RfLevel = l;
    list.Add(c);
  }
  return list;
}

// A chart of a given size in twips (whole pixels), drawn.
struct Chart {
  explicit Chart(const cRfChannelS& list, int widthTwips = 9000, int heightTwips = 6000) {
    map.resize(widthTwips / UiUnits::kTwipsPerPixel, heightTwips / UiUnits::kTwipsPerPixel);
    map.SetChannelS(list);
    map.ShowMap();
  }
  QStringList LevelLabels() const {
    QStringList out;
    for (const auto& t : map.Drawn().LevelLabels) out << t.Text;
    return out;
  }
  ChanelMap map;
};

void Key(ChanelMap& map, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&map, &press);
}

void MouseTo(ChanelMap& map, QPoint pixel) {
  QMouseEvent move(QEvent::MouseMove, QPointF(pixel), map.mapToGlobal(QPointF(pixel)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&map, &move);
}

const cRfChannelS kPlan = Channels({{11000, 1025}, {20000, 987}, {40000, 653}, {60000, 800}, {86000, 700}});

TEST(ChanelMap, LevelAxisGridAndFrequencyLabels) {
  Chart chart(kPlan);
  const ChanelMap::Picture& d = chart.map.Drawn();
  // 65.3 .. 102.5 dBuV: 30 to 120.
  EXPECT_EQ(chart.LevelLabels(), (QStringList{"30", "40", "50", "60", "70", "80", "90", "100", "110", "120"}));
  Chart axis(Channels({{11000, 987}, {20000, 653}, {40000, 700}}));
  EXPECT_EQ(axis.LevelLabels(), (QStringList{"30", "40", "50", "60", "70", "80", "90", "100", "110"}));
  ASSERT_EQ(axis.map.Drawn().GridX.size(), 9u);
  // Line 1 on the bottom edge, the last on the top edge, each the plot's width.
  const Geometry g = axis.map.Geometry();
  EXPECT_EQ(axis.map.Drawn().GridX.front().From, QPoint(g.Left(), g.Bottom()));
  EXPECT_EQ(axis.map.Drawn().GridX.back().To, QPoint(g.Right(), g.Top()));
  Chart flat(Channels({{11000, 1000}, {20000, 1000}, {40000, 1000}}));
  EXPECT_EQ(flat.LevelLabels(), (QStringList{"70", "80", "90", "100", "110", "120"}));
  Chart low(Channels({{11000, -55}, {20000, 100}, {40000, 200}}));
  EXPECT_EQ(low.LevelLabels().front(), "-30");
  // 80 MHz at a tenth of the width, 880 MHz at nine tenths.
  ASSERT_EQ(d.GridY.size(), 9u);
  EXPECT_EQ(d.GridY.front().From.x(), 900);
  EXPECT_EQ(d.GridY.back().From.x(), 8100);
  QStringList freqs;
  for (const auto& t : d.FrequencyLabels) freqs << t.Text;
  // "80" would touch the lowest level label at the plot's corner and is left out.
  EXPECT_EQ(freqs, (QStringList{"180", "280", "380", "480", "580", "680", "780", "880"}));
  EXPECT_EQ(d.FrequencyLabels.front().Box.left(), 1800 - 8);
  // The level labels end 6 twips left of the plot.
  for (const auto& t : d.LevelLabels) EXPECT_EQ(t.Box.right() + 1, 900 - 6) << t.Text.toStdString();
  // "(dBuV)" 30 twips left of the plot, or of the widest level label.
  int widest = 900 - 6;
  for (const auto& t : d.LevelLabels) widest = std::min(widest, t.Box.left());
  EXPECT_EQ(d.DbUnit, QRect(std::min(900 - 30, widest - 30) - 300, (6000 - 960) / 2, 300, 960));
  // "(MHz)" where no frequency label is.
  for (const auto& t : d.FrequencyLabels) EXPECT_FALSE(d.HzUnit.intersects(t.Box)) << t.Text.toStdString();
  EXPECT_TRUE(QRect(0, 0, 9000, 6000).contains(d.HzUnit));
}

// Every text of the drawing and the marker's readouts, wherever the marker is.
TEST(ChanelMap, TextsNeitherMeetNorLeaveTheChart) {
  const cRfChannelS close = Channels({{11000, 900}, {11600, 905}, {12200, 895}, {12800, 900}, {13400, 910}});
  for (const cRfChannelS* list : {&kPlan, &close}) {
    // About the chart of the window as it opens, and a larger one.
    for (const QSize size : {QSize(9000, 6000), QSize(12000, 8000)}) {
      SCOPED_TRACE(testing::Message() << list->Count() << " channels, " << size.width() << "x" << size.height());
      Chart chart(*list, size.width(), size.height());
      const ChanelMap::Picture& d = chart.map.Drawn();
      std::vector<std::pair<std::string, QRect>> texts;
      for (const auto& t : d.LevelLabels) texts.emplace_back("level " + t.Text.toStdString(), t.Box);
      for (const auto& t : d.FrequencyLabels) texts.emplace_back("frequency " + t.Text.toStdString(), t.Box);
      texts.emplace_back("(dBuV)", d.DbUnit);
      texts.emplace_back("(MHz)", d.HzUnit);
      for (const auto& m : d.Marks) texts.emplace_back(m.Label.join(' ').toStdString(), m.LabelBox);
      const QRect inside(0, 0, chart.map.width() * 15, chart.map.height() * 15);
      for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(inside.contains(texts[i].second)) << texts[i].first;
        for (size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(texts[i].second.intersects(texts[j].second)) << texts[i].first << " meets " << texts[j].first;
      }
      for (const QPoint corner : {QPoint(chart.map.width() - 1, 0), QPoint(0, 0), QPoint(chart.map.width() - 1,
                                                                                        chart.map.height() - 1)}) {
        MouseTo(chart.map, corner);
        EXPECT_TRUE(inside.contains(chart.map.FrequencyReadout())) << corner.x() << "," << corner.y();
        EXPECT_TRUE(inside.contains(chart.map.LevelReadout())) << corner.x() << "," << corner.y();
        EXPECT_FALSE(chart.map.FrequencyReadout().intersects(chart.map.LevelReadout()));
      }
    }
  }
}

TEST(ChanelMap, MarksAndTheirLabelsTheFirstBrightGreen) {
  Chart chart(kPlan);
  const auto& marks = chart.map.Drawn().Marks;
  ASSERT_EQ(marks.size(), 5u);
  EXPECT_EQ(marks[0].Label, (QStringList{"110.0MHz", "102.5dBuV"}));
  const Geometry g = chart.map.Geometry();
  EXPECT_EQ(marks[0].Circle.center(), QPoint(g.FrequencyToX(11000), g.LevelToY(1025)));
  EXPECT_EQ(marks[0].Circle.size(), QSize(135, 135));
  EXPECT_EQ(marks[0].LabelBox.top(), marks[0].Circle.top() + 67 + 12);
  EXPECT_EQ(marks[0].Colour, QColor(0, 255, 0));
  for (size_t i = 1; i < marks.size(); ++i) EXPECT_EQ(marks[i].Colour, QColor(192, 192, 192)) << i;
  // The picture shows the first mark's colour at its circle's top.
  const QImage img = chart.map.grab().toImage();
  const QPoint top(marks[0].Circle.center().x() / 15, marks[0].Circle.top() / 15);
  bool green = false;
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -1; dy <= 1; ++dy) green = green || img.pixelColor(top + QPoint(dx, dy)) == QColor(0, 255, 0);
  EXPECT_TRUE(green);
}

TEST(ChanelMap, ReferenceLineThroughChannelsTwoAndThreeFrom87To860) {
  Chart chart(kPlan);
  const auto& ref = chart.map.Drawn().Reference;
  ASSERT_EQ(ref.size(), 3u);
  const Geometry g = chart.map.Geometry();
  const ReferenceLine line{20000, 987, 40000, 653};
  EXPECT_EQ(ref[0].From, QPoint(g.FrequencyToX(8700), g.LevelToY(line.LevelAt(8700))));
  EXPECT_EQ(ref[0].To, QPoint(g.FrequencyToX(20000), g.LevelToY(987)));
  EXPECT_EQ(ref[1].To, QPoint(g.FrequencyToX(40000), g.LevelToY(653)));
  EXPECT_EQ(ref[2].To, QPoint(g.FrequencyToX(86000), g.LevelToY(line.LevelAt(86000))));
  EXPECT_TRUE(ref[0].Dotted);
  EXPECT_FALSE(ref[1].Dotted);
  EXPECT_TRUE(ref[2].Dotted);
  // The marker starts on the line at 87 MHz.
  ASSERT_TRUE(chart.map.MarkerState());
  EXPECT_EQ(chart.map.MarkerState()->X, ref[0].From.x());
  EXPECT_EQ(chart.map.MarkerState()->Y, ref[0].From.y());
}

// A steep plan's line leaves the plot before 860 MHz: it is drawn up to the plot's edge
// and not on through the frequency labels below it.
TEST(ChanelMap, ReferenceLineEndsAtThePlotsEdges) {
  Chart chart(kPlan);
  const Geometry g = chart.map.Geometry();
  const auto& ref = chart.map.Drawn().Reference;
  ASSERT_EQ(ref.size(), 3u);
  ASSERT_GT(ref[2].To.y(), g.Bottom() + 600);  // the plan is steep enough to show it
  const QImage img = chart.map.grab().toImage();
  const auto white = [&](int x, int y) { return img.pixelColor(x, y) == QColor(Qt::white); };
  const int bottom = g.Bottom() / 15;
  int below = 0;
  for (int y = bottom + 2; y < img.height() - 1; ++y)
    for (int x = 1; x < img.width() - 1; ++x) below += white(x, y);
  EXPECT_EQ(below, 0);
  // Inside the plot the dotted end is still drawn, down to the plot's bottom.
  const int x2 = ref[1].To.x() / 15, xEnd = ref[2].To.x() / 15;
  int inside = 0, nearBottom = 0;
  for (int y = g.Top() / 15; y <= bottom; ++y)
    for (int x = x2 + 2; x <= xEnd; ++x)
      if (white(x, y)) ++inside, nearBottom += y >= bottom - 8;
  EXPECT_GT(inside, 20);
  EXPECT_GT(nearBottom, 0);
}

TEST(ChanelMap, MarkerFollowsMouseAndKeysWithinTheAxis) {
  Chart chart(kPlan);
  ChanelMap& map = chart.map;
  MouseTo(map, {0, 200});
  EXPECT_EQ(map.MarkerState()->Frequency, 8700);
  EXPECT_EQ(map.MarkerState()->FrequencyText, "87MHz");
  MouseTo(map, {map.width() - 1, 200});
  EXPECT_EQ(map.MarkerState()->Frequency, 86000);
  // Above the plot the horizontal line rests on the top edge, the readout at the top level.
  MouseTo(map, {map.width() / 2, 0});
  EXPECT_EQ(map.MarkerState()->Y, map.Geometry().Top());
  EXPECT_EQ(map.MarkerState()->LevelText, "120.0dBuV");
  // The level readout on the line, right of the plot or, where the margin is too narrow
  // for it, just inside it.
  EXPECT_EQ(map.LevelReadout().bottom() + 1, map.MarkerState()->Y);
  EXPECT_TRUE(map.LevelReadout().left() == 8100 + 3 || map.LevelReadout().right() + 1 == 8100 - 3);
  EXPECT_EQ(map.FrequencyReadout().bottom() + 1, 600 - 3);
  // At 110 MHz the readout shows the whole MHz.
  MouseTo(map, {map.Geometry().FrequencyToX(11000) / 15, 200});
  EXPECT_EQ(map.MarkerState()->FrequencyText, "110MHz");
  // Keys move along the line, 1 MHz a press, and stop at the ends.
  map.MoveMarker(0, kOnLine);
  Key(map, Qt::Key_Left);
  EXPECT_EQ(map.MarkerState()->Frequency, 8700);
  Key(map, Qt::Key_Right);
  EXPECT_EQ(map.MarkerState()->Frequency, 8800);
  const ReferenceLine line{20000, 987, 40000, 653};
  EXPECT_EQ(map.MarkerState()->Y, map.Geometry().LevelToY(line.LevelAt(8800)));
  map.MoveMarker(map.width() * 15, kOnLine);
  Key(map, Qt::Key_Right);
  EXPECT_EQ(map.MarkerState()->Frequency, 86000);
  Key(map, Qt::Key_Left);
  EXPECT_EQ(map.MarkerState()->Frequency, 85900);
}

TEST(ChanelMap, BelowTwoThousandByThousandTwipsOnlyTheReferenceLine) {
  Chart chart(kPlan, 1995, 3000);
  const ChanelMap::Picture& d = chart.map.Drawn();
  EXPECT_EQ(d.Reference.size(), 3u);
  EXPECT_TRUE(d.Marks.empty());
  EXPECT_TRUE(d.GridX.empty());
  EXPECT_TRUE(d.LevelLabels.empty());
  EXPECT_FALSE(chart.map.MarkerShown());
  const auto before = chart.map.MarkerState();
  Key(chart.map, Qt::Key_Right);
  EXPECT_EQ(chart.map.MarkerState().has_value(), before.has_value());
  Chart flat(kPlan, 3000, 990);
  EXPECT_FALSE(flat.map.MarkerShown());
  EXPECT_TRUE(flat.map.Drawn().Marks.empty());
}

TEST(ChanelMap, OneOrTwoChannelsOrOneFrequencyChartWithoutReferenceLine) {
  for (const cRfChannelS& list : {Channels({{11000, 900}}), Channels({{11000, 900}, {20000, 950}}),
                                  Channels({{11000, 900}, {20000, 950}, {20000, 800}})}) {
    SCOPED_TRACE(list.Count());
    Chart chart(list);
    ChanelMap& map = chart.map;
    EXPECT_TRUE(map.Drawn().Reference.empty());
    EXPECT_EQ(map.Drawn().Marks.size(), static_cast<size_t>(list.Count()));
    EXPECT_FALSE(map.Drawn().GridX.empty());
    ASSERT_TRUE(map.MarkerState());
    EXPECT_EQ(map.MarkerState()->Frequency, 8700);
    EXPECT_EQ(map.MarkerState()->Y, map.Geometry().Bottom());
    Key(map, Qt::Key_Right);
    EXPECT_EQ(map.MarkerState()->Frequency, 8800);
    EXPECT_EQ(map.MarkerState()->Y, map.Geometry().Bottom());
    map.grab();  // drawing it does not fail either
  }
}

TEST(ChanelMap, EmptyListKeepsWhatWasDrawnAndTheScanLineSweeps) {
  Chart chart(kPlan);
  chart.map.SetChannelS(cRfChannelS());
  chart.map.ShowMap();
  EXPECT_EQ(chart.map.Drawn().Marks.size(), 5u);
  ChanelMap& map = chart.map;
  EXPECT_FLOAT_EQ(map.ScanPos(), 0);
  map.MoveScan();
  EXPECT_FLOAT_EQ(map.ScanPos(), 0.1f);
  map.MoveScan();
  EXPECT_NEAR(map.ScanPos(), 0.101f, 1e-6);
  int ticks = 1;
  while (map.ScanPos() > 0.1001f && ticks < 2000) {
    map.MoveScan();
    ++ticks;
  }
  EXPECT_NEAR(ticks, 800, 2);
  // Bright green where it stands.
  for (int i = 0; i < 300; ++i) map.MoveScan();
  const QImage img = map.grab().toImage();
  const int x = static_cast<int>(map.width() * static_cast<double>(map.ScanPos()));
  EXPECT_EQ(img.pixelColor(x, map.height() / 2), QColor(0, 255, 0));
  // Its timer moves it on its own.
  ChanelMap running;
  EXPECT_TRUE(QTest::qWaitFor([&] { return running.ScanPos() > 0.1f; }, 10000));
}

TEST(frmRfChannelTester, CaptionResizeExitAndPictures) {
  for (int language : {1, 2}) {
    gLanguage = language;
    const QString tag = language == 1 ? "zh" : "en";
    frmRfChannelTester w;
    EXPECT_EQ(w.windowTitle(), "RfChannelMap");
    w.ShowMap(kPlan, "RF-1");
    EXPECT_EQ(w.windowTitle(), "RfChannelS - RF-1");
    EXPECT_EQ(w.ChanelMap1->Drawn().Marks.size(), 5u);
    ModalAnswerer answer([&](QDialog* d) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
      // The chart fills the window 60 twips (4 pixels) from its edges, the button in front.
      EXPECT_EQ(w.ChanelMap1->geometry(), QRect(4, 4, w.width() - 8, w.height() - 8));
      EXPECT_EQ(w.ChanelMap1->Geometry().Width, (w.width() - 8) * 15);
      EXPECT_EQ(w.cmdCancel->text(), "Exit");
      windowchecks::ExpectNothingClipped(d);
      windowchecks::SavePicture(d, "frmRfChannelTester_" + tag);
      // Channels close together, the marker at the top right.
      w.ShowMap(Channels({{11000, 900}, {11600, 905}, {12200, 895}, {12800, 900}, {13400, 910}, {85000, 1000}}), "RF-2");
      MouseTo(*w.ChanelMap1, {w.ChanelMap1->width() - 1, 0});
      windowchecks::SavePicture(d, "frmRfChannelTester_close_" + tag);
      d->resize(d->size() + QSize(150, 80));
      QApplication::processEvents();
      EXPECT_EQ(w.ChanelMap1->geometry(), QRect(4, 4, w.width() - 8, w.height() - 8));
      EXPECT_NEAR(w.ChanelMap1->Drawn().GridY.back().From.x(), 0.9 * (w.width() - 8) * 15, 1);
      d->resize(120, 60);
      QApplication::processEvents();
      EXPECT_FALSE(w.ChanelMap1->MarkerShown());
      windowchecks::SavePicture(d, "frmRfChannelTester_small_" + tag);
      QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_EQ(answer.Seen, QStringList{"frmRfChannelTester"});
  }
  gLanguage = 2;
}

TEST(frmRfChannelTester, ExitCloses) {
  frmRfChannelTester w;
  w.ShowMap(kPlan, "x");
  ModalAnswerer answer([&](QDialog*) { w.cmdCancel->click(); });
  w.exec();
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
