// The backup settings window: what it shows of the stored settings, the folder typed
// or chosen, the plan stored by OK, closing that only hides, a failed backup shown with
// its folder, file and reason, Enter as OK, and its pictures in both languages.
#include "BkFile.h"
#include "ReportFixture.h"
#include "StationFolder.h"
#include "cIniFile.h"
#include "frmBackDB.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BackupWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    reporttest::LoadPictures();
    gLanguage = 2;
    ASSERT_TRUE(dir.isValid());
    saved_ = StationFolder::AppPath();
    savedIni_ = gIniFile().FileName;
    StationFolder::SetAppPath(dir.path());
    gIniFile().FileName = dir.filePath("AppSet.INI");
    QFile db(dir.filePath("Veltrim.db"));
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    db.write("rows");
    db.close();
    gIniFile().SetString("BackUpFile", "optBackUp", "1");
    backup.SetSourceFiles({dir.filePath("Veltrim.db"), dir.filePath("AppSet.INI")});
  }
  void TearDown() override {
    StationFolder::SetAppPath(saved_);
    gIniFile().FileName = savedIni_;
  }
  static QString stored(const char* key) { return gIniFile().GetString("BackUpFile", key, "?"); }
  QTemporaryDir dir;
  BkFile backup;
  testsupport::MessageBoxRecorder boxes;

 private:
  QString saved_, savedIni_;
};

TEST_F(BackupWindow, ShowsTheStoredSettingsAndStoresThePlanOnOk) {
  frmBackDB w(backup);
  w.ShowInfo();
  EXPECT_EQ(w.txtBackUpPath->text(), dir.path()) << "the station folder by default";
  EXPECT_EQ(stored("BackupPath"), dir.path());
  EXPECT_TRUE(w.optBackUp[1]->isChecked());
  w.show();
  w.optBackUp[2]->click();
  w.cmdOK->click();
  EXPECT_EQ(stored("optBackUp"), "2");
  EXPECT_FALSE(w.isVisible());
  // A plan that names no button leaves none chosen.
  gIniFile().SetString("BackUpFile", "optBackUp", "7");
  w.ShowInfo();
  for (QRadioButton* b : w.optBackUp) EXPECT_FALSE(b->isChecked());
  w.cmdOK->click();
  EXPECT_EQ(stored("optBackUp"), "0");
  // Its close box hides it and stores nothing.
  w.show();
  w.optBackUp[1]->setChecked(true);
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(stored("optBackUp"), "0");
}

TEST_F(BackupWindow, EnterStoresThePlanAsOkDoes) {
  frmBackDB w(backup);
  w.ShowInfo();
  w.show();
  EXPECT_TRUE(w.cmdOK->isDefault());
  EXPECT_FALSE(w.cmdBackupDB->isDefault());
  w.optBackUp[2]->click();
  QTest::keyClick(w.txtBackUpPath, Qt::Key_Return);
  EXPECT_EQ(stored("optBackUp"), "2");
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(QDir(dir.filePath("BackupDB")).exists()) << "Enter is not the backup";
}

TEST_F(BackupWindow, AFolderTypedOrChosenIsStoredOnlyWhenItExists) {
  frmBackDB w(backup);
  w.ShowInfo();
  QTemporaryDir other;
  w.txtBackUpPath->setText(dir.filePath("missing"));
  w.txtBackUpPath_LostFocus();
  ASSERT_EQ(boxes.Boxes.size(), 1);
  EXPECT_EQ(boxes.Boxes[0].Text, GetLanguageText("frmBackDB", "lFunction.1"));
  EXPECT_EQ(stored("BackupPath"), dir.path());
  w.txtBackUpPath->setText(other.path());
  w.txtBackUpPath_LostFocus();
  EXPECT_EQ(stored("BackupPath"), other.path());
  QString offered;
  w.ChooseFolder = [&](QWidget*, const QString& start) {
    offered = start;
    return dir.path();
  };
  w.cmdBackUpPath->click();
  EXPECT_EQ(offered, other.path());
  EXPECT_EQ(w.txtBackUpPath->text(), dir.path());
  EXPECT_EQ(stored("BackupPath"), dir.path());
  // A cancelled choice changes nothing.
  w.ChooseFolder = [](QWidget*, const QString&) { return QString(); };
  w.cmdBackUpPath->click();
  EXPECT_EQ(stored("BackupPath"), dir.path());
}

TEST_F(BackupWindow, TheButtonBacksUpAtOnceAndShowsAFailure) {
  frmBackDB w(backup);
  w.Today = [] { return QDate(2026, 4, 1); };
  w.ShowInfo();
  gIniFile().SetString("BackUpFile", "optBackUp", "2");
  w.cmdBackupDB->click();
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_TRUE(QFile::exists(dir.filePath("BackupDB/20260401/Veltrim.db")));
  QFile::remove(dir.filePath("Veltrim.db"));
  w.cmdBackupDB->click();
  ASSERT_EQ(boxes.Boxes.size(), 1);
  EXPECT_TRUE(boxes.Boxes[0].Text.startsWith(GetLanguageText("frmBackDB", "lFunction.2")));
  EXPECT_TRUE(boxes.Boxes[0].Text.contains("Veltrim.db"));
  EXPECT_TRUE(boxes.Boxes[0].Text.contains(QDir::toNativeSeparators(dir.path())));
}

TEST_F(BackupWindow, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    frmBackDB w(backup);
    w.ShowInfo();
    reporttest::Picture(&w, language == 1 ? "frmBackDB_zh" : "frmBackDB_en");
  }
  gLanguage = 2;
}

}  // namespace
