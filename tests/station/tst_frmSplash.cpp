// The splash and About windows: branding from the OEM file, the logo's box, the
// version label, and what the operator sees in both languages.
#include "StartUp.h"
#include "StationFixture.h"
#include "frmAbout.h"
#include "frmSplash.h"
#include "modErr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

TEST(frmSplash, LogoPlacementCentresNarrowPicturesAndScalesWideOnes) {
  struct Case {
    QSize picture;
    QRect placed;
  };
  const Case cases[] = {
      {{650, 400}, {445, 0, 650, 400}},
      {{1300, 900}, {120, 0, 1300, 900}},
      {{2600, 1000}, {120, 0, 1300, 500}},
      {{1301, 1301}, {120, 0, 1300, 1300}},
  };
  for (const Case& c : cases) EXPECT_EQ(frmSplash::LogoPlacement(c.picture), c.placed) << c.picture.width();
}

class SplashTest : public StationFixture {
 protected:
  void Load(frmSplash& splash, int language) {
    Ini("FormFace", "Language", QString::number(language));
    splash.Load(library);
  }
};

TEST_P(SplashTest, ShowsTheBrandingAndTheVersion) {
  QCoreApplication::setApplicationVersion("3.2.15");
  frmSplash splash;
  Load(splash, 2);
  EXPECT_EQ(splash.lblVersion->text(), "Version 3.2.15");
  EXPECT_EQ(splash.lblProductName->text(), "Veltrim HFC 网管");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Veltrim HFC 网管");  // the program title
  EXPECT_EQ(splash.lblAuthName->text(), "Veltrim Networks & Co.");  // the label shows it as it stands
  EXPECT_EQ(splash.lblTel->text(), "+86 10 5555 0100");
  EXPECT_FALSE(splash.imgLogo->pixmap().isNull());
  EXPECT_EQ(splash.lblOpt->text(), "Starting...");
  EXPECT_FALSE(splash.pgBar->isVisible());
  QCoreApplication::setApplicationVersion(QString());
}

TEST_P(SplashTest, AboutHidesTheTelephoneCaptionWhenThereIsNone) {
  frmSplash splash;
  Load(splash, 2);
  {
    frmAbout about(splash);
    EXPECT_FALSE(about.lblTelCap->isHidden());
    EXPECT_EQ(about.windowTitle(), "About Veltrim HFC 网管");
  }
  splash.lblTel->clear();
  frmAbout about(splash);
  EXPECT_TRUE(about.lblTelCap->isHidden());
}

// Nobody sees a backup fail at the end of a run: it leaves its reason in the error file.
TEST_P(SplashTest, ABackupFailingAtTheEndLeavesItsReasonInTheErrorFile) {
  frmSplash splash;
  Load(splash, 2);
  Ini("BackUpFile", "optBackUp", "1");
  // A file where the backup folder would go.
  QFile blocker(dir.filePath("BackupDB"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The error file stays where the process wrote its first line.
  if (!ErrFilePath().isEmpty()) QDir().mkpath(QFileInfo(ErrFilePath()).path());
  const qint64 before = ErrFilePath().isEmpty() ? 0 : QFileInfo(ErrFilePath()).size();
  splash.Unload();
  QFile errors(ErrFilePath());
  ASSERT_TRUE(errors.open(QIODevice::ReadOnly)) << ErrFilePath().toStdString();
  errors.seek(before);
  const QString text = QString::fromUtf8(errors.readAll());
  EXPECT_TRUE(text.contains("BkFile")) << text.toStdString();
  EXPECT_TRUE(text.contains(dir.filePath("BackupDB"))) << text.toStdString();
}

TEST_P(SplashTest, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    const QString tag = language == 1 ? "zh" : "en";
    frmSplash splash;
    Load(splash, language);
    splash.pgBar->setMaximum(10);
    splash.pgBar->setValue(4);
    splash.pgBar->show();
    splash.SetStep(splash.LangText(2));
    splash.show();
    QTest::qWait(20);
    splash.grab().save("frmSplash_" + tag + ".png");
    // The logo sits in its box left of the texts; the texts stay inside the window.
    EXPECT_LT(splash.imgLogo->geometry().right(), splash.lblProductName->geometry().left());
    for (QLabel* l : {splash.lblProductName, splash.lblVersion, splash.lblAuthName, splash.lblTel, splash.lblOpt})
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
          << l->objectName().toStdString();
    frmAbout about(splash);
    about.show();
    QTest::qWait(20);
    about.grab().save("frmAbout_" + tag + ".png");
    EXPECT_EQ(about.cmdOK->text(), language == 1 ? "确定" : "OK");
    EXPECT_TRUE(about.cmdOK->isDefault());
    EXPECT_EQ(about.lblVersion->text().section(' ', 0, 0), language == 1 ? "版本" : "Version");
  }
}

VELTRIM_INSTANTIATE_ENGINES(SplashTest);

}  // namespace
