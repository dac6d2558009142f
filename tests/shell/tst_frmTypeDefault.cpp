// The type dialog: filled from the type, its picture chosen in DvcPic, OK saving the
// model name and picture name to the type's TypeInfo row (a missing picture saved as
// none), Cancel changing nothing; its pictures in both languages.
#include "ModalAnswerer.h"
#include "ModelFixture.h"
#include "StationFolder.h"
#include "WindowChecks.h"
#include "cDeviceIcons.h"
#include "cTrsType.h"
#include "frmPicOpen.h"
#include "frmTypeDefault.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TypeDefault : public modeltest::ModelDb {
 protected:
  void SetUp() override {
    ModelDb::SetUp();
    windowchecks::LoadBuiltTexts();
    gLanguage = 2;
    gDeviceIcons().LoadDeviceIcons();
    before_ = StationFolder::AppPath();
    StationFolder::SetAppPath(dir_.path());
    QDir(dir_.path()).mkpath("DvcPic");
    for (const auto& [name, colour] : {std::pair{"amp.png", Qt::red}, std::pair{"node.jpg", Qt::blue}}) {
      QImage img(80, 60, QImage::Format_RGB32);
      img.fill(colour);
      ASSERT_TRUE(img.save(QDir(frmTypeDefault::PictureFolder()).filePath(name)));
    }
    type = std::make_shared<cTrsType>();
    type->TypeID = 7;
    type->TypeNameCn = "放大器";
    type->TypeNameEn = "Amplifier";
    type->Icon = gDeviceIcons().Keys().value(0);
    type->VerName = "AMP-1";
    type->Image = "amp.png";
    conn().Execute("INSERT INTO TypeInfo (TypeID, VerName, Image) VALUES (7, 'AMP-1', 'amp.png')");
  }
  void TearDown() override {
    StationFolder::SetAppPath(before_);
    ModelDb::TearDown();
  }
  QString stored(const char* column) {
    return one(QStringLiteral("SELECT %1 FROM TypeInfo WHERE TypeID = 7").arg(column)).toString();
  }
  static void click(QDialog* d, const char* name) {
    QTest::mouseClick(d->findChild<QPushButton*>(name), Qt::LeftButton);
  }

  std::shared_ptr<cTrsType> type;
  frmPicOpen chooser;
  QString before_;
};

TEST_P(TypeDefault, ShowsTheTypeAndSavesTheChosenPicture) {
  frmTypeDefault dlg(chooser);
  dlg.ShowType(type);
  EXPECT_EQ(dlg.txtInfo0->text(), "Amplifier");
  EXPECT_TRUE(dlg.txtInfo0->isReadOnly());
  EXPECT_EQ(dlg.txtInfo1->text(), "AMP-1");
  EXPECT_FALSE(dlg.picType->pixmap().isNull());
  EXPECT_FALSE(dlg.picUnit->pixmap().isNull());
  EXPECT_EQ(dlg.picUnitTag, "amp.png");

  ModalAnswerer answer([&](QDialog* d) {
    if (d->objectName() == "frmPicOpen") {
      auto* list = d->findChild<QListWidget*>("File1");
      list->setCurrentItem(list->findItems("node.jpg", Qt::MatchExactly).value(0));
      click(d, "cmdOK");
      return;
    }
    // The chooser's own modal loop runs outside this answer, so it is answered too.
    QTimer::singleShot(0, d, [&, d] {
      QTest::mouseClick(dlg.cmdImg, Qt::LeftButton);
      EXPECT_EQ(dlg.picUnitTag, "node.jpg");
      dlg.txtInfo1->setText("NODE-9");
      click(d, "cmdOK");
    });
  });
  EXPECT_EQ(dlg.exec(), QDialog::Accepted);
  EXPECT_EQ(stored("VerName"), "NODE-9");
  EXPECT_EQ(stored("Image"), "node.jpg");
  EXPECT_EQ(type->VerName, "NODE-9");
  EXPECT_EQ(type->Image, "node.jpg");
  EXPECT_EQ(answer.Seen, (QStringList{"frmTypeDefault", "frmPicOpen"}));
}

TEST_P(TypeDefault, OkWithoutChoosingKeepsThePictureUnlessItIsMissing) {
  {
    frmTypeDefault dlg(chooser);
    dlg.ShowType(type);
    ModalAnswerer answer([](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
    dlg.exec();
    EXPECT_EQ(stored("Image"), "amp.png");
  }
  QFile::remove(QDir(frmTypeDefault::PictureFolder()).filePath("amp.png"));
  frmTypeDefault dlg(chooser);
  dlg.ShowType(type);
  EXPECT_TRUE(dlg.picUnit->pixmap().isNull());
  ModalAnswerer answer([](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
  dlg.exec();
  EXPECT_EQ(stored("Image"), "");
  EXPECT_EQ(type->Image, "");
}

TEST_P(TypeDefault, CancelAndAChooserCancelChangeNothing) {
  frmTypeDefault dlg(chooser);
  dlg.ShowType(type);
  ModalAnswerer answer([&](QDialog* d) {
    if (d->objectName() == "frmPicOpen") {
      QTest::keyClick(d, Qt::Key_Escape);
      return;
    }
    QTimer::singleShot(0, d, [&, d] {
      QTest::mouseClick(dlg.cmdImg, Qt::LeftButton);
      EXPECT_EQ(dlg.picUnitTag, "amp.png");
      dlg.txtInfo1->setText("changed");
      click(d, "cmdCancel");
    });
  });
  EXPECT_EQ(dlg.exec(), QDialog::Rejected);
  EXPECT_EQ(stored("VerName"), "AMP-1");
  EXPECT_EQ(type->VerName, "AMP-1");
}

TEST_P(TypeDefault, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    frmTypeDefault dlg(chooser);
    dlg.ShowType(type);
    ModalAnswerer answer([&](QDialog* d) {
      windowchecks::ExpectEveryCaptionTranslated(d, {"picType", "picUnit"});
      windowchecks::ExpectNothingClipped(d);
      windowchecks::SavePicture(d, QStringLiteral("frmTypeDefault_%1").arg(language == 1 ? "zh" : "en"));
      EXPECT_EQ(dlg.txtInfo0->text(), language == 1 ? "放大器" : "Amplifier");
      d->reject();
    });
    dlg.exec();
  }
}

VELTRIM_INSTANTIATE_ENGINES(TypeDefault);

}  // namespace
