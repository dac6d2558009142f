// The splitter: minimum sizes, hiding rules, the saved record, list-view offsets and
// dragging the bar, for the main program's settings and for Tavrel's.
#include "MyResizer.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Pixels of a length written in twips (15 to a pixel, rounded).
int px(int twips) { return (twips * 2 + 15) / 30; }

class ResizerTest : public ::testing::Test {
 protected:
  void Build(const ResizerVariant& variant = ResizerVariant::Veltrim(), bool listRight = false) {
    r_ = std::make_unique<MyResizer>(nullptr, variant);
    r_->SetBorderStyle(0);  // inner size = outer size
    first_ = new QWidget(r_.get());
    first_->setObjectName("first");
    if (listRight) {
      auto* list = new QTreeWidget(r_.get());
      list->setRootIsDecorated(false);
      second_ = list;
    } else {
      second_ = new QWidget(r_.get());
    }
    second_->setObjectName("second");
    new QWidget(r_.get());  // a third contained control is ignored
    r_->resize(px(6000), 300);
    r_->show();
  }
  void Drag(int fromX, int toX, bool release = true) {
    send(QEvent::MouseButtonPress, fromX, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, toX, Qt::NoButton, Qt::LeftButton);
    if (release) send(QEvent::MouseButtonRelease, toX, Qt::LeftButton, Qt::NoButton);
  }
  void send(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF at(x, 150);
    QMouseEvent e(type, at, r_->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(r_->lblResizer, &e);
  }
  std::unique_ptr<MyResizer> r_;
  QWidget* first_ = nullptr;
  QWidget* second_ = nullptr;
};

TEST_F(ResizerTest, MinimumSizesHoldAtLayout) {
  Build();
  const int sep = px(90);
  first_->resize(px(500), 10);
  r_->Layout();
  EXPECT_EQ(first_->geometry(), QRect(0, 0, px(1000), 300));
  EXPECT_EQ(second_->geometry(), QRect(px(1000) + sep, 0, px(6000) - px(1000) - sep, 300));

  first_->resize(px(5500), 10);
  r_->Layout();
  const int w = px(6000) - sep - px(1000);
  EXPECT_EQ(first_->geometry(), QRect(0, 0, w, 300));
  EXPECT_EQ(second_->geometry(), QRect(w + sep, 0, px(1000), 300));

  // Within the minimums the first pane keeps its width; the bar is the gap.
  first_->resize(150, 10);
  r_->Layout();
  EXPECT_EQ(first_->width(), 150);
  EXPECT_EQ(second_->x(), 150 + sep);
  EXPECT_EQ(r_->lblResizer->geometry(), r_->rect());
  EXPECT_EQ(r_->lblResizer->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(ResizerTest, StackedPanesUseHeights) {
  Build();
  r_->SetOrientation(0);
  first_->resize(10, 20);  // below the minimum
  r_->Layout();
  EXPECT_EQ(first_->geometry(), QRect(0, 0, px(6000), px(1000)));
  EXPECT_EQ(second_->geometry(), QRect(0, px(1000) + px(90), px(6000), 300 - px(1000) - px(90)));
  EXPECT_EQ(r_->lblResizer->cursor().shape(), Qt::SizeVerCursor);
}

TEST_F(ResizerTest, LimitsOfSeparatorAndMinimums) {
  Build();
  r_->SetSeparatorSize(10);
  EXPECT_EQ(r_->SeparatorSize(), 90);
  r_->SetSeparatorSize(15);
  EXPECT_EQ(r_->SeparatorSize(), 15);
  r_->SetMinControlSize1(50);
  EXPECT_EQ(r_->MinControlSize1(), 1000);
  r_->SetMinControlSize2(90);
  EXPECT_EQ(r_->MinControlSize2(), 90);
}

TEST_F(ResizerTest, HidingRules) {
  Build();
  QSignalSpy changed(r_.get(), &MyResizer::PropertyChanged);
  first_->resize(100, 10);
  r_->Layout();
  const int secondWidth = second_->width();

  // Hiding one pane makes the other fill the whole area.
  r_->SetControl2Visible(false);
  EXPECT_TRUE(second_->isHidden());
  EXPECT_EQ(second_->x(), r_->width());
  EXPECT_EQ(first_->geometry(), QRect(0, 0, px(6000), 300));
  // The second pane comes back at its former width by shrinking the first.
  r_->SetControl2Visible(true);
  EXPECT_FALSE(second_->isHidden());
  EXPECT_EQ(second_->width(), secondWidth);
  EXPECT_EQ(first_->width(), 100);

  r_->SetControl1Visible(false);
  EXPECT_TRUE(first_->isHidden());
  EXPECT_EQ(second_->geometry(), QRect(0, 0, px(6000), 300));
  // Hiding the second while the first is hidden shows the first again.
  r_->SetControl2Visible(false);
  EXPECT_TRUE(r_->Control1Visible());
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), "Control1Visible");
  EXPECT_FALSE(first_->isHidden());
  EXPECT_TRUE(second_->isHidden());
  EXPECT_EQ(first_->geometry(), QRect(0, 0, px(6000), 300));
}

TEST_F(ResizerTest, InvertedControlsAndTheRecord) {
  Build();
  r_->SetInvertControls(true);
  first_->resize(10, 10);
  second_->resize(100, 10);
  r_->Layout();
  EXPECT_GT(first_->x(), second_->x());  // the first contained control on the right
  EXPECT_EQ(r_->ControlName1(), "second");
  r_->SetMinControlSize1(1500);  // the left pane: the second contained control
  EXPECT_EQ(r_->MinControlSize1(), 1500);
  r_->SetControl1Visible(false);
  EXPECT_TRUE(second_->isHidden());
  const QVariantMap saved = r_->WriteProperties();
  EXPECT_EQ(saved.value("MinControlSize2").toInt(), 1500);
  EXPECT_FALSE(saved.contains("MinControlSize1"));  // still the default
  EXPECT_EQ(saved.value("Control2Visible"), QVariant(false));
  EXPECT_EQ(saved.value("InvertControls"), QVariant(true));
  EXPECT_EQ(saved.value("BorderStyle").toInt(), 0);
  EXPECT_FALSE(saved.contains("SeparatorSize"));

  // Read back into a fresh splitter: the same pane gets the same settings.
  MyResizer other;
  auto* a = new QWidget(&other);
  auto* b = new QWidget(&other);
  other.resize(px(6000), 300);
  other.ReadProperties(saved);
  EXPECT_EQ(other.MinControlSize1(), 1500);
  EXPECT_FALSE(other.Control1Visible());
  EXPECT_TRUE(b->isHidden());
  EXPECT_EQ(a->geometry(), QRect(0, 0, px(6000), 300));
  EXPECT_EQ(other.WriteProperties(), saved);
}

TEST_F(ResizerTest, RecordWithBothPanesHiddenShowsTheSecondAlone) {
  Build();
  r_->ReadProperties({{"Control1Visible", false}, {"Control2Visible", false}, {"BorderStyle", 0}});
  EXPECT_TRUE(first_->isHidden());
  EXPECT_FALSE(second_->isHidden());
  EXPECT_EQ(second_->geometry(), QRect(0, 0, px(6000), 300));
}

TEST_F(ResizerTest, ListViewPaneHidesItsBorderOutside) {
  Build(ResizerVariant::Veltrim(), /*listRight=*/true);
  first_->resize(100, 10);
  r_->Layout();
  EXPECT_EQ(first_->geometry(), QRect(0, 0, 100, 300));
  EXPECT_EQ(second_->geometry(), QRect(100 + px(90) - 1, -1, px(6000) - 100 - px(90), 302));
  r_->SetControl1Visible(false);
  EXPECT_EQ(second_->geometry(), QRect(-1, -1, px(6000) + 2, 302));
}

TEST_F(ResizerTest, DragMovesTheBarAndStopsAtTheMinimums) {
  Build();
  QSignalSpy resized(r_.get(), &MyResizer::Resize);
  first_->resize(200, 10);
  r_->Layout();
  const int total = first_->width() + second_->width();
  const int bar = 200 + 2;

  Drag(bar, bar + 50);
  EXPECT_EQ(first_->width(), 250);
  EXPECT_EQ(second_->x(), 250 + px(90));
  EXPECT_EQ(first_->width() + second_->width(), total);

  // Far to the left: the first pane stops at its minimum.
  send(QEvent::MouseButtonPress, 252, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, 0, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(first_->width(), px(1000));
  // Moving back moves the bar back at once, by the same distance.
  send(QEvent::MouseMove, 10, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(first_->width(), px(1000) + 10);
  // Far to the right: the second pane stops at its minimum.
  send(QEvent::MouseMove, 1000, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(second_->width(), px(1000));
  EXPECT_EQ(first_->width() + second_->width(), total);
  send(QEvent::MouseButtonRelease, 1000, Qt::LeftButton, Qt::NoButton);

  // After the release a move does not drag; the main program still raises Resize.
  const int before = first_->width();
  const int events = resized.count();
  send(QEvent::MouseMove, 100, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(first_->width(), before);
  EXPECT_EQ(resized.count(), events);  // no drag flag: nothing handled
  EXPECT_GT(events, 3);
}

TEST_F(ResizerTest, TavrelVariantDefaultsDragAndEvents) {
  Build(ResizerVariant::Tavrel());
  QSignalSpy resized(r_.get(), &MyResizer::Resize);
  EXPECT_EQ(r_->SeparatorSize(), 45);
  EXPECT_EQ(r_->MinControlSize1(), 90);
  EXPECT_TRUE(r_->WriteProperties().value("SeparatorSize").isNull());  // 45 is its default
  first_->resize(200, 10);
  r_->Layout();
  const int bar = 201;
  Drag(bar, bar + 30);  // press and release...
  EXPECT_EQ(first_->width(), 230);
  // ...yet every later move with the left button held drags on.
  send(QEvent::MouseMove, bar + 40, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(first_->width(), 240);
  send(QEvent::MouseMove, bar + 60, Qt::NoButton, Qt::NoButton);  // no button: no drag
  EXPECT_EQ(first_->width(), 240);
  EXPECT_EQ(resized.count(), 0);

  // A pane that comes back gets the rest of the outer width.
  r_->SetControl2Visible(false);
  r_->SetControl2Visible(true);
  EXPECT_FALSE(second_->isHidden());
  EXPECT_EQ(second_->x(), first_->width() + px(45));
  EXPECT_EQ(second_->x() + second_->width(), r_->width());
}

TEST_F(ResizerTest, EnabledReachesThePanes) {
  Build();
  r_->SetEnabled(false);
  EXPECT_FALSE(r_->Enabled());
  EXPECT_FALSE(first_->isEnabled());
  EXPECT_EQ(r_->WriteProperties().value("Enabled"), QVariant(false));
  r_->SetEnabled(true);
  EXPECT_TRUE(second_->isEnabled());
}

// Children that are no widgets, and a pane deleted while placed, leave the pane list
// sound: the next contained control moves up and layout and dragging go on.
TEST_F(ResizerTest, DeletedPaneAndNonWidgetChildren) {
  Build();
  auto* timer = new QTimer(r_.get());
  delete timer;
  delete first_;
  first_ = nullptr;
  QWidget* third = r_->Pane(1);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(r_->Pane(0), second_);
  auto* action = new QAction(r_.get());
  second_->resize(200, 10);
  r_->Layout();
  Drag(202, 252);
  EXPECT_EQ(second_->width(), 250);
  EXPECT_EQ(third->x(), 250 + px(90));
  delete action;
  delete third;
  EXPECT_EQ(r_->Pane(1), nullptr);
  r_->Layout();
  Drag(252, 262);
}

}  // namespace
