// The group window: description, members through the operator picker, and the
// rights shown exactly as the host registered them.
#include "DialogDriver.h"
#include "OperatorFixture.h"
#include "Tavrel.h"
#include "cAuths.h"
#include "frmGroup.h"
#include "frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

using namespace TavrelLib;

namespace {

using testsupport::MessageBoxRecorder;

class GroupTest : public ControlDb {
 protected:
  void SetUp() override {
    ControlDb::SetUp();
    RegisterRights(2, {{1, 3}, {1, 4}, {2, 5}});
    ana = AddWorker(QStringLiteral("ana"), QVariant());
    ops = AddGroup(QStringLiteral("Ops"));
    Join(ana, ops);
    Grant(ops, 3);
    Grant(ops, 900);  // a right the host never registered
    Grant(ops, 5);
  }
  // Opens the group window of "Ops" from the administration window.
  void OpenOps(std::function<void(frmGroup*)> steps, bool* refreshed = nullptr) {
    frmMain window;
    WhenShown("frmMain", [&, steps](QDialog* dlg) {
      auto* w = static_cast<frmMain*>(dlg);
      w->NodeClick("Group");
      w->ItemClick(w->lvw->topLevelItem(0));
      WhenShown("frmGroup", [steps](QDialog* g) { steps(static_cast<frmGroup*>(g)); });
      w->ShowProperties();
      if (refreshed) *refreshed = w->lvw->topLevelItem(0)->text(1) == "it's ops";
      dlg->reject();
    });
    window.ShowModal();
  }
  std::vector<int> Rights() {
    std::vector<int> out;
    for (const auto& r : conn->Select("SELECT AuthID FROM WorkerGroupToAuth WHERE GroupID = ? ORDER BY AuthID", {ops}).Rows)
      out.push_back(r[0].toInt());
    return out;
  }
  static QTreeWidgetItem* Node(frmGroup* g, int n) { return g->tvwAuth->topLevelItem(0)->child(n - 1); }
  qint32 ana = 0, ops = 0;
};

TEST_P(GroupTest, RightsFollowTheTicksAndUnregisteredRightsSurvive) {
  LogEvents events;
  MessageBoxRecorder boxes;
  OpenOps([&](frmGroup* g) {
    EXPECT_EQ(g->lblGroupName->text(), "Ops");
    ASSERT_EQ(g->tvwAuth->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(Node(g, 2)->text(0), GetLanguageText("frmGroup", "GroupID.2"));
    g->tvwAuth->collapseItem(g->tvwAuth->topLevelItem(0));
    EXPECT_TRUE(g->tvwAuth->topLevelItem(0)->isExpanded());  // the tree always stays open
    g->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(g->lvwAuth->topLevelItemCount(), 0);  // empty until a right group is chosen
    g->NodeClick(Node(g, 1));
    ASSERT_EQ(g->lvwAuth->topLevelItemCount(), 2);
    EXPECT_EQ(g->lvwAuth->topLevelItem(0)->text(0), GetLanguageText("frmGroup", "AuthID.3"));
    EXPECT_EQ(g->lvwAuth->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(g->lvwAuth->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(g->cmdApply->isEnabled());
    g->lvwAuth->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    g->lvwAuth->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(g->cmdApply->isEnabled());
    // Choosing another right group saves the one shown first.
    g->NodeClick(Node(g, 2));
    ASSERT_EQ(g->lvwAuth->topLevelItemCount(), 1);
    EXPECT_EQ(g->lvwAuth->topLevelItem(0)->checkState(0), Qt::Checked);
    g->lvwAuth->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(g->cmdCancel, Qt::LeftButton);  // dropped
  });
  EXPECT_EQ(Rights(), (std::vector<int>{4, 5, 900}));
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("EditUserGroupAuth"), QString()));
  EXPECT_TRUE(boxes.Boxes.empty());
  // The rights check of the control reads what was stored.
  ASSERT_TRUE(control->InternalLogin("ana", false));
  EXPECT_TRUE(control->CheckAuthID(4));
  EXPECT_FALSE(control->CheckAuthID(3));

  OpenOps([&](frmGroup* g) {
    g->SSTab1->setCurrentIndex(1);
    g->NodeClick(Node(g, 2));
    g->lvwAuth->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(g->cmdOK, Qt::LeftButton);
  });
  EXPECT_EQ(Rights(), (std::vector<int>{4, 900}));
  EXPECT_FALSE(control->CheckAuthID(5));
}

TEST_P(GroupTest, DescriptionIsCheckedSavedAndRefreshesTheList) {
  MessageBoxRecorder boxes;
  bool refreshed = false;
  OpenOps(
      [&](frmGroup* g) {
        g->txt->setText(QString(26, QChar(0x4E2D)));  // 52 bytes
        QTest::mouseClick(g->cmdOK, Qt::LeftButton);
        ASSERT_EQ(boxes.Boxes.size(), 1u);
        EXPECT_TRUE(g->isVisible());  // the refused edit stays for the operator to mend
        g->txt->setText(QString(25, QChar(0x4E2D)));
        g->SSTab1->setCurrentIndex(1);  // leaving the page saves it
        EXPECT_EQ(g->Tag, "Edited");
        g->SSTab1->setCurrentIndex(0);
        g->txt->setText("it's ops");
        QTest::mouseClick(g->cmdOK, Qt::LeftButton);
      },
      &refreshed);
  EXPECT_TRUE(refreshed);
  EXPECT_EQ(conn->Select("SELECT Description FROM WorkerGroup WHERE GroupID = ?", {ops}).Rows[0][0].toString(),
            "it's ops");
}

TEST_P(GroupTest, ARefusedDescriptionOnLeavingThePageStaysUnsavedAndStoresNoRights) {
  LogEvents events;
  MessageBoxRecorder boxes;
  OpenOps([&](frmGroup* g) {
    g->SSTab1->setCurrentIndex(1);
    g->NodeClick(Node(g, 1));  // a right group is shown
    g->SSTab1->setCurrentIndex(0);
    g->txt->setText(QString(26, QChar(0x4E2D)));  // 52 bytes
    g->SSTab1->setCurrentIndex(1);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(g->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(g->cmdApply->isEnabled());  // the refused text is still to be saved
    QTest::mouseClick(g->cmdOK, Qt::LeftButton);
    EXPECT_EQ(boxes.Boxes.size(), 2u);
    EXPECT_TRUE(g->isVisible());
    g->txt->setText("short");
    QTest::mouseClick(g->cmdOK, Qt::LeftButton);
  });
  EXPECT_TRUE(events.Items.empty());  // no rights page was saved
  EXPECT_EQ(conn->Select("SELECT Description FROM WorkerGroup WHERE GroupID = ?", {ops}).Rows[0][0].toString(),
            "short");
  EXPECT_EQ(Rights(), (std::vector<int>{3, 5, 900}));
}

TEST_P(GroupTest, MembersAreAddedOnceAndRemoved) {
  LogEvents events;
  MessageBoxRecorder boxes;
  const qint32 bo = AddWorker(QStringLiteral("bo"), QVariant());
  OpenOps([&](frmGroup* g) {
    ASSERT_EQ(g->lvw->topLevelItemCount(), 1);
    WhenShown("frmSelWorker", [](QDialog* p) {
      auto* from = Child<QTreeWidget>(p, "lvwWorker");
      ASSERT_EQ(from->topLevelItemCount(), 3);  // every operator, members included
      for (const char* name : {"ana", "bo"}) {
        for (int i = 0; i < from->topLevelItemCount(); ++i)
          if (from->topLevelItem(i)->text(0) == name) from->setCurrentItem(from->topLevelItem(i));
        QTest::mouseClick(Child<QPushButton>(p, "cmdAddnew"), Qt::LeftButton);
      }
      EXPECT_EQ(Child<QTreeWidget>(p, "lvwSelected")->topLevelItemCount(), 2);
      QTest::mouseClick(Child<QPushButton>(p, "cmdOK"), Qt::LeftButton);
    });
    QTest::mouseClick(g->cmdAddnew, Qt::LeftButton);
    ASSERT_EQ(g->lvw->topLevelItemCount(), 2);
    g->lvw->setCurrentItem(g->lvw->topLevelItem(0));  // ana
    QTest::mouseClick(g->cmdRemove, Qt::LeftButton);
    EXPECT_EQ(g->lvw->topLevelItemCount(), 1);
    QTest::mouseClick(g->cmdCancel, Qt::LeftButton);
  });
  const DbRows members = conn->Select("SELECT WorkerID FROM WorkerToGroup WHERE GroupID = ?", {ops});
  ASSERT_EQ(members.Rows.size(), 1);
  EXPECT_EQ(members.Rows[0][0].toInt(), bo);
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("SelectWorker"), "For Group [" + QString::number(ops) + "]"));
}

// The captions' letters move the focus: Alt+D to the description, Alt+M to the
// members. Remove waits for a member to be chosen, not for the list to take the focus.
TEST_P(GroupTest, CaptionsLeadToTheirBoxesAndRemoveWaitsForAChoice) {
  MessageBoxRecorder boxes;
  OpenOps([&](frmGroup* g) {
    g->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(g->lblCap[0]->buddy(), g->txt);
    EXPECT_EQ(g->lblCap[1]->buddy(), g->lvw);
    QTest::keyClick(g, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), g->lvw);
    EXPECT_FALSE(g->cmdRemove->isEnabled());
    QTest::keyClick(g, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), g->txt);
    g->lvw->setCurrentItem(g->lvw->topLevelItem(0));
    EXPECT_TRUE(g->cmdRemove->isEnabled());
    QTest::mouseClick(g->cmdCancel, Qt::LeftButton);
  });
}

TEST_P(GroupTest, PickerOkWithNothingChosenStillReportsAndRereadsTheMembers) {
  LogEvents events;
  MessageBoxRecorder boxes;
  OpenOps([&](frmGroup* g) {
    ASSERT_EQ(g->lvw->topLevelItemCount(), 1);
    // Another station adds a member meanwhile: reading the list again shows it.
    const qint32 bo = AddWorker(QStringLiteral("bo"), QVariant());
    Join(bo, ops);
    WhenShown("frmSelWorker", [](QDialog* p) { QTest::mouseClick(Child<QPushButton>(p, "cmdOK"), Qt::LeftButton); });
    QTest::mouseClick(g->cmdAddnew, Qt::LeftButton);
    EXPECT_EQ(g->lvw->topLevelItemCount(), 2);
    QTest::mouseClick(g->cmdCancel, Qt::LeftButton);
  });
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("SelectWorker"), "For Group [" + QString::number(ops) + "]"));
  EXPECT_EQ(conn->Select("SELECT WorkerID FROM WorkerToGroup WHERE GroupID = ?", {ops}).Rows.size(), 2);
}

VELTRIM_INSTANTIATE_ENGINES(GroupTest);

}  // namespace
