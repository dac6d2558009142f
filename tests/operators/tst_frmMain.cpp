// The administration window as an administrator drives it: the lists, the command
// menu, creating operators and groups, renaming, deleting and setting passwords.
#include "DialogDriver.h"
#include "OperatorFixture.h"
#include "Tavrel.h"
#include "frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTimer>
#include <QTreeWidget>

using namespace TavrelLib;

namespace {

using testsupport::MessageBoxRecorder;

QString text(const QString& section, int n) {
  return GetLanguageText(section, QStringLiteral("lFunction.%1").arg(n));
}
QString mainText(int n) { return text("frmMain", n); }

class AdminTest : public ControlDb {
 protected:
  void SetUp() override {
    ControlDb::SetUp();
    ana = AddWorker(QStringLiteral("ana"), Hashed(QStringLiteral("pw")), false, QStringLiteral("7"),
                    QStringLiteral("Ana Li"));
    ops = AddGroup(QStringLiteral("Ops"));
    Join(ana, ops);
    Grant(ops, 3);
    Grant(ops, 900);  // a right the host never registered
  }
  // Opens the window and runs the administrator's steps in it.
  void Administer(std::function<void(frmMain*)> steps) {
    frmMain window;
    WhenShown("frmMain", [steps](QDialog* dlg) {
      steps(static_cast<frmMain*>(dlg));
      dlg->reject();
    });
    window.ShowModal();
  }
  static QStringList Rows(frmMain* w) {
    QStringList out;
    for (int i = 0; i < w->lvw->topLevelItemCount(); ++i) out << w->lvw->topLevelItem(i)->text(0);
    return out;
  }
  static void Select(frmMain* w, const QString& textOfRow) {
    for (int i = 0; i < w->lvw->topLevelItemCount(); ++i)
      if (w->lvw->topLevelItem(i)->text(0) == textOfRow) w->ItemClick(w->lvw->topLevelItem(i));
  }
  int Count(const QString& sql) { return conn->Select(sql).Rows[0][0].toInt(); }
  // The right button as the window system delivers it: the press, then the menu request.
  static void RightClick(QWidget* viewport, const QPoint& at) {
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menu);
  }

  qint32 ana = 0, ops = 0;
};

TEST_P(AdminTest, AtLoadTheRootIsShownAndItsRowsLeadToTheLists) {
  MessageBoxRecorder boxes;
  Administer([&](frmMain* w) {
    EXPECT_EQ(w->windowTitle(), "Operator Management");
    EXPECT_EQ(w->CurrentNode, "WGManage");
    EXPECT_EQ(w->MenuMode, 0);
    EXPECT_EQ(Rows(w), (QStringList{mainText(1), mainText(2)}));
    EXPECT_FALSE(w->tbr2Button("Delete")->isEnabled());
    EXPECT_EQ(w->BuildListMenu(true),
              (QStringList{mainText(27), "-", mainText(32), mainText(33), "-", mainText(35)}));
    // Properties, delete and rename do nothing on the root's rows.
    w->lvw->setCurrentItem(w->lvw->topLevelItem(0));
    w->DeleteSelected();
    EXPECT_FALSE(w->AfterLabelEdit("x"));
    EXPECT_EQ(Rows(w).size(), 2);
    // The row "Workers" switches to the operators and selects the first.
    w->ItemClick(w->lvw->topLevelItem(0));
    EXPECT_EQ(w->CurrentNode, "Workers");
    EXPECT_EQ(Rows(w), (QStringList{"admin", "ana"}));
    EXPECT_EQ(w->lvw->topLevelItem(1)->text(1), "Ana Li");
    EXPECT_EQ(w->lvw->currentItem()->text(0), "admin");
    EXPECT_TRUE(w->tbr2Button("Delete")->isEnabled());
    EXPECT_EQ(w->MenuMode, 2);
    EXPECT_EQ(w->BuildListMenu(false),
              (QStringList{mainText(27), "-", mainText(32), mainText(33), "-", mainText(34)}));
    w->lvw->clearSelection();
    w->ListClick();
    EXPECT_EQ(w->MenuMode, 1);
    EXPECT_FALSE(w->tbr2Button("Attribute")->isEnabled());
    EXPECT_EQ(w->BuildListMenu(false), (QStringList{mainText(25), "-", mainText(30), mainText(31)}));
    w->NodeClick("Group");
    EXPECT_EQ(Rows(w), QStringList{"Ops"});
    EXPECT_EQ(w->BuildListMenu(true), (QStringList{mainText(26), "-", mainText(35)}));
  });
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_P(AdminTest, MouseOnTheListAsTheAdministratorUsesIt) {
  MessageBoxRecorder boxes;
  Administer([&](frmMain* w) {
    QWidget* vp = w->lvw->viewport();
    const QPoint empty(5, vp->height() - 5);
    // The right button on the root's list offers no menu.
    RightClick(vp, empty);
    EXPECT_FALSE(w->mnuLvw->isVisible());
    // A click on the row "Workers" switches the list (its row goes away under the click).
    QTest::mouseClick(vp, Qt::LeftButton, {}, w->lvw->visualItemRect(w->lvw->topLevelItem(0)).center());
    EXPECT_EQ(w->CurrentNode, "Workers");
    EXPECT_EQ(w->lvw->currentItem()->text(0), "admin");
    EXPECT_TRUE(w->tbr2Button("Attribute")->isEnabled());
    // Off the rows: no row chosen, and the right button offers the operators' menu.
    RightClick(vp, empty);
    EXPECT_EQ(w->MenuMode, 1);
    EXPECT_FALSE(w->tbr2Button("Delete")->isEnabled());
    EXPECT_TRUE(w->mnuLvw->isVisible());
    QStringList shown;
    for (QAction* a : w->mnuLvw->actions())
      if (!a->isSeparator()) shown << a->text();
    EXPECT_EQ(shown, (QStringList{mainText(25), mainText(30), mainText(31)}));
    w->mnuLvw->close();
    // With no row chosen, properties and delete do nothing.
    QTimer::singleShot(0, [] {
      if (auto* d = QApplication::activeModalWidget(); d && d->objectName() != "frmMain") {
        ADD_FAILURE() << "opened " << d->objectName().toStdString();
        static_cast<QDialog*>(d)->reject();
      }
    });
    w->ShowProperties();
    w->DeleteSelected();
    QApplication::processEvents();
    EXPECT_EQ(Rows(w), (QStringList{"admin", "ana"}));
  });
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WorkerInfo"), 2);
}

// A left click on empty list space chooses no row, and the row commands go off.
TEST_P(AdminTest, ALeftClickOffTheRowsTurnsTheRowCommandsOff) {
  Administer([&](frmMain* w) {
    w->NodeClick("Workers");
    w->ItemClick(w->lvw->topLevelItem(1));
    ASSERT_EQ(w->MenuMode, 2);
    ASSERT_TRUE(w->tbr2Button("Delete")->isEnabled());
    QWidget* vp = w->lvw->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(5, vp->height() - 5));
    EXPECT_EQ(w->MenuMode, 1);
    EXPECT_FALSE(w->tbr2Button("Attribute")->isEnabled());
    EXPECT_FALSE(w->tbr2Button("Delete")->isEnabled());
    EXPECT_FALSE(w->mnuLvw->isVisible());
  });
}

// The tree opens as wide as its widest node; the width the administrator leaves is
// kept in Tavrel.INI for the next opening, never narrower than the nodes.
TEST_P(AdminTest, TheTreePaneFitsItsNodesAndKeepsItsWidth) {
  int opened = 0;
  Administer([&](frmMain* w) {
    opened = w->tvw->width();
    QTreeWidgetItem* root = w->tvw->topLevelItem(0);
    const QRect shown = w->tvw->visualItemRect(root);
    EXPECT_GE(w->tvw->viewport()->width(), shown.x() + w->tvw->sizeHintForIndex(w->tvw->indexFromItem(root)).width());
    w->tvw->resize(opened + 60, w->tvw->height());
  });
  QFile ini(dir.filePath("Tavrel.INI"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains(QStringLiteral("frmMain.Resizer1=%1").arg((opened + 60) * 15)));
  Administer([&](frmMain* w) { EXPECT_EQ(w->tvw->width(), opened + 60); });
  Administer([&](frmMain* w) { w->tvw->resize(20, w->tvw->height()); });
  Administer([&](frmMain* w) { EXPECT_EQ(w->tvw->width(), opened); });
}

TEST_P(AdminTest, AnEmptyOperatorTableGivesAnEmptyList) {
  conn->Execute("DELETE FROM WorkerToGroup");
  conn->Execute("DELETE FROM WorkerInfo");
  Administer([&](frmMain* w) {
    w->NodeClick("Workers");
    EXPECT_TRUE(Rows(w).isEmpty());
    EXPECT_EQ(w->lvw->currentItem(), nullptr);
    EXPECT_EQ(w->MenuMode, 1);
  });
}

TEST_P(AdminTest, CreatesOperatorsWithTheChecksOfTheDialog) {
  LogEvents events;
  MessageBoxRecorder boxes;
  Administer([&](frmMain* w) {
    w->NodeClick("Workers");
    w->lvw->clearSelection();
    w->ListClick();
    WhenShown("frmAddWorker", [&](QDialog* dlg) {
      auto box = [dlg](int i) { return Child<QLineEdit>(dlg, "txt", i); };
      auto create = Child<QPushButton>(dlg, "cmdCreate");
      auto fill = [&](std::initializer_list<QString> v) {
        int i = 0;
        for (const QString& s : v) box(i++)->setText(s);
        QTest::mouseClick(create, Qt::LeftButton);
      };
      // Eleven Chinese characters are 22 bytes: refused by length although the box takes them.
      fill({QString(11, QChar(0x4E2D)), "", "", "", ""});
      ASSERT_EQ(boxes.Boxes.size(), 1u);
      EXPECT_EQ(boxes.Boxes.back().Text, Child<QLabel>(dlg, "lblCap", 0)->text() + text("modBasic", 1));
      EXPECT_FALSE(create->isDefault());
      fill({"ANA", "", "", "", ""});  // names compare without case
      EXPECT_EQ(boxes.Boxes.back().Text, text("frmAddWorker", 1));
      fill({"bo", "7", "", "", ""});
      EXPECT_EQ(boxes.Boxes.back().Text, text("frmAddWorker", 2));
      EXPECT_EQ(dlg->focusWidget(), box(1));
      fill({"bo", "", "", "Secret", "secret"});
      EXPECT_EQ(boxes.Boxes.back().Text, text("frmAddWorker", 3));
      EXPECT_EQ(dlg->focusWidget(), box(3));
      EXPECT_EQ(box(0)->text(), "bo");  // refusals keep the boxes
      QTest::mouseClick(Child<QCheckBox>(dlg, "chkPause"), Qt::LeftButton);
      fill({QString(10, QChar(0x4E2D)), "", "", "Secret", "Secret"});
      EXPECT_EQ(boxes.Boxes.back().Text, text("frmAddWorker", 0));
      EXPECT_EQ(box(0)->text(), "");
      EXPECT_FALSE(create->isEnabled());
      EXPECT_TRUE(Child<QCheckBox>(dlg, "chkPause")->isChecked());  // keeps its state
      QTest::mouseClick(Child<QCheckBox>(dlg, "chkPause"), Qt::LeftButton);
      box(0)->setText("o'neil");  // typing enables Create again
      EXPECT_TRUE(create->isEnabled());
      fill({"o'neil", "", "", "", ""});
      dlg->reject();
    });
    w->RunMenuCommand(mainText(25));
    // Closing after a creation reads the list again.
    EXPECT_EQ(Rows(w).size(), 4);
    EXPECT_TRUE(Rows(w).contains("o'neil"));
  });
  ASSERT_EQ(events.Items.size(), 2u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("CreateUser"), QString(10, QChar(0x4E2D))));
  EXPECT_EQ(events.Items[1], std::make_pair(QString("CreateUser"), QString("o'neil")));
  const DbRows r = conn->Select("SELECT WorkerNo, WorkerName, UserPWD, IsPauseful FROM WorkerInfo WHERE LoginName = ?",
                                {QString(10, QChar(0x4E2D))});
  ASSERT_EQ(r.Rows.size(), 1);
  EXPECT_TRUE(r.Rows[0][0].isNull());
  EXPECT_TRUE(r.Rows[0][1].isNull());
  EXPECT_TRUE(PasswordHash::IsHashed(r.Rows[0][2].toString()));
  EXPECT_TRUE(r.Rows[0][3].toBool());
  EXPECT_TRUE(StoredPwd("o'neil").isNull());
  // Created without a password: the first login sets one before it lets the operator in.
  WhenShown("frmSetPWD", [](QDialog* dlg) {
    Child<QLineEdit>(dlg, "txt", 0)->setText("Own-1");
    Child<QLineEdit>(dlg, "txt", 1)->setText("Own-1");
    QTest::mouseClick(Child<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
  });
  EXPECT_TRUE(control->LoginSystem("o'neil", ""));
  EXPECT_TRUE(PasswordHash::Verify("Own-1", StoredPwd("o'neil").toString()));
}

TEST_P(AdminTest, CreatesGroups) {
  LogEvents events;
  MessageBoxRecorder boxes;
  Administer([&](frmMain* w) {
    w->NodeClick("Group");
    WhenShown("frmAddGroup", [&](QDialog* dlg) {
      Child<QLineEdit>(dlg, "txt", 0)->setText(QString(21, 'g'));
      QTest::mouseClick(Child<QPushButton>(dlg, "cmdCreate"), Qt::LeftButton);
      EXPECT_EQ(boxes.Boxes.back().Text, Child<QLabel>(dlg, "lblCap", 0)->text() + text("modBasic", 1));
      Child<QLineEdit>(dlg, "txt", 0)->setText("ops");
      QTest::mouseClick(Child<QPushButton>(dlg, "cmdCreate"), Qt::LeftButton);
      EXPECT_EQ(boxes.Boxes.back().Text, Child<QLabel>(dlg, "lblCap", 0)->text() + text("frmAddGroup", 1));
      Child<QLineEdit>(dlg, "txt", 0)->setText("View");
      Child<QLineEdit>(dlg, "txt", 1)->setText("read 'only'");
      QTest::mouseClick(Child<QPushButton>(dlg, "cmdCreate"), Qt::LeftButton);
      EXPECT_EQ(boxes.Boxes.back().Text, text("frmAddGroup", 0));
      dlg->reject();
    });
    w->RunMenuCommand(mainText(26));
    EXPECT_EQ(Rows(w), (QStringList{"Ops", "View"}));
    EXPECT_EQ(w->lvw->topLevelItem(1)->text(1), "read 'only'");
  });
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("CreateUserGroup"), QString("View")));
}

TEST_P(AdminTest, RenamesWithTheLimitsAndDuplicateChecks) {
  LogEvents events;
  MessageBoxRecorder boxes;
  Administer([&](frmMain* w) {
    w->NodeClick("Workers");
    Select(w, "ana");
    EXPECT_TRUE(w->AfterLabelEdit("ana"));  // the same text changes nothing
    EXPECT_TRUE(events.Items.empty());
    EXPECT_FALSE(w->AfterLabelEdit(""));
    EXPECT_EQ(boxes.Boxes.back().Text, mainText(7) + mainText(23));
    EXPECT_FALSE(w->AfterLabelEdit(QString(21, 'a')));
    EXPECT_EQ(boxes.Boxes.back().Text, mainText(7) + mainText(24) + "20!");
    EXPECT_FALSE(w->AfterLabelEdit("ADMIN"));
    EXPECT_EQ(boxes.Boxes.back().Text, mainText(8));
    // An edit in the list runs the same check and keeps the old label when refused.
    w->lvw->currentItem()->setText(0, "admin");
    EXPECT_EQ(w->lvw->currentItem()->text(0), "ana");
    w->lvw->currentItem()->setText(0, "ana'b");
    EXPECT_EQ(w->lvw->currentItem()->text(0), "ana'b");
    EXPECT_TRUE(w->AfterLabelEdit(QString(20, 'z')));
    // The built-in administrator can be renamed like any other operator.
    Select(w, "admin");
    EXPECT_TRUE(w->AfterLabelEdit("root"));
    w->NodeClick("Group");
    Select(w, "Ops");
    EXPECT_TRUE(w->AfterLabelEdit("Operators"));
  });
  ASSERT_EQ(events.Items.size(), 4u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("RenameUser"), QString("[ana] To [ana'b]")));
  EXPECT_EQ(events.Items[1], std::make_pair(QString("RenameUser"), "[ana'b] To [" + QString(20, 'z') + "]"));
  EXPECT_EQ(events.Items[2], std::make_pair(QString("RenameUser"), QString("[admin] To [root]")));
  EXPECT_EQ(events.Items[3], std::make_pair(QString("RenameUserGroup"), QString("[Ops] To [Operators]")));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WorkerInfo WHERE WorkerID = 1 AND LoginName = 'root'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WorkerGroup WHERE GroupName = 'Operators'"), 1);
}

TEST_P(AdminTest, DeletesOperatorsAndGroupsWithTheirRows) {
  LogEvents events;
  MessageBoxRecorder boxes(SystemMessageBox::kYes);
  Administer([&](frmMain* w) {
    w->NodeClick("Workers");
    Select(w, "admin");
    w->DeleteSelected();
    EXPECT_EQ(boxes.Boxes.back().Text, mainText(15));
    EXPECT_EQ(Rows(w).size(), 2);
    Select(w, "ana");
    boxes.Answer = SystemMessageBox::kNo;
    w->DeleteSelected();
    EXPECT_EQ(boxes.Boxes.back().Text, mainText(16) + "\n" + mainText(17));
    EXPECT_EQ(boxes.Boxes.back().Buttons, SystemMessageBox::Buttons::YesNo);
    EXPECT_EQ(Rows(w).size(), 2);
    boxes.Answer = SystemMessageBox::kYes;
    w->DeleteSelected();
    EXPECT_EQ(Rows(w), QStringList{"admin"});
    w->NodeClick("Group");
    Select(w, "Ops");
    w->DeleteSelected();
    EXPECT_TRUE(Rows(w).isEmpty());
  });
  EXPECT_TRUE(events.Items.empty());  // deleting raises no event
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WorkerInfo"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WorkerToGroup"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WorkerGroupToAuth"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WorkerGroup"), 0);
}

TEST_P(AdminTest, AFailedDeleteLeavesTheOperatorWhole) {
  if (GetParam() == "pg") {
    conn->Execute("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                  "LANGUAGE plpgsql");
    conn->Execute("CREATE TRIGGER keep BEFORE DELETE ON WorkerInfo FOR EACH ROW EXECUTE FUNCTION refuse()");
  } else {
    conn->Execute("CREATE TRIGGER keep BEFORE DELETE ON WorkerInfo BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  MessageBoxRecorder boxes(SystemMessageBox::kYes);
  Administer([&](frmMain* w) {
    w->NodeClick("Workers");
    Select(w, "ana");
    w->tbr2Button("Delete")->trigger();
    EXPECT_EQ(boxes.Boxes.back().Icon, SystemMessageBox::Icon::Critical);
    EXPECT_EQ(Rows(w).size(), 2);
  });
  // The membership deleted first came back with the rollback.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WorkerToGroup"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM WorkerInfo"), 2);
}

TEST_P(AdminTest, SetsAnotherOperatorsPassword) {
  LogEvents events;
  MessageBoxRecorder boxes;
  Administer([&](frmMain* w) {
    w->NodeClick("Workers");
    Select(w, "ana");
    WhenShown("frmSetPWD", [](QDialog* dlg) {
      Child<QLineEdit>(dlg, "txt", 0)->setText("Fresh");
      Child<QLineEdit>(dlg, "txt", 1)->setText("Fresh");
      QTest::mouseClick(Child<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
    });
    w->RunMenuCommand(mainText(34));
  });
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("SetPassword"), QString("For User [ana]")));
  EXPECT_TRUE(control->LoginSystem("ana", "Fresh"));
}

TEST_P(AdminTest, EventsAfterTheWindowClosedStillReachTheHost) {
  std::vector<QString> heard;
  QObject::connect(control.get(), &Tavrel::evtLogOperate,
                   [&](const QString& type, const QString&) { heard.push_back(type); });
  MessageBoxRecorder boxes;
  Administer([](frmMain* w) {
    w->NodeClick("Group");
    Select(w, "Ops");
    EXPECT_TRUE(w->AfterLabelEdit("Ops2"));
  });
  ASSERT_TRUE(control->LoginSystem("ana", "pw"));
  EXPECT_EQ(heard, (std::vector<QString>{"RenameUserGroup", "UserLogin"}));
}

VELTRIM_INSTANTIATE_ENGINES(AdminTest);

}  // namespace
