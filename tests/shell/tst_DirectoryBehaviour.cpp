// A directory node in the main window: the right button opens the node's own pop-up
// menu with its items set (pictures of the three menus in both languages); the Delete
// key and the delete items remove the selected node only with right 13 and the unlock
// switch, asking first for a node with children; a node's face follows a move.
#include "ModelFixture.h"
#include "DeviceTreeEvents.h"
#include "DialogHooks.h"
#include "DirectoryBehaviour.h"
#include "FakeSession.h"
#include "StationFolder.h"
#include "WindowChecks.h"
#include "cDba.h"
#include "cIniFile.h"
#include "cRsDir.h"
#include "frmMain.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using modeltest::ModelDb;

using shelltest::FakeSession;

class AnsweringDialogs : public DialogHooks {
 public:
  AnsweringDialogs() : installed_(this) {}
  int ShowMsgbox(const QString& prompt, int, const QString&) override {
    Boxes << prompt;
    return Answer;
  }
  void AddPopupMessage(const QString&) override {}
  QString GetValue(const QString&, const QString&, const QString&) override { return {}; }
  QStringList Boxes;
  int Answer = 1;

 private:
  ScopedService<DialogHooks> installed_;
};

// Network 1 ─ North 2 ─ head-end 3 ─ device 4
//                     └ device 5
class MainDirectory : public ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    ASSERT_TRUE(folder.isValid());
    for (const char* f : {"Language.db", "SysInfo.db"})
      QFile::copy(testsupport::BuiltStation() + "/" + f, folder.filePath(f));
    StationFolder::SetAppPath(folder.path());
    gIniFile().FileName = folder.filePath("AppSet.INI");
    Language(2);
    Dir(1, 0, "Network", cDirInfo::kRoot);
    Dir(2, 1, "North", cDirInfo::kArea);
    Device(3, 2, "10.0.0.1:161", "", 10);
    gDirInfos().Item(3)->DirType = cDirInfo::kSmartHeadEnd;
    gHEInfos().Add("10.0.0.1:161");
    Device(4, 3, "0X00AA00000004", "10.0.0.1:161");
    Device(5, 2, "10.1.1.5", "");
    w = std::make_unique<frmMain>(&session);
    w->LoadFace();
    w->tvTrs->expandAll();
  }
  void TearDown() override {
    w.reset();
    gCrtInfo().objDrag = std::monostate{};
    ModelDb::TearDown();
  }
  static void Language(int n) {
    gLanguage = n;
    LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
    LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  }
  static void Dir(qint32 id, qint32 parent, const char* name, qint32 kind) {
    auto d = gDirInfos().Add(id);
    d->ParentID = parent;
    d->DirName = QLatin1String(name);
    d->DirType = kind;
    gDba().DirSaveNew(*d);
  }
  static void Device(qint32 id, qint32 parent, const char* key, const char* heip, qint32 type = 1) {
    Dir(id, parent, key, cDirInfo::kDevice);
    auto t = gTrsInfos().Add(QLatin1String(key));
    t->DirID = id;
    t->HEIP = QLatin1String(heip);
    t->TypeID = type;
    t->SysName = QStringLiteral("Dev%1").arg(id);
    t->isOnline = true;
    gDba().TrsSaveNew(*t);
  }
  QTreeWidgetItem* Node(qint32 id) { return w->Tree().GetNodeByDirId(id); }
  QPoint At(qint32 id) { return w->tvTrs->visualItemRect(Node(id)).center(); }

  QTemporaryDir folder;
  FakeSession session{QSet<int>{11, 12, 13, 19}};
  AnsweringDialogs dialogs;
  std::unique_ptr<frmMain> w;
};

TEST_P(MainDirectory, TheRightButtonOpensTheNodesMenuWithItsItemsSet) {
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  const struct Case {
    qint32 dir;
    const char* menu;
    const char* shown;
    const char* hidden;
  } cases[] = {{1, "mnuDir", "mnuRootAbout", "mnuDirDel"},
               {2, "mnuDir", "mnuDirDel", "mnuRootAbout"},
               {3, "mnuHe", "mnuHeRefresh", "mnuHeAddTrs"},
               {4, "mnuTrs", "mnuTrsProperty", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    QTest::mouseClick(w->tvTrs->viewport(), Qt::RightButton, {}, At(c.dir));
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->objectName(), c.menu);
    EXPECT_TRUE(w->Item(c.shown)->isVisible());
    if (c.hidden) {
      EXPECT_FALSE(w->Item(c.hidden)->isVisible());
    }
    EXPECT_EQ(KeyOf(w->tvTrs->currentItem()), NodeKey(c.dir));
    open->hide();
  }
  // A device behind a HEC offers the level setting, not the re-detection.
  QMenu* trs = w->Directories().PreparePopupMenu(gDirInfos().Item(4));
  ASSERT_NE(trs, nullptr);
  EXPECT_TRUE(w->Item("mnuTrsLevelSetting")->isEnabled());
  EXPECT_FALSE(w->Item("mnuTrsRemoteDetect")->isEnabled());
}

TEST_P(MainDirectory, PicturesOfTheMenusInBothLanguages) {
  windowchecks::LoadBuiltTexts();
  for (int language : {1, 2}) {
    Language(language);
    w = std::make_unique<frmMain>(&session);
    w->LoadFace();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    for (const auto& [id, name] : {std::pair{1, "mnuDir"}, std::pair{3, "mnuHe"}, std::pair{5, "mnuTrs"}}) {
      QMenu* menu = w->Directories().PreparePopupMenu(gDirInfos().Item(id));
      ASSERT_NE(menu, nullptr);
      menu->popup(w->mapToGlobal(QPoint(40, 40)));
      QTest::qWait(20);
      for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->text().isEmpty());
        EXPECT_LE(menu->fontMetrics().horizontalAdvance(a->text()), menu->width());
        // Chinese captions replace the design's English ones.
        if (language == 1) {
          const QString text = a->text();
          EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() > 0x2E80; }))
              << text.toStdString();
        }
      }
      windowchecks::SavePicture(menu, QStringLiteral("%1_%2").arg(name, language == 1 ? "zh" : "en"));
      menu->hide();
    }
  }
  Language(2);
}

TEST_P(MainDirectory, DeletingNeedsTheDeleteRightAndTheUnlockSwitch) {
  const struct Case {
    bool right, unlocked, deleted;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right * 2 + c.unlocked);
    ASSERT_TRUE(gDirInfos().Item(5));
    session.Rights = c.right ? QSet<int>{13} : QSet<int>{};
    gCrtInfo().SystemUnLoacked = c.unlocked;
    w->SelectTreeNode(Node(5));
    w->tvTrs->setFocus();
    QTest::keyClick(w->tvTrs, Qt::Key_Delete);
    EXPECT_EQ(gDirInfos().Item(5) == nullptr, c.deleted);
    EXPECT_EQ(one("SELECT COUNT(*) FROM TrsInfo WHERE TrsIndex = '10.1.1.5'").toInt(), c.deleted ? 0 : 1);
  }
  // No question for a node without children.
  EXPECT_TRUE(dialogs.Boxes.isEmpty());
}

TEST_P(MainDirectory, ANodeWithChildrenIsDeletedOnlyAfterTheQuestion) {
  session.Rights = {13};
  gCrtInfo().SystemUnLoacked = true;
  w->SelectTreeNode(Node(3));
  dialogs.Answer = 2;
  w->Item("mnuHeDel")->trigger();
  EXPECT_EQ(dialogs.Boxes, QStringList{frmMain::LangText(35)});
  EXPECT_TRUE(gDirInfos().Item(3));
  EXPECT_TRUE(gHEInfos().Item("10.0.0.1:161"));
  dialogs.Answer = 1;
  w->Item("mnuHeDel")->trigger();
  EXPECT_EQ(gDirInfos().Item(3), nullptr);
  EXPECT_EQ(gDirInfos().Item(4), nullptr);
  EXPECT_EQ(gHEInfos().Item("10.0.0.1:161"), nullptr);
  EXPECT_EQ(one("SELECT COUNT(*) FROM HEInfo").toInt(), 0);
  EXPECT_EQ(one("SELECT COUNT(*) FROM DirInfo WHERE DirID IN (3, 4)").toInt(), 0);
}

TEST_P(MainDirectory, AMovedNodeGoesBelowItsNewParentInTheTree) {
  EXPECT_TRUE(cRsDir::DropToDir(gDirInfos().Item(5), gDirInfos().Item(1)));
  EXPECT_EQ(Node(5)->parent(), Node(1));
  EXPECT_EQ(one("SELECT ParentID FROM DirInfo WHERE DirID = 5").toInt(), 1);
  // A new area appears below its parent with its name.
  const auto east = cRsDir::DirAddNew(2, cDirInfo::kArea, "East");
  ASSERT_TRUE(Node(east->DirID));
  EXPECT_EQ(Node(east->DirID)->parent(), Node(2));
  EXPECT_EQ(Node(east->DirID)->text(0), "East");
}

VELTRIM_INSTANTIATE_ENGINES(MainDirectory);

}  // namespace
