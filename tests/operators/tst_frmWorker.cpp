// The operator window: number, name and disabled flag with their checks, and the
// groups through the group picker.
#include "DialogDriver.h"
#include "OperatorFixture.h"
#include "Tavrel.h"
#include "frmMain.h"
#include "frmWorker.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

using namespace TavrelLib;

namespace {

using testsupport::MessageBoxRecorder;

class WorkerTest : public ControlDb {
 protected:
  void SetUp() override {
    ControlDb::SetUp();
    ana = AddWorker(QStringLiteral("ana"), QVariant(), false, QStringLiteral("7"), QStringLiteral("Ana"));
    AddWorker(QStringLiteral("bo"), QVariant(), false, QStringLiteral("8"));
    ops = AddGroup(QStringLiteral("Ops"));
    view = AddGroup(QStringLiteral("View"));
    Join(ana, ops);
  }
  // Opens the properties of the operator `login` from the administration window and
  // reports the name column the list shows afterwards.
  QString Open(const QString& login, std::function<void(frmWorker*)> steps) {
    frmMain window;
    QString shownName;
    WhenShown("frmMain", [&, steps](QDialog* dlg) {
      auto* w = static_cast<frmMain*>(dlg);
      w->NodeClick("Workers");
      for (int i = 0; i < w->lvw->topLevelItemCount(); ++i)
        if (w->lvw->topLevelItem(i)->text(0) == login) w->ItemClick(w->lvw->topLevelItem(i));
      WhenShown("frmWorker", [steps](QDialog* d) { steps(static_cast<frmWorker*>(d)); });
      w->ShowProperties();
      for (int i = 0; i < w->lvw->topLevelItemCount(); ++i)
        if (w->lvw->topLevelItem(i)->text(0) == login) shownName = w->lvw->topLevelItem(i)->text(1);
      dlg->reject();
    });
    window.ShowModal();
    return shownName;
  }
  QVector<QVariant> Row(const QString& login) {
    return conn->Select("SELECT WorkerNo, WorkerName, IsPauseful FROM WorkerInfo WHERE LoginName = ?", {login}).Rows[0];
  }
  qint32 ana = 0, ops = 0, view = 0;
};

TEST_P(WorkerTest, SavesNumberNameAndDisabledFlag) {
  LogEvents events;
  MessageBoxRecorder boxes;
  const QString shown = Open("ana", [&](frmWorker* w) {
    EXPECT_EQ(w->lblLoginName->text(), "ana");
    EXPECT_EQ(w->txt[0]->text(), "7");
    EXPECT_EQ(w->txt[1]->text(), "Ana");
    EXPECT_FALSE(w->cmdApply->isEnabled());
    EXPECT_TRUE(w->chkPause->isEnabled());
    w->txt[0]->setText("8");  // bo's number
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    EXPECT_EQ(boxes.Boxes.back().Text, GetLanguageText("frmWorker", "lFunction.0"));
    EXPECT_EQ(w->focusWidget(), w->txt[0]);
    w->txt[0]->setText(QString(21, 'n'));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());  // the refused edit stays for the operator to mend
    w->txt[0]->setText("");
    w->txt[1]->setText(QString(10, QChar(0x4E2D)) );
    w->chkPause->click();
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
  });
  EXPECT_EQ(shown, QString(10, QChar(0x4E2D)));  // "Edited": the list was read again
  const auto row = Row("ana");
  EXPECT_TRUE(row[0].isNull());
  EXPECT_EQ(row[1].toString(), QString(10, QChar(0x4E2D)));
  EXPECT_TRUE(row[2].toBool());
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("EditUser"), QString("For User [ana]")));
}

TEST_P(WorkerTest, ChangingBackLeavesTheTagEmptyAndTheAdministratorCannotBeDisabled) {
  LogEvents events;
  Open("ana", [&](frmWorker* w) {
    w->txt[1]->setText("o'Ana");
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    EXPECT_EQ(w->Tag, "Edited");
    w->txt[1]->setText("Ana");
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    EXPECT_EQ(w->Tag, "");
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
  });
  EXPECT_EQ(events.Items.size(), 2u);
  Open("admin", [](frmWorker* w) {
    EXPECT_FALSE(w->chkPause->isEnabled());
    w->reject();
  });
}

TEST_P(WorkerTest, GroupsAreAddedOnceAndRemoved) {
  LogEvents events;
  MessageBoxRecorder boxes;
  Open("ana", [&](frmWorker* w) {
    w->SSTab1->setCurrentIndex(1);
    ASSERT_EQ(w->lvw->topLevelItemCount(), 1);
    for (int round = 0; round < 2; ++round) {
      WhenShown("frmSelGroup", [round](QDialog* p) {
        auto* from = Child<QTreeWidget>(p, "lvwGroup");
        ASSERT_EQ(from->topLevelItemCount(), 2);  // every group, each opening afresh
        EXPECT_EQ(Child<QTreeWidget>(p, "lvwSelected")->topLevelItemCount(), 0);
        EXPECT_FALSE(Child<QPushButton>(p, "cmdAddNew")->isEnabled());
        while (from->topLevelItemCount() > 0) {
          from->setCurrentItem(from->topLevelItem(0));
          QTest::mouseClick(Child<QPushButton>(p, "cmdAddNew"), Qt::LeftButton);
        }
        QTest::mouseClick(Child<QPushButton>(p, round == 0 ? "cmdOK" : "cmdCancel"), Qt::LeftButton);
      });
      QTest::mouseClick(w->cmdAddnew, Qt::LeftButton);
    }
    ASSERT_EQ(w->lvw->topLevelItemCount(), 2);
    w->lvw->setCurrentItem(w->lvw->topLevelItem(0));  // Ops
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
  });
  const DbRows rows = conn->Select("SELECT GroupID FROM WorkerToGroup WHERE WorkerID = ?", {ana});
  ASSERT_EQ(rows.Rows.size(), 1);
  EXPECT_EQ(rows.Rows[0][0].toInt(), view);
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("SelectGroup"), QString("For User [ana]")));
}

TEST_P(WorkerTest, PickerStoresNothingMovedBackAndStillReportsOk) {
  LogEvents events;
  MessageBoxRecorder boxes;
  Open("bo", [&](frmWorker* w) {
    WhenShown("frmSelGroup", [](QDialog* p) {
      auto* from = Child<QTreeWidget>(p, "lvwGroup");
      auto* chosen = Child<QTreeWidget>(p, "lvwSelected");
      from->setCurrentItem(from->topLevelItem(0));
      QTest::mouseClick(Child<QPushButton>(p, "cmdAddNew"), Qt::LeftButton);
      chosen->setCurrentItem(chosen->topLevelItem(0));
      QTest::mouseClick(Child<QPushButton>(p, "cmdRemove"), Qt::LeftButton);
      EXPECT_EQ(from->topLevelItemCount(), 2);
      EXPECT_EQ(chosen->topLevelItemCount(), 0);
      QTest::mouseClick(Child<QPushButton>(p, "cmdOK"), Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdAddnew, Qt::LeftButton);
    EXPECT_EQ(w->lvw->topLevelItemCount(), 0);
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
  });
  EXPECT_TRUE(conn->Select("SELECT GroupID FROM WorkerToGroup WHERE WorkerID <> ?", {ana}).Rows.isEmpty());
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("SelectGroup"), QString("For User [bo]")));
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_P(WorkerTest, AnUnchangedNumberIsNotCheckedForDuplicates) {
  // Two operators that already share a number (from an earlier version).
  conn->Execute("UPDATE WorkerInfo SET WorkerNo = '7' WHERE LoginName = 'bo'");
  MessageBoxRecorder boxes;
  Open("bo", [&](frmWorker* w) {
    w->txt[1]->setText("Bo");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
  });
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_EQ(Row("bo")[1].toString(), "Bo");
}

VELTRIM_INSTANTIATE_ENGINES(WorkerTest);

}  // namespace
