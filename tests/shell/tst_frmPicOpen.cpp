// The picture chooser: which files it lists, the preview's rules, what it keeps between
// uses, a folder that cannot be opened, and its pictures in both languages.
#include "DialogHooks.h"
#include "ModalAnswerer.h"
#include "WindowChecks.h"
#include "frmPicOpen.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Boxes : public DialogHooks {
 public:
  Boxes() : installed_(this) {}
  int ShowMsgbox(const QString& prompt, int, const QString&) override {
    Shown << prompt;
    return MsgBoxStyle::kOk;
  }
  void AddPopupMessage(const QString&) override {}
  QString GetValue(const QString&, const QString&, const QString&) override { return QString(); }
  QStringList Shown;

 private:
  ScopedService<DialogHooks> installed_;
};

class PicOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    windowchecks::LoadBuiltTexts();
    gLanguage = 2;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(other.isValid());
    picture("Map.JPG", Qt::darkGreen);
    picture("b.jpg", Qt::red);
    picture("c.png", Qt::blue);
    write("broken.jpg", "not a picture");
    write("old.wmf", "not drawable here");
    write("notes.txt", "text");
    picture("elsewhere.jpg", Qt::yellow, other.path());
  }
  void picture(const QString& name, Qt::GlobalColor colour, const QString& folder = QString()) {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(QDir(folder.isEmpty() ? dir.path() : folder).filePath(name)));
  }
  void write(const QString& name, const QByteArray& bytes) {
    QFile f(QDir(dir.path()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QStringList listed(const frmPicOpen& p) {
    QStringList out;
    for (int i = 0; i < p.File1->count(); ++i) out << p.File1->item(i)->text();
    return out;
  }
  static void pick(frmPicOpen& p, const QString& name) {
    const auto items = p.File1->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    p.File1->setCurrentItem(items[0]);
    const QRect r = p.File1->visualItemRect(items[0]);
    QTest::mouseClick(p.File1->viewport(), Qt::LeftButton, {}, r.center());
  }
  static bool previewShown(const frmPicOpen& p) { return !p.img->pixmap().isNull(); }

  QTemporaryDir dir, other;
};

TEST_F(PicOpen, ListsThePicturesOfTheFolderOnly) {
  frmPicOpen p;
  ModalAnswerer answer([](QDialog* d) { d->reject(); });
  p.ShowOpenPic(dir.path());
  EXPECT_EQ(listed(p), (QStringList{"b.jpg", "broken.jpg", "c.png", "Map.JPG", "old.wmf"}));
  EXPECT_TRUE(p.IsCancel);
}

TEST_F(PicOpen, PreviewFollowsTheSelectionAndItsSwitch) {
  frmPicOpen p;
  ModalAnswerer answer([&](QDialog* d) {
    pick(p, "b.jpg");
    EXPECT_TRUE(previewShown(p));
    const QColor middle =
        p.img->pixmap().toImage().pixelColor(p.img->pixmap().width() / 2, p.img->pixmap().height() / 2);
    EXPECT_GT(middle.red(), 240);
    EXPECT_LT(middle.green(), 20);
    p.chkImg->click();  // off: the preview goes
    EXPECT_FALSE(previewShown(p));
    pick(p, "c.png");
    EXPECT_FALSE(previewShown(p)) << "no preview while it is switched off";
    p.chkImg->click();  // on: the selected file is shown
    EXPECT_TRUE(previewShown(p));
    pick(p, "broken.jpg");  // cannot be drawn: an empty preview, the dialog still usable
    EXPECT_FALSE(previewShown(p));
    pick(p, "Map.JPG");
    EXPECT_TRUE(previewShown(p));
    QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  });
  p.ShowOpenPic(dir.path());
  EXPECT_FALSE(p.IsCancel);
  EXPECT_EQ(p.FileName, "Map.JPG");
}

TEST_F(PicOpen, KeepsItsSelectionAndPreviewOnTheSameFolderAndClearsThemOnAnother) {
  frmPicOpen p;
  {
    ModalAnswerer answer([&](QDialog* d) {
      pick(p, "c.png");
      d->reject();
    });
    p.ShowOpenPic(dir.path());
  }
  EXPECT_TRUE(p.IsCancel);
  {
    bool kept = false;
    ModalAnswerer answer([&](QDialog* d) {
      kept = previewShown(p) && p.File1->currentItem() && p.File1->currentItem()->text() == "c.png";
      QTest::keyClick(d, Qt::Key_Return);
    });
    p.ShowOpenPic(dir.path());
    EXPECT_TRUE(kept);
    EXPECT_EQ(p.FileName, "c.png");
    EXPECT_FALSE(p.IsCancel);
  }
  {
    bool cleared = false;
    ModalAnswerer answer([&](QDialog* d) {
      cleared = !previewShown(p);
      QTest::keyClick(d, Qt::Key_Return);  // OK with nothing selected
    });
    p.ShowOpenPic(other.path());
    EXPECT_TRUE(cleared);
    EXPECT_EQ(listed(p), QStringList{"elsewhere.jpg"});
    EXPECT_EQ(p.FileName, "");
    EXPECT_FALSE(p.IsCancel);
  }
}

TEST_F(PicOpen, DoubleClickOpensEscCancels) {
  frmPicOpen p;
  {
    ModalAnswerer answer([&](QDialog*) {
      const auto item = p.File1->findItems("b.jpg", Qt::MatchExactly)[0];
      p.File1->setCurrentItem(item);
      emit p.File1->itemDoubleClicked(item);
    });
    p.ShowOpenPic(dir.path());
  }
  EXPECT_FALSE(p.IsCancel);
  EXPECT_EQ(p.FileName, "b.jpg");
  ModalAnswerer answer([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  p.ShowOpenPic(dir.path());
  EXPECT_TRUE(p.IsCancel);
}

TEST_F(PicOpen, AFolderThatCannotBeOpenedIsNamedAndAnswersCancel) {
  Boxes boxes;
  frmPicOpen p;
  p.IsCancel = false;
  ModalAnswerer answer;
  const QString missing = QDir(dir.path()).filePath("NoSuchFolder");
  p.ShowOpenPic(missing);
  EXPECT_TRUE(p.IsCancel);
  EXPECT_TRUE(answer.Seen.isEmpty()) << "the dialog is not shown";
  ASSERT_EQ(boxes.Shown.size(), 1);
  EXPECT_TRUE(boxes.Shown[0].endsWith(missing + "'"));
  EXPECT_FALSE(boxes.Shown[0].contains("Not Found"));
}

TEST_F(PicOpen, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    frmPicOpen p;
    ModalAnswerer answer([&](QDialog* d) {
      pick(p, "Map.JPG");
      windowchecks::ExpectEveryCaptionTranslated(d, {"img"});
      windowchecks::ExpectNothingClipped(d);
      windowchecks::SavePicture(d, QStringLiteral("frmPicOpen_%1").arg(language == 1 ? "zh" : "en"));
      EXPECT_EQ(d->windowTitle(), language == 1 ? "打开文件" : "Open File");
      EXPECT_TRUE(d->findChild<QPushButton*>("cmdOK")->isDefault());
      d->reject();
    });
    p.ShowOpenPic(dir.path());
  }
}

}  // namespace
