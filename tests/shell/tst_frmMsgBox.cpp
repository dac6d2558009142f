// The program's own message box: its layout table, its buttons and keys, one box per
// call, and the pop-up queue's order.
#include "ModFunction.h"
#include "ModalAnswerer.h"
#include "ShellDialogs.h"
#include "StationFolder.h"
#include "TestSupport.h"
#include "UiUnits.h"
#include "frmMsgBox.h"
#include "modlanguage.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MsgBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StationFolder::SetAppPath(testsupport::BuiltStation());
    Language(2);
  }
  static void Language(int n) {
    gLanguage = n;
    LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
    LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
  }
};

// Every line as wide as its number of characters times 100 twips.
int Width(const QString& line) { return static_cast<int>(line.size()) * 100; }

TEST_F(MsgBoxTest, LayoutFollowsThePromptAndTheButtonStyle) {
  struct Case {
    QString prompt;
    int buttons;
    int labelTop, labelHeight, labelWidth, width, height, okLeft, cancelLeft;
    bool cancelShown;
  };
  const QString w30(30, QLatin1Char('x'));  // 3000 twips
  const Case cases[] = {
      {"", 0, 300, 180, 0, 2880, 1695, 860, -2000, false},               // no line
      {"one line", 0, 200, 360, 800, 2880, 1695, 860, -2000, false},     // 360 + 1275 < 1695
      {"a\rb\rc", 1, 200, 720, 100, 2880, 1995, 180, 1440, true},        // three lines
      {w30, 48, 200, 360, 3000, 4140, 1695, 1490, -2000, false},         // the icon part is ignored
      {"a\r\nbb\ncc", 33, 200, 720, 200, 2880, 1995, 180, 1440, true},   // any line break ends a line
      {"x", 16, 200, 360, 100, 2880, 1695, 860, -2000, false},
      {"x", 64, 200, 360, 100, 2880, 1695, 860, -2000, false},
      {"x", 49, 200, 360, 100, 2880, 1695, 180, 1440, true},
      {"x", 4, 200, 360, 100, 2880, 1695, 180, 1440, true},              // yes/no styles ask OK/Cancel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt.toStdString() + " / " + std::to_string(c.buttons));
    const MsgBoxLayout l = frmMsgBox::LayoutMessage(c.prompt, c.buttons, Width);
    EXPECT_EQ(l.Prompt.left(), 840);
    EXPECT_EQ(l.Prompt.top(), c.labelTop);
    EXPECT_EQ(l.Prompt.height(), c.labelHeight);
    EXPECT_EQ(l.Prompt.width(), c.labelWidth);
    EXPECT_EQ(l.Width, c.width);
    EXPECT_EQ(l.Height, c.height);
    EXPECT_EQ(l.OK.left(), c.okLeft);
    EXPECT_EQ(l.Cancel.left(), c.cancelLeft);
    EXPECT_EQ(l.OK.top(), c.height - 885);
    EXPECT_EQ(l.Cancel.top(), c.height - 885);
    EXPECT_EQ(l.OK.size(), QSize(1155, 330));
    EXPECT_EQ(l.CancelShown, c.cancelShown);
  }
}

TEST_F(MsgBoxTest, AnswersOneForOkTwoForCancelEscapeAndTheCloseBox) {
  struct Case {
    int buttons;
    std::function<void(QDialog*)> act;
    int answer;
  };
  const Case cases[] = {
      {0, [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton); }, 1},
      {1, [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton); }, 2},
      {1, [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, 1},
      {0, [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, 2},  // Esc answers even with OK alone
      {1, [](QDialog* d) { d->close(); }, 2},
  };
  for (const Case& c : cases) {
    ModalAnswerer answer(c.act);
    frmMsgBox box;
    EXPECT_EQ(box.ShowMsgbox(QStringLiteral("Go on?"), c.buttons, QStringLiteral("Title")), c.answer);
    EXPECT_EQ(answer.Seen, QStringList{"frmMsgBox"});
  }
}

TEST_F(MsgBoxTest, AnEmptyTitleShowsTheApplicationTitleAndOkAloneHidesCancel) {
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Station Seven"));
  QString title;
  bool cancelOnScreen = true, okIsDefault = false, okFocused = false;
  ModalAnswerer answer([&](QDialog* d) {
    title = d->windowTitle();
    auto* cancel = d->findChild<QPushButton*>("cmdCancel");
    cancelOnScreen = cancel->geometry().intersects(d->rect());
    auto* ok = d->findChild<QPushButton*>("cmdOK");
    okIsDefault = ok->isDefault();
    okFocused = d->focusWidget() == ok;
    d->accept();
  });
  frmMsgBox box;
  box.ShowMsgbox(QStringLiteral("Saved."), 64, QString());
  EXPECT_EQ(title, "Station Seven");
  EXPECT_FALSE(cancelOnScreen);
  EXPECT_TRUE(okIsDefault);
  EXPECT_TRUE(okFocused);
  QGuiApplication::setApplicationDisplayName(QString());
}

TEST_F(MsgBoxTest, ABoxAskedForWhileOneIsOpenIsABoxOfItsOwn) {
  ShellDialogs dialogs;
  std::vector<QDialog*> boxes;
  QStringList prompts;
  int inner = 0;
  ModalAnswerer answer([&](QDialog* d) {
    boxes.push_back(d);
    prompts << d->findChild<QLabel*>("lblPrompt")->text();
    if (boxes.size() == 1) {
      // A timer event under the first box's loop asks for a second one.
      QTimer::singleShot(0, [&] { inner = MsgBoxEx(QStringLiteral("inner"), 1, QString()); });
      QTimer::singleShot(200, d, [d] { QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton); });
    } else {
      QTest::mouseClick(d->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    }
  });
  EXPECT_EQ(MsgBoxEx(QStringLiteral("outer"), 1, QString()), 1);
  QTest::qWait(50);
  EXPECT_EQ(inner, 2);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(prompts, (QStringList{"outer", "inner"}));
}

TEST_F(MsgBoxTest, PopupsAppearOneAtATimeOldestFirst) {
  ShellDialogs dialogs;
  QStringList shown;
  int openAtOnce = 0, maxOpen = 0;
  ModalAnswerer answer([&](QDialog* d) {
    shown << d->findChild<QLabel*>("lblPrompt")->text();
    maxOpen = std::max(maxOpen, ++openAtOnce);
    // The operator reads it for a while; the queue's timer keeps ticking meanwhile.
    QTimer::singleShot(250, d, [d, &openAtOnce] {
      --openAtOnce;
      QTest::keyClick(d, Qt::Key_Return);
    });
  });
  PopupMessage(QStringLiteral("first"), 0, QStringLiteral("A"));
  PopupMessage(QStringLiteral("second"), 0, QStringLiteral("B"));
  PopupMessage(QStringLiteral("third"), 0, QStringLiteral("C"));
  for (int i = 0; i < 300 && shown.size() < 3; ++i) QTest::qWait(10);
  QTest::qWait(400);
  EXPECT_EQ(shown, (QStringList{"A\nfirst", "B\nsecond", "C\nthird"}));  // heading, line break, message
  EXPECT_EQ(maxOpen, 1);
  EXPECT_TRUE(dialogs.Popups().Pending().isEmpty());
}

TEST_F(MsgBoxTest, PicturesInBothLanguages) {
  for (int language : {1, 2}) {
    Language(language);
    frmMsgBox box;
    QImage picture;
    QRect ok, cancel, prompt;
    QString okText, cancelText;
    ModalAnswerer answer([&](QDialog* d) {
      picture = d->grab().toImage();
      ok = d->findChild<QPushButton*>("cmdOK")->geometry();
      cancel = d->findChild<QPushButton*>("cmdCancel")->geometry();
      prompt = d->findChild<QLabel*>("lblPrompt")->geometry();
      okText = d->findChild<QPushButton*>("cmdOK")->text();
      cancelText = d->findChild<QPushButton*>("cmdCancel")->text();
      d->reject();
    });
    box.ShowMsgbox(language == 1 ? QStringLiteral("确定要删除这个设备吗？\r删除后不能恢复。")
                                 : QStringLiteral("Delete this device?\rThis cannot be undone."),
                   1, QStringLiteral("Veltrim"));
    picture.save(QStringLiteral("frmMsgBox_%1.png").arg(language == 1 ? "zh" : "en"));
    EXPECT_EQ(okText, language == 1 ? "确定" : "OK");
    EXPECT_EQ(cancelText, language == 1 ? "取消" : "Cancel");
    // Both buttons inside the window, side by side, under the prompt.
    EXPECT_TRUE(QRect(QPoint(0, 0), picture.size()).contains(ok));
    EXPECT_TRUE(QRect(QPoint(0, 0), picture.size()).contains(cancel));
    EXPECT_LT(ok.right(), cancel.left());
    EXPECT_GT(ok.top(), prompt.bottom());
  }
}

}  // namespace
