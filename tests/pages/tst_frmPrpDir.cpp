// The directory property dialog: the six counters over the devices below a node,
// the name under right 14 saved to the node's row and redrawn, and the dialog in
// both languages.
#include "PagesFixture.h"
#include "cDba.h"
#include "cDirInfos.h"
#include "frmPrpDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace pagestest;

namespace {

class DirDialog : public PageDb {
 protected:
  std::shared_ptr<cDirInfo> node(qint32 id, qint32 parent, qint32 type, const QString& name) {
    auto d = gDirInfos().Add(id);
    d->ParentID = parent;
    d->DirType = type;
    d->DirName = name;
    gDba().DirSaveNew(*d);
    return d;
  }
  // A device node under parent, its device in the given state.
  void device(qint32 id, qint32 parent, const QString& key, int down, bool online, int status) {
    node(id, parent, cDirInfo::kDevice, key);
    TrsPtr t = gTrsInfos().Add(key);
    t->DownFlag = down;
    t->isOnline = online;
    t->NeStatus = status;
    t->DirID = id;
  }
  QStringList numbers(const frmPrpDir& d) const {
    QStringList out;
    for (QLabel* l : d.lblNumber) out << l->text();
    return out;
  }
};

TEST_P(DirDialog, CountersOverEveryDeviceBelowTheNode) {
  auto root = node(1, 0, cDirInfo::kRoot, "Network");
  auto area = node(2, 1, cDirInfo::kArea, "North");
  auto sub = node(3, 2, cDirInfo::kArea, "North-1");
  node(4, 1, cDirInfo::kArea, "Empty");
  // key, down flag, online, NeStatus
  device(10, 2, "10.0.0.1", 0, true, 0);   // normal
  device(11, 3, "10.0.0.2", 0, true, 2);   // major, one level deeper
  device(12, 3, "10.0.0.3", 0, true, 4);   // minor
  device(13, 3, "10.0.0.4", 0, true, 9);   // online, another status: only in online
  device(14, 2, "10.0.0.5", 0, false, 2);  // offline
  device(15, 2, "10.0.0.6", 1, true, 0);   // marked down though online: total and invalid only
  device(16, 1, "10.0.0.7", 3, false, 0);  // down, directly under the root
  node(17, 2, cDirInfo::kDevice, "10.9.9.9");  // a device node whose device is not in the model
  // Counters: total, online, normal, alarmed, offline, invalid.
  const struct {
    std::shared_ptr<cDirInfo> dir;
    frmPrpDir::Counters expected;
  } cases[] = {
      {root, {7, 4, 1, 2, 1, 2}},
      {area, {6, 4, 1, 2, 1, 1}},
      {sub, {3, 3, 0, 2, 0, 0}},
      {gDirInfos().Item(4), {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const frmPrpDir::Counters got = frmPrpDir::CountDevices(*c.dir);
    EXPECT_EQ(got, c.expected) << c.dir->DirName.toStdString();
    EXPECT_EQ(got[0], got[1] + got[4] + got[5]);
  }
  frmPrpDir d;
  d.ShowDir(area);
  EXPECT_EQ(numbers(d), (QStringList{"6", "4", "1", "2", "1", "1"}));
}

TEST_P(DirDialog, ALoopInTheStoredParentsIsCountedOnce) {
  auto a = node(1, 2, cDirInfo::kArea, "A");
  node(2, 1, cDirInfo::kArea, "B");
  device(3, 2, "10.0.0.1", 0, true, 0);
  EXPECT_EQ(frmPrpDir::CountDevices(*a)[0], 1);
}

TEST_P(DirDialog, HeadEndsOwnDevicesAreNotCountedTheirTranspondersAre) {
  auto root = node(1, 0, cDirInfo::kRoot, "Network");
  node(2, 1, cDirInfo::kSmartHeadEnd, "127.0.0.20:161");
  TrsPtr he = gTrsInfos().Add("127.0.0.20:161");
  he->isOnline = true;
  auto entry = gHEInfos().Add("127.0.0.20:161");
  ASSERT_TRUE(he->IsHe());
  device(3, 2, "00A0C9000021", 0, true, 0);
  EXPECT_EQ(frmPrpDir::CountDevices(*root), (frmPrpDir::Counters{1, 1, 1, 0, 0, 0}));
}

TEST_P(DirDialog, TheNameIsSavedUnderRightFourteen) {
  auto area = node(2, 1, cDirInfo::kArea, "North");
  QStringList redrawn;
  {
    // Without the right the name is locked; OK still writes the unchanged node.
    Rights none;
    frmPrpDir d;
    d.SetFaceUpdate([&](const cDirInfo& dir) { redrawn << dir.DirName; });
    d.ShowDir(area);
    EXPECT_TRUE(d.txtPrp->isReadOnly());
    EXPECT_FALSE(d.cmdApply->isEnabled());
    d.cmdOK->click();
    EXPECT_EQ(redrawn, QStringList{"North"});
  }
  Rights rights({14});
  frmPrpDir d;
  d.SetFaceUpdate([&](const cDirInfo& dir) { redrawn << dir.DirName; });
  d.ShowDir(area);
  EXPECT_FALSE(d.txtPrp->isReadOnly());
  EXPECT_TRUE(d.windowTitle().endsWith("-[North]"));
  d.txtPrp->setText("North Ring");
  EXPECT_TRUE(d.cmdApply->isEnabled());
  d.cmdApply->click();
  EXPECT_FALSE(d.cmdApply->isEnabled());
  EXPECT_EQ(area->DirName, "North Ring");
  EXPECT_EQ(one("SELECT DirName FROM DirInfo WHERE DirID = 2").toString(), "North Ring");
  // An empty name is refused and nothing is saved; Cancel saves nothing.
  d.txtPrp->clear();
  d.cmdOK->click();
  EXPECT_EQ(one("SELECT DirName FROM DirInfo WHERE DirID = 2").toString(), "North Ring");
  EXPECT_EQ(boxes.Shown.size(), 1);
  frmPrpDir c;
  c.ShowDir(area);
  c.txtPrp->setText("Changed");
  c.cmdCancel->click();
  EXPECT_EQ(one("SELECT DirName FROM DirInfo WHERE DirID = 2").toString(), "North Ring");
  EXPECT_EQ(redrawn.size(), 2);
}

TEST_P(DirDialog, TheNameBoxTakesWhatItsColumnHoldsAndRefusesTheRestNamingTheLimit) {
  windowchecks::LoadBuiltTexts();
  auto area = node(2, 1, cDirInfo::kArea, "North");
  Rights rights({14});
  const QString hundred(100, QChar(u'区'));
  const struct {
    int language;
    QString typed;
    bool pasted;    // typed as a paste (refused whole at the box) or put in whole
    QString stored;  // the name stored; null when refused
    QString refusal;
  } cases[] = {
      {2, "  East Ring  ", false, "East Ring", {}},
      {2, hundred, true, hundred, {}},
      {2, "", false, {}, "Name must not be empty."},
      {2, "   ", false, {}, "Name must not be empty."},
      {2, hundred + "x", false, {}, "Name may hold at most 100 characters."},
      {2, QString(602, 'a'), true, {}, "Name may hold at most 100 characters."},
      {1, "", false, {}, "名称不能为空！"},
      {1, QString(602, 'a'), false, {}, "名称最多只能有 100 个字符！"},
      {1, QString(602, 'a'), true, {}, "名称最多只能有 100 个字符！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 \"%2\"").arg(c.language).arg(c.typed.left(20)).toStdString());
    gLanguage = c.language;
    boxes.Shown.clear();
    rights.Status.clear();
    exec("UPDATE DirInfo SET DirName = 'North' WHERE DirID = 2");
    area->DirName = "North";
    frmPrpDir d;
    d.ShowDir(area);
    if (c.pasted) {
      d.txtPrp->selectAll();
      d.txtPrp->insert(c.typed);
    } else {
      d.txtPrp->setText(c.typed);
    }
    if (c.pasted && c.stored.isNull()) {
      // Too long to paste: the box keeps its text, never a part of the paste, and the
      // status bar says the limit.
      EXPECT_EQ(d.txtPrp->text(), "North");
      EXPECT_EQ(rights.Status, QStringList{c.refusal});
      d.txtPrp->setText(c.typed);
    }
    d.cmdOK->click();
    if (c.pasted && c.stored.isNull()) {
      d.show();
      windowchecks::ExpectNothingClipped(&d);
      windowchecks::SavePicture(&d, QStringLiteral("frmPrpDir_long_name_%1").arg(c.language == 1 ? "zh" : "en"));
    }
    if (c.stored.isNull()) {
      EXPECT_EQ(boxes.Shown, QStringList{c.refusal});
      EXPECT_NE(d.result(), QDialog::Accepted);
      EXPECT_EQ(one("SELECT DirName FROM DirInfo WHERE DirID = 2").toString(), "North");
    } else {
      EXPECT_TRUE(boxes.Shown.isEmpty());
      EXPECT_EQ(one("SELECT DirName FROM DirInfo WHERE DirID = 2").toString(), c.stored);
    }
  }
  gLanguage = 2;
}

TEST_P(DirDialog, TypingIntoTheLockedNameSaysWhatItNeeds) {
  windowchecks::LoadBuiltTexts();
  gLanguage = 2;
  auto area = node(2, 1, cDirInfo::kArea, "North");
  Rights none;
  frmPrpDir d;
  d.ShowDir(area);
  QTest::keyClicks(d.txtPrp, "x");
  EXPECT_EQ(d.txtPrp->text(), "North");
  EXPECT_EQ(none.Status,
            QStringList{"Needs \"System UnLock\" (advanced settings)."});
}

TEST_P(DirDialog, TheTabNamesTheKindOfNode) {
  windowchecks::LoadBuiltTexts();
  gLanguage = 2;
  const struct {
    qint32 type;
    const char* tab;
  } cases[] = {{cDirInfo::kRoot, "Root"}, {cDirInfo::kSubHeadEnd, "Head-End Directory"}, {cDirInfo::kArea, "Area"}};
  qint32 id = 5;
  for (const auto& c : cases) {
    auto n = node(id++, 0, c.type, "X");
    frmPrpDir d;
    d.ShowDir(n);
    EXPECT_EQ(d.SSTab1->tabText(0), c.tab);
    EXPECT_EQ(d.windowTitle(), QString(c.tab) + "-[X]");
  }
}

TEST_P(DirDialog, PicturesInBothLanguages) {
  Rights rights({14});
  auto area = node(2, 1, cDirInfo::kArea, "North");
  device(10, 2, "10.0.0.1", 0, true, 0);
  device(11, 2, "10.0.0.2", 0, false, 0);
  QPixmap icon(16, 16);
  icon.fill(Qt::darkGreen);
  InBothLanguages("frmPrpDir", [&]() -> QWidget* {
    auto* d = new frmPrpDir;
    d->ShowDir(area, icon);
    EXPECT_TRUE(d->cmdOK->isDefault());
    return d;
  }, {"lblNumber", "picHE"});
}

VELTRIM_INSTANTIATE_ENGINES(DirDialog);

}  // namespace
