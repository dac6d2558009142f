// The purge dialog on each engine: the default day, the boxes that choose what goes, a
// failure shown with the button enabled again, Enter closing without a purge, and its
// pictures in both languages.
#include "DbaFixture.h"
#include "ReportFixture.h"
#include "frmConfigDb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PurgeWindow : public NetworkDb {
 protected:
  void SetUp() override {
    NetworkDb::SetUp();
    reporttest::LoadPictures();
    gLanguage = 2;
    for (const char* t : {"2025-12-31 23:59:59", "2026-01-01 00:00:00"}) {
      conn().Execute("INSERT INTO LogVariable (TrsIndex, OID, \"Index\", EValue, ReceiveTime) VALUES ('d', 'o', '0', 1, ?)",
                     {QString(t)});
      conn().Execute("INSERT INTO LogTrap (TrsIndex, OID, \"Index\", AlarmState, OccTime, IsHandel) VALUES ('d', 'o', '0', 2, ?, 0)",
                     {QString(t)});
    }
  }
  testsupport::MessageBoxRecorder boxes;
};

TEST_P(PurgeWindow, TheTickedHistoriesBeforeTheFirstOfTheYearGo) {
  frmConfigDb w(nullptr, QDate(2026, 7, 15));
  EXPECT_EQ(w.dtpLog->date(), QDate(2026, 1, 1));
  EXPECT_FALSE(w.chkLog[0]->isChecked() || w.chkLog[1]->isChecked());
  w.cmdDeleteLog->click();
  EXPECT_EQ(count("LogVariable") + count("LogTrap"), 4);
  w.chkLog[1]->setChecked(true);
  w.cmdDeleteLog->click();
  EXPECT_EQ(count("LogVariable"), 2);
  EXPECT_EQ(count("LogTrap"), 1);
  EXPECT_TRUE(w.cmdDeleteLog->isEnabled());
  EXPECT_TRUE(boxes.Boxes.empty()) << "no question, no notice";
}

TEST_P(PurgeWindow, AFailureIsShownDeletesNothingAndEnablesTheButtonAgain) {
  conn().Execute("ALTER TABLE LogTrap RENAME TO LogTrapAway");
  frmConfigDb w(nullptr, QDate(2026, 7, 15));
  w.chkLog[0]->setChecked(true);
  w.chkLog[1]->setChecked(true);
  w.cmdDeleteLog->click();
  ASSERT_EQ(boxes.Boxes.size(), 1);
  EXPECT_TRUE(boxes.Boxes[0].Text.startsWith(GetLanguageText("frmConfigDb", "lFunction.1")));
  EXPECT_EQ(count("LogVariable"), 2);
  EXPECT_TRUE(w.cmdDeleteLog->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(PurgeWindow, EnterClosesAndPurgesNothing) {
  frmConfigDb w(nullptr, QDate(2026, 7, 15));
  w.chkLog[0]->setChecked(true);
  w.chkLog[1]->setChecked(true);
  w.show();
  EXPECT_TRUE(w.cmdExit->isDefault());
  EXPECT_FALSE(w.cmdDeleteLog->isDefault());
  QTest::keyClick(w.dtpLog, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(count("LogVariable") + count("LogTrap"), 4);
}

TEST_P(PurgeWindow, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    frmConfigDb w(nullptr, QDate(2026, 7, 15));
    w.chkLog[0]->setChecked(true);
    reporttest::Picture(&w, language == 1 ? "frmConfigDb_zh" : "frmConfigDb_en");
  }
  gLanguage = 2;
}

VELTRIM_INSTANTIATE_ENGINES(PurgeWindow);

}  // namespace
