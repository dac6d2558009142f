// Every window of the library as an operator sees it, in both languages: a picture of
// each under the build folder (pictures/), and the checks an operator's eye makes:
// no mnemonic "&" shown as text, tree panes as wide as their widest item and no
// scroll bar in a pane, pickers' move buttons off until something is chosen, and the
// focus where the operator types first.
#include "DialogDriver.h"
#include "MyResizer.h"
#include "OperatorFixture.h"
#include "PickerDialog.h"
#include "Tavrel.h"
#include "cAuths.h"
#include "frmAddGroup.h"
#include "frmAddWorker.h"
#include "frmEditPWD.h"
#include "frmGroup.h"
#include "frmLock.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "frmSetPWD.h"
#include "frmWorker.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace TavrelLib;

namespace {

QString languageTag(int language) { return language == 1 ? QStringLiteral("zh") : QStringLiteral("en"); }

// Saves <name>.png in the test program's pictures folder.
void SavePicture(QWidget* window, const QString& name) {
  QApplication::processEvents();
  const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pictures"));
  QDir().mkpath(dir);
  const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
  EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

// A label shows its "&" as an underline only when it has a buddy to move to.
void ExpectNoVisibleAmpersand(QWidget* window) {
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(window)) continue;
    const QString shown = QString(l->text()).remove(QStringLiteral("&&"));
    if (shown.contains(QLatin1Char('&'))) {
      EXPECT_NE(l->buddy(), nullptr) << l->objectName().toStdString() << " shows " << l->text().toStdString();
    }
  }
}

// The panes of every splitter: a tree pane is as wide as its widest item, and neither
// pane needs a horizontal scroll bar.
void ExpectPanesFitTheirContent(QWidget* window) {
  for (MyResizer* r : window->findChildren<MyResizer*>()) {
    if (!r->isVisibleTo(window)) continue;
    for (int place = 0; place < 2; ++place) {
      auto* pane = qobject_cast<QTreeWidget*>(r->Pane(place));
      if (!pane) continue;
      SCOPED_TRACE(pane->objectName().toStdString());
      if (pane->isHeaderHidden()) {
        for (QTreeWidgetItemIterator it(pane); *it; ++it) {
          const QModelIndex index = pane->indexFromItem(*it);
          const QRect shown = pane->visualRect(index);
          if (shown.isEmpty()) continue;  // inside a collapsed node
          EXPECT_GE(pane->viewport()->width(), shown.x() + pane->sizeHintForIndex(index).width())
              << (*it)->text(0).toStdString();
        }
      }
      EXPECT_FALSE(pane->horizontalScrollBar()->isVisible());
    }
  }
}

class WindowsTest : public ControlDb {
 protected:
  void SetUp() override {
    ControlDb::SetUp();
    RegisterRights(2, {{1, 1}, {1, 2}, {2, 11}});
    const qint32 ana = AddWorker(QStringLiteral("ana"), Hashed(QStringLiteral("pw")), false, QStringLiteral("7"),
                                 QStringLiteral("Ana Li"));
    AddWorker(QStringLiteral("bo"), Hashed(QStringLiteral("bo")), true);
    const qint32 ops = AddGroup(QStringLiteral("Operators of the head-end"));
    AddGroup(QStringLiteral("Ops"));
    Join(ana, ops);
    Grant(ops, 1);
    ASSERT_TRUE(control->LoginSystem("ana", "pw"));
  }
  // Runs the checks and saves the picture of one window in the language shown.
  void Look(QWidget* window, const QString& name) {
    SCOPED_TRACE((name + QLatin1Char('_') + languageTag(control->Language())).toStdString());
    SavePicture(window, name + QLatin1Char('_') + languageTag(control->Language()));
    ExpectNoVisibleAmpersand(window);
    ExpectPanesFitTheirContent(window);
  }
  // A picker as it opens, and after its list takes the focus: nothing chosen yet.
  void LookAtPicker(PickerDialog* p, const QString& name) {
    Look(p, name);
    p->ChoiceList()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(p->AddButton()->isEnabled()) << name.toStdString();
    EXPECT_FALSE(p->cmdRemove->isEnabled()) << name.toStdString();
  }
};

TEST_P(WindowsTest, EveryWindowInBothLanguages) {
  testsupport::MessageBoxRecorder boxes;
  for (int language : {1, 2}) {
    control->SetLanguage(language);
    {
      frmLogin login;
      login.Load();
      login.show();
      Look(&login, "frmLogin");
    }
    {
      auto* lock = new frmLock;
      lock->ShowLocked();
      QApplication::processEvents();
      Look(lock, "frmLock");
      // The name is filled in: the operator types the password.
      EXPECT_EQ(lock->focusWidget(), lock->txtPassWord);
      lock->Tag = QStringLiteral("UnloadMe");
      lock->close();
    }
    {
      frmEditPWD edit;
      edit.show();
      Look(&edit, "frmEditPWD");
    }
    frmMain window;
    WhenShown("frmMain", [&](QDialog* dlg) {
      auto* w = static_cast<frmMain*>(dlg);
      Look(w, "frmMain");
      w->NodeClick("Workers");
      Look(w, "frmMain_workers");
      w->NodeClick("Group");
      Look(w, "frmMain_groups");

      w->NodeClick("Workers");
      w->ItemClick(w->lvw->topLevelItem(0));
      WhenShown("frmWorker", [&](QDialog* d) {
        auto* f = static_cast<frmWorker*>(d);
        Look(f, "frmWorker_page0");
        f->SSTab1->setCurrentIndex(1);
        Look(f, "frmWorker_page1");
        WhenShown("frmSelGroup", [&](QDialog* p) {
          LookAtPicker(static_cast<PickerDialog*>(p), "frmSelGroup");
          p->reject();
        });
        f->cmdAddnew->click();
        d->reject();
      });
      w->ShowProperties();
      WhenShown("frmSetPWD", [&](QDialog* d) {
        Look(d, "frmSetPWD");
        d->reject();
      });
      w->RunMenuCommand(GetLanguageText("frmMain", "lFunction.34"));

      w->NodeClick("Group");
      w->ItemClick(w->lvw->topLevelItem(0));
      WhenShown("frmGroup", [&](QDialog* d) {
        auto* g = static_cast<frmGroup*>(d);
        Look(g, "frmGroup_page0");
        g->SSTab1->setCurrentIndex(1);
        g->NodeClick(g->tvwAuth->topLevelItem(0)->child(0));
        Look(g, "frmGroup_page1");
        g->SSTab1->setCurrentIndex(0);
        WhenShown("frmSelWorker", [&](QDialog* p) {
          LookAtPicker(static_cast<PickerDialog*>(p), "frmSelWorker");
          p->reject();
        });
        g->cmdAddnew->click();
        d->reject();
      });
      w->ShowProperties();

      WhenShown("frmAddWorker", [&](QDialog* d) {
        Look(d, "frmAddWorker");
        d->reject();
      });
      w->RunMenuCommand(GetLanguageText("frmMain", "lFunction.25"));
      WhenShown("frmAddGroup", [&](QDialog* d) {
        Look(d, "frmAddGroup");
        d->reject();
      });
      w->RunMenuCommand(GetLanguageText("frmMain", "lFunction.26"));
      dlg->reject();
    });
    window.ShowModal();
  }
}

VELTRIM_INSTANTIATE_ENGINES(WindowsTest);

}  // namespace
