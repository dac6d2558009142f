// The own-password and set-password dialogs: the old-password rule, the
// confirmation, the stored salted hash and the events.
#include "DialogDriver.h"
#include "OperatorFixture.h"
#include "Tavrel.h"
#include "SeededPassword.h"
#include "cIniFile.h"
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
  ASSERT_TRUE(control->InternalLogin("Bo", false));
  EditPassword([](QDialog* dlg) { Fill(dlg, {"", "New-Pass", "New-Pass"}); });
  EXPECT_NE(StoredPwd("Bo").toString(), StoredPwd("Ana").toString());
}

TEST_P(PasswordTest, RefusalsKeepTheDialogAndStoreNothing) {
  ASSERT_TRUE(control->InternalLogin("Bo", false));  // UserPWD NULL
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
  EXPECT_FALSE(control->LoginSystem("Ana", "old"));
  // The next login needs the empty password, and a new one before it lets Ana in.
  WhenShown("frmSetPWD", [](QDialog* dlg) { Fill(dlg, {"Again-2", "Again-2"}); });
  EXPECT_TRUE(control->LoginSystem("Ana", ""));
  EXPECT_TRUE(PasswordHash::Verify("Again-2", StoredPwd("Ana").toString()));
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

// A login with an empty password, or with the administrator's first password while the
// station marks it as seeded, opens the new-password dialog at once; the operator is let
// in only once a new password is stored. Driven through the control's dispatch
// identifiers, the host's way: LoginSystem, and Login with its dialog.
TEST_P(PasswordTest, ABlankOrSeededPasswordIsChangedBeforeTheLoginLetsIn) {
  const QString seeded = PasswordHash::Hash("first-pw");
  SetStoredPwd("admin", seeded);
  struct Case {
    const char* what;
    const char* login;
    const char* password;
    bool mark;         // the station marks the administrator's stored value as seeded
    bool viaDialog;    // Login and its dialog, else LoginSystem
    const char* fresh;  // typed into the new-password dialog; nullptr: Cancel, "": none opens
    bool ok;
  };
  const Case cases[] = {
      {"blank, cancelled", "Bo", "", false, false, nullptr, false},
      {"seeded, cancelled", "admin", "first-pw", true, true, nullptr, false},
      {"seeded, but the mark names another value", "admin", "first-pw", false, true, "", true},
      {"blank, changed", "Bo", "", false, false, "Bo-Fresh-1", true},
      {"seeded, changed", "admin", "first-pw", true, true, "Admin-Fresh-1", true},
      {"an ordinary password", "Ana", "old", true, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetStoredPwd("admin", seeded);
    SeededPassword::Remember(gIniFile(), c.mark ? seeded : PasswordHash::Hash("first-pw"));
    gLoginState().WorkerID = 0;
    const QVariant before = StoredPwd(c.login);
    LogEvents events;
    MessageBoxRecorder boxes;
    bool changeShown = false;
    const auto change = [&](QDialog* dlg) {
      changeShown = true;
      EXPECT_TRUE(Child<QLabel>(dlg, "lblNotice")->isVisible());
      if (!c.fresh) return dlg->reject();
      // Refused: no new password, and the one just used again.
      Fill(dlg, {"", ""});
      EXPECT_EQ(boxes.Boxes.back().Text, text("frmSetPWD", 2));
      Fill(dlg, {c.password, c.password});
      EXPECT_EQ(boxes.Boxes.back().Text, text("frmSetPWD", QString(c.password).isEmpty() ? 2 : 3));
      EXPECT_TRUE(dlg->isVisible());
      Fill(dlg, {c.fresh, c.fresh});
    };
    bool ok = false;
    if (c.viaDialog) {
      WhenShown("frmLogin", [&](QDialog* dlg) {
        if (QString(c.fresh) != "" || !c.fresh) WhenShown("frmSetPWD", change);
        Child<QLineEdit>(dlg, "txtUserName")->setText(c.login);
        Child<QLineEdit>(dlg, "txtPassWord")->setText(c.password);
        QTest::mouseClick(Child<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
        if (dlg->isVisible()) dlg->reject();  // still up after a cancelled change
      });
      ok = control->Invoke(Tavrel::kDispLogin, {}).toBool();
    } else {
      if (QString(c.fresh) != "" || !c.fresh) WhenShown("frmSetPWD", change);
      ok = control->Invoke(Tavrel::kDispLoginSystem, {QString(c.login), QString(c.password)}).toBool();
    }
    EXPECT_EQ(control->ErrorInfo()["Number"].toInt(), 0);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(changeShown, QString(c.fresh) != "" || !c.fresh);
    if (!c.ok) {
      EXPECT_EQ(control->WorkerID(), "0");
      EXPECT_EQ(StoredPwd(c.login), before);
      EXPECT_EQ(boxes.Boxes.back().Text, text("modMain", 3));
      EXPECT_TRUE(events.Items.empty());
      continue;
    }
    EXPECT_EQ(control->LoginName(), c.login);
    if (QString(c.fresh).isEmpty()) {
      EXPECT_EQ(events.Items, (std::vector<std::pair<QString, QString>>{{"UserLogin", ""}}));
      continue;
    }
    // Stored in the current form; the change is the operator's own, then the login.
    EXPECT_TRUE(PasswordHash::Verify(c.fresh, StoredPwd(c.login).toString()));
    EXPECT_FALSE(PasswordHash::Verify(c.password, StoredPwd(c.login).toString()));
    EXPECT_EQ(events.Items, (std::vector<std::pair<QString, QString>>{{"EditPassword", ""}, {"UserLogin", ""}}));
    EXPECT_FALSE(SeededPassword::IsSeeded(gIniFile(), seeded));
    // The new password logs in without a further change.
    EXPECT_TRUE(control->LoginSystem(c.login, c.fresh));
  }
}

VELTRIM_INSTANTIATE_ENGINES(PasswordTest);

}  // namespace
