// The program's own input box: the default with the caret after it, at most 50
// characters typed, Cancel (and Esc) answering "", and its pictures in both languages.
#include "ModFunction.h"
#include "ModalAnswerer.h"
#include "ShellDialogs.h"
#include "WindowChecks.h"
#include "frmInputBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class InputBox : public ::testing::Test {
 protected:
  void SetUp() override {
    windowchecks::LoadBuiltTexts();
    gLanguage = 2;
  }
};

TEST_F(InputBox, StartsWithTheDefaultAndTheCaretAfterIt) {
  int caret = -1;
  QString shown, title;
  bool okDefault = false, focused = false;
  ModalAnswerer answer([&](QDialog* d) {
    auto* box = d->findChild<QLineEdit*>("txtValue");
    caret = box->cursorPosition();
    shown = box->text();
    title = d->windowTitle();
    focused = d->focusWidget() == box;
    okDefault = d->findChild<QPushButton*>("cmdOK")->isDefault();
    QTest::keyClicks(box, "9");
    QTest::keyClick(d, Qt::Key_Return);
  });
  frmInputBox box;
  EXPECT_EQ(box.GetValue("Address:", "Head-end", "10.0.0.1"), "10.0.0.19");
  EXPECT_EQ(shown, "10.0.0.1");
  EXPECT_EQ(caret, 8);
  EXPECT_EQ(title, "Head-end");
  EXPECT_TRUE(focused);
  EXPECT_TRUE(okDefault);
}

TEST_F(InputBox, TakesNoMoreThanFiftyCharacters) {
  frmInputBox box;
  {
    ModalAnswerer answer([](QDialog* d) {
      QTest::keyClicks(d->findChild<QLineEdit*>("txtValue"), QString(60, QLatin1Char('x')));
      QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(box.GetValue("Name:", "", ""), QString(50, QLatin1Char('x')));
  }
  // A longer default is cut as well.
  ModalAnswerer answer([](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
  EXPECT_EQ(box.GetValue("Name:", "", QString(70, QLatin1Char('y'))).size(), 50);
}

TEST_F(InputBox, CancelEscAndTheCloseBoxAnswerEmptyEvenWithText) {
  const std::function<void(QDialog*)> ways[] = {
      [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton); },
      [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
      [](QDialog* d) { d->close(); },
  };
  frmInputBox box;
  for (const auto& way : ways) {
    ModalAnswerer answer(way);
    EXPECT_EQ(box.GetValue("Address:", "T", "192.168.0.1"), "");
  }
  // OK with an empty box answers the same.
  ModalAnswerer answer([](QDialog* d) {
    d->findChild<QLineEdit*>("txtValue")->clear();
    QTest::keyClick(d, Qt::Key_Return);
  });
  EXPECT_EQ(box.GetValue("Address:", "T", "192.168.0.1"), "");
}

TEST_F(InputBox, TheShellsInputBoxIsOneWindowKeptBetweenUses) {
  ShellDialogs dialogs;
  QList<QDialog*> seen;
  const auto ok = [&](QDialog* d) {
    seen << d;
    QTest::keyClick(d, Qt::Key_Return);
  };
  {
    ModalAnswerer answer(ok);
    EXPECT_EQ(InputBoxEx("a", "t", "1"), "1");
  }
  ModalAnswerer answer(ok);
  EXPECT_EQ(InputBoxEx("b", "t", "2"), "2");
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0]->objectName(), "frmInputBox");
}

TEST_F(InputBox, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    gLanguage = language;
    frmInputBox box;
    ModalAnswerer answer([&](QDialog* d) {
      windowchecks::ExpectEveryCaptionTranslated(d, {"lblPrompt"});
      windowchecks::ExpectNothingClipped(d);
      windowchecks::SavePicture(d, QStringLiteral("frmInputBox_%1").arg(language == 1 ? "zh" : "en"));
      auto* ok = d->findChild<QPushButton*>("cmdOK");
      auto* edit = d->findChild<QLineEdit*>("txtValue");
      EXPECT_GT(ok->geometry().top(), edit->geometry().bottom());
      EXPECT_EQ(ok->text(), language == 1 ? "确定" : "OK");
      d->reject();
    });
    box.GetValue(language == 1 ? QStringLiteral("请输入智能HE的IP地址：") : QStringLiteral("Enter the head-end's address:"),
                 "Veltrim", "192.168.0.1");
  }
}

}  // namespace
