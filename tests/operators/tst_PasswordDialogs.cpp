// The own-password and set-password dialogs: the old-password rule, the
// confirmation, the stored salted hash and the events.
#include "DialogDriver.h"
#include "OperatorFixture.h"
#include "Tavrel.h"
#include "frmSetPWD.h"

#include <QLabel>

using namespace TavrelLib;

namespace {

using testsupport::MessageBoxRecorder;

QString text(const QString& section, int n) {
  return GetLanguageText(section, QStringLiteral("lFunction.%1").arg(n));
}

class PasswordTest : public ControlDb {
 protected:
  void SetUp() override {
    ControlDb::SetUp();
    AddWorker(QStringLiteral("Ana"), Hashed(QStringLiteral("old")));
    bo = AddWorker(QStringLiteral("Bo"), QVariant());
  }
  // Opens the own-password dialog and runs `steps` in it.
  void EditPassword(std::function<void(QDialog*)> steps) {
    WhenShown("frmEditPWD", std::move(steps));
    control->Invoke(Tavrel::kDispEditPassWord, {});
    EXPECT_EQ(control->ErrorInfo()["Number"].toInt(), 0);
  }
  static void Fill(QDialog* dlg, std::initializer_list<const char*> values) {
    int i = 0;
    for (const char* v : values) Child<QLineEdit>(dlg, "txt", i++)->setText(QString::fromUtf8(v));
    QTest::mouseClick(Child<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
  }
  qint32 bo = 0;
};

TEST_P(PasswordTest, ChangeOwnPasswordStoresASaltedHash) {
  ASSERT_TRUE(control->LoginSystem("Ana", "old"));
  LogEvents events;
  MessageBoxRecorder boxes;
  EditPassword([](QDialog* dlg) {
    EXPECT_EQ(Child<QLineEdit>(dlg, "txt", 1)->maxLength(), 20);
    EXPECT_EQ(Child<QLineEdit>(dlg, "txt", 2)->echoMode(), QLineEdit::Password);
    Fill(dlg, {"old", "New-Pass", "New-Pass"});
  });
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, text("frmEditPWD", 0));
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("EditPassword"), QString()));
  const QString stored = StoredPwd("Ana").toString();
  EXPECT_TRUE(PasswordHash::IsHashed(stored));
  EXPECT_FALSE(stored.contains("New-Pass"));
  EXPECT_TRUE(control->LoginSystem("Ana", "New-Pass"));
  EXPECT_FALSE(control->LoginSystem("Ana", "old"));
  // The same password stored for another operator gets its own salt.
  ASSERT_TRUE(control->LoginSystem("Bo", ""));
  EditPassword([](QDialog* dlg) { Fill(dlg, {"", "New-Pass", "New-Pass"}); });
  EXPECT_NE(StoredPwd("Bo").toString(), StoredPwd("Ana").toString());
}

TEST_P(PasswordTest, RefusalsKeepTheDialogAndStoreNothing) {
  ASSERT_TRUE(control->LoginSystem("Bo", ""));  // UserPWD NULL
  LogEvents events;
  MessageBoxRecorder boxes;
  EditPassword([&](QDialog* dlg) {
    auto* ok = Child<QPushButton>(dlg, "cmdOK");
    // A NULL password matches only an empty old password.
    Fill(dlg, {"x", "a", "a"});
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, Child<QLabel>(dlg, "lblCap", 0)->text() + text("frmEditPWD", 2));
    EXPECT_EQ(dlg->focusWidget(), Child<QLineEdit>(dlg, "txt", 0));
    EXPECT_FALSE(ok->isDefault());
    // Enter moves on; in the new-password box it makes OK the default again.
    PressEnter(Child<QLineEdit>(dlg, "txt", 0));
    EXPECT_EQ(dlg->focusWidget(), Child<QLineEdit>(dlg, "txt", 1));
    EXPECT_FALSE(ok->isDefault());
    PressEnter(Child<QLineEdit>(dlg, "txt", 1));
    EXPECT_EQ(dlg->focusWidget(), Child<QLineEdit>(dlg, "txt", 2));
    EXPECT_TRUE(ok->isDefault());
    // A confirmation differing only in letter case.
    Fill(dlg, {"", "abc", "ABC"});
    ASSERT_EQ(boxes.Boxes.size(), 2u);
    EXPECT_EQ(boxes.Boxes[1].Text, text("frmEditPWD", 3));
    EXPECT_EQ(dlg->focusWidget(), Child<QLineEdit>(dlg, "txt", 1));
    EXPECT_TRUE(dlg->isVisible());
    dlg->reject();
  });
  EXPECT_TRUE(events.Items.empty());
  EXPECT_TRUE(StoredPwd("Bo").isNull());
}

TEST_P(PasswordTest, EmptyNewPasswordIsStoredAsNull) {
  ASSERT_TRUE(control->LoginSystem("Ana", "old"));
  MessageBoxRecorder boxes;
  EditPassword([](QDialog* dlg) { Fill(dlg, {"old", "", ""}); });
  EXPECT_TRUE(StoredPwd("Ana").isNull());
  EXPECT_TRUE(control->LoginSystem("Ana", ""));
  EXPECT_FALSE(control->LoginSystem("Ana", "old"));
}

TEST_P(PasswordTest, BeforeAnyLoginTheOperatorIsNotFound) {
  LogEvents events;
  MessageBoxRecorder boxes;
  EditPassword([&](QDialog* dlg) {
    Fill(dlg, {"", "a", "a"});
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, text("frmEditPWD", 1));
    dlg->reject();
  });
  EXPECT_TRUE(events.Items.empty());
  EXPECT_TRUE(StoredPwd("Bo").isNull());
  EXPECT_TRUE(PasswordHash::Verify("old", StoredPwd("Ana").toString()));
}

TEST_P(PasswordTest, EachEditStartsEmpty) {
  ASSERT_TRUE(control->LoginSystem("Ana", "old"));
  EditPassword([](QDialog* dlg) {
    Child<QLineEdit>(dlg, "txt", 0)->setText("typed");
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  EditPassword([](QDialog* dlg) {
    EXPECT_EQ(Child<QLineEdit>(dlg, "txt", 0)->text(), "");
    dlg->reject();
  });
}

TEST_P(PasswordTest, AdministratorSetsAnotherOperatorsPassword) {
  LogEvents events;
  MessageBoxRecorder boxes;
  frmSetPWD dialog;
  WhenShown("frmSetPWD", [&](QDialog* dlg) {
    Fill(dlg, {"Fresh1", "fresh1"});
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, text("frmSetPWD", 1));
    EXPECT_EQ(dlg->focusWidget(), Child<QLineEdit>(dlg, "txt", 0));
    EXPECT_FALSE(Child<QPushButton>(dlg, "cmdOK")->isDefault());
    PressEnter(Child<QLineEdit>(dlg, "txt", 0));  // restores OK in the first box
    EXPECT_TRUE(Child<QPushButton>(dlg, "cmdOK")->isDefault());
    Fill(dlg, {"Fresh1", "Fresh1"});
  });
  dialog.ShowMe(bo, "Bo");
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[1].Text, text("frmSetPWD", 0));
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0], std::make_pair(QString("SetPassword"), QString("For User [Bo]")));
  EXPECT_TRUE(PasswordHash::IsHashed(StoredPwd("Bo").toString()));
  EXPECT_TRUE(control->LoginSystem("Bo", "Fresh1"));
  // Shown again: empty boxes, and an empty password is stored as NULL.
  WhenShown("frmSetPWD", [](QDialog* dlg) {
    EXPECT_EQ(Child<QLineEdit>(dlg, "txt", 0)->text(), "");
    Fill(dlg, {"", ""});
  });
  dialog.ShowMe(bo, "Bo");
  EXPECT_TRUE(StoredPwd("Bo").isNull());
}

VELTRIM_INSTANTIATE_ENGINES(PasswordTest);

}  // namespace
