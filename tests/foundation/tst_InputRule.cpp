// The one rule of what a box accepts: texts up to their column's width, refused whole
// at the box (never cut) with the limit in the status bar, names that must not be
// empty, numbers within a range, and the refusal on commit naming the field.
#include "InputRule.h"
#include "LanguageFixture.h"
#include "RaisedError.h"
#include "StatusMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class InputRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<langfixture::Row> rows;
    for (int n : {3, 12, 16, 23, 24, 25, 26, 27})
      rows.push_back({"modErr", QStringLiteral("lFunction.%1").arg(n), QStringLiteral("[C%1]").arg(n),
                      QStringLiteral("[T%1]").arg(n)});
    langfixture::SetTexts(rows);
    gLanguage = 2;
  }
  // The refusal's description, or "" when the box's text was accepted as `*text`.
  static QString Commit(const QWidget* box, QString* text = nullptr) {
    try {
      const QString t = InputRule::Of(box)->Checked();
      if (text) *text = t;
      return {};
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number, kUserError);
      return e.Description;
    }
  }
  testsupport::StatusMessages status;
};

TEST_F(InputRuleTest, ATextBoxRefusesWhatItsColumnCannotHoldWhole) {
  QLineEdit box;
  InputRule::Text(&box, [] { return QStringLiteral("Name"); }, 5, true);
  box.show();
  // Typing stops at the limit: each key beyond it is refused and says so.
  QTest::keyClicks(&box, "abcdefg");
  EXPECT_EQ(box.text(), "abcde");
  EXPECT_EQ(status.Shown, QStringList(2, "Name[T23]5[T24]"));
  // A paste that would not fit is refused as a whole, never a part of it.
  status.Shown.clear();
  box.setText("ab");
  box.end(false);
  box.insert("123456");
  EXPECT_EQ(box.text(), "ab");
  EXPECT_EQ(status.Shown, QStringList{"Name[T23]5[T24]"});
  box.insert("cde");
  EXPECT_EQ(box.text(), "abcde");

  // On commit: trimmed, not empty, not longer (a text the program put in).
  const struct {
    QString text, stored, refusal;
  } cases[] = {
      {" abc  ", "abc", ""},
      {"区域区域区", "区域区域区", ""},
      {"", "", "Name[T12]"},
      {"   ", "", "Name[T12]"},
      {"abcdef", "", "Name[T23]5[T24]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    box.setText(c.text);
    QString stored;
    EXPECT_EQ(Commit(&box, &stored), c.refusal);
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(stored, c.stored);
    }
  }
}

TEST_F(InputRuleTest, TheRefusedBoxGetsTheFocusWithItsTextSelected) {
  QWidget window;
  auto* other = new QLineEdit(&window);
  auto* box = new QLineEdit(&window);
  InputRule::Text(box, [] { return QStringLiteral("Name"); }, 3, false);
  window.show();
  QApplication::setActiveWindow(&window);
  other->setFocus();
  box->setText("abcd");
  EXPECT_EQ(Commit(box), "Name[T23]3[T24]");
  EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
  EXPECT_EQ(box->selectedText(), "abcd");
}

TEST_F(InputRuleTest, AComboBoxChecksAChosenTextToo) {
  QComboBox box;
  box.setEditable(true);
  box.addItem(QString(8, 'x'));
  InputRule::Text(&box, [] { return QStringLiteral("Text"); }, 5, false);
  box.setCurrentIndex(0);
  EXPECT_EQ(Commit(&box), "Text[T23]5[T24]");
  box.setEditText(QString());
  QString stored = "?";
  EXPECT_EQ(Commit(&box, &stored), "");
  EXPECT_EQ(stored, "");  // an optional text may be empty
}

TEST_F(InputRuleTest, ANumberBoxNamesItsFieldAndRangeAndTheCaptionIsReadEachTime) {
  QLineEdit box;
  QString caption = "HIHI";
  InputRule* rule = InputRule::Number(&box, [&] { return caption; }, 0, 0);
  rule->SetRange(-214748364.8, 214748364.7);
  const struct {
    QString text, refusal;
  } cases[] = {
      {"12.5", ""},
      {"-214748364.8", ""},
      {"99999999999999999999999", "HIHI[T25]-214748364.8[T26]214748364.7[T27]"},
      {"abc", "HIHI[T3]"},
      {"", "HIHI[T12]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    box.setText(c.text);
    EXPECT_EQ(Commit(&box), c.refusal);
  }
  caption = "LOLO";
  box.setText("x");
  EXPECT_EQ(Commit(&box), "LOLO[T3]");
  EXPECT_EQ(InputRule::Of(&box), rule);
  QLineEdit plain;
  EXPECT_EQ(InputRule::Of(&plain), nullptr);
}

}  // namespace
