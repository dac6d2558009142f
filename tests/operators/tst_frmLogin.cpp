// The login dialog: outcomes, focus and default button after a refusal, the
// remembered login name in Tavrel.INI, and errors during the check.
#include "DialogDriver.h"
#include "IniStore.h"
#include "OperatorFixture.h"
#include "Tavrel.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>

using namespace TavrelLib;

namespace {

using testsupport::MessageBoxRecorder;

QString text(const QString& section, int n) {
  return GetLanguageText(section, QStringLiteral("lFunction.%1").arg(n));
}

class LoginDialogTest : public ControlDb {
 protected:
  void SetUp() override {
    ControlDb::SetUp();
    AddWorker(QStringLiteral("Ana"), Hashed(QStringLiteral("pw")));
    AddWorker(QStringLiteral("paused"), Hashed(QStringLiteral("pw")), true);
  }
  QString Ini(const QString& key) {
    return IniStore::GetProfileString(dir.filePath("Tavrel.INI"), "Worker", key, 144);
  }
  // Fills the dialog and presses OK.
  static void Submit(QDialog* dlg, const QString& name, const QString& pwd) {
    Child<QLineEdit>(dlg, "txtUserName")->setText(name);
    Child<QLineEdit>(dlg, "txtPassWord")->setText(pwd);
    QTest::mouseClick(Child<QPushButton>(dlg, "cmdOK"), Qt::LeftButton);
  }
};

TEST_P(LoginDialogTest, RightNameAndPasswordLogsIn) {
  LogEvents events;
  MessageBoxRecorder boxes;
  WhenShown("frmLogin", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Log In");  // translated from LibWorker
    EXPECT_EQ(Child<QLineEdit>(dlg, "txtPassWord")->echoMode(), QLineEdit::Password);
    Submit(dlg, "ana", "pw");
  });
  EXPECT_TRUE(control->Invoke(Tavrel::kDispLogin, {}).toBool());
  EXPECT_EQ(control->LoginName(), "Ana");
  ASSERT_EQ(events.Items.size(), 1u);
  EXPECT_EQ(events.Items[0].first, "UserLogin");
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_P(LoginDialogTest, CancelEscAndCloseBoxReturnFalse) {
  for (int how = 0; how < 3; ++how) {
    WhenShown("frmLogin", [how](QDialog* dlg) {
      Child<QLineEdit>(dlg, "txtUserName")->setText("Ana");
      Child<QLineEdit>(dlg, "txtPassWord")->setText("pw");
      if (how == 0) QTest::mouseClick(Child<QPushButton>(dlg, "cmdCancel"), Qt::LeftButton);
      if (how == 1) QTest::keyClick(dlg, Qt::Key_Escape);
      if (how == 2) dlg->close();
    });
    EXPECT_FALSE(control->Login()) << how;
    EXPECT_EQ(control->WorkerID(), "0");
  }
}

TEST_P(LoginDialogTest, UnknownNameMovesOnWithEnterAndOkBecomesDefaultAgain) {
  MessageBoxRecorder boxes;
  WhenShown("frmLogin", [&](QDialog* dlg) {
    auto* name = Child<QLineEdit>(dlg, "txtUserName");
    auto* pwd = Child<QLineEdit>(dlg, "txtPassWord");
    auto* ok = Child<QPushButton>(dlg, "cmdOK");
    Submit(dlg, "Nobody", "pw");
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, text("modMain", 1));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->focusWidget(), name);
    EXPECT_EQ(name->selectedText(), "Nobody");
    EXPECT_FALSE(ok->isDefault());
    // Enter in the name box first moves to the password box and restores OK...
    name->setText("Ana");
    PressEnter(name);
    EXPECT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(dlg->focusWidget(), pwd);
    EXPECT_EQ(pwd->selectedText(), "pw");
    EXPECT_TRUE(ok->isDefault());
    // ...then Enter presses it.
    PressEnter(pwd);
  });
  EXPECT_TRUE(control->Login());
  EXPECT_EQ(control->LoginName(), "Ana");
}

TEST_P(LoginDialogTest, WrongPasswordFocusesPasswordAndEnterStillPressesOk) {
  MessageBoxRecorder boxes;
  WhenShown("frmLogin", [&](QDialog* dlg) {
    auto* pwd = Child<QLineEdit>(dlg, "txtPassWord");
    Submit(dlg, "Ana", "bad");
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, text("modMain", 2));
    EXPECT_EQ(dlg->focusWidget(), pwd);
    EXPECT_TRUE(Child<QPushButton>(dlg, "cmdOK")->isDefault());
    pwd->setText("pw");
    PressEnter(pwd);
  });
  EXPECT_TRUE(control->Login());
}

TEST_P(LoginDialogTest, DisabledAccountIsRefused) {
  MessageBoxRecorder boxes;
  WhenShown("frmLogin", [&](QDialog* dlg) {
    Submit(dlg, "paused", "pw");
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, text("modMain", 0));
    EXPECT_EQ(dlg->focusWidget(), Child<QLineEdit>(dlg, "txtUserName"));
    EXPECT_FALSE(Child<QPushButton>(dlg, "cmdOK")->isDefault());
    dlg->reject();
  });
  EXPECT_FALSE(control->Login());
  EXPECT_EQ(control->WorkerID(), "0");
}

TEST_P(LoginDialogTest, RemembersTheLastLoginNameAsTyped) {
  // First run: no file, empty name, unticked; afterwards DispLoginName is 0.
  ASSERT_FALSE(QFile::exists(dir.filePath("Tavrel.INI")));
  WhenShown("frmLogin", [](QDialog* dlg) {
    EXPECT_EQ(Child<QLineEdit>(dlg, "txtUserName")->text(), "");
    EXPECT_FALSE(Child<QCheckBox>(dlg, "chk")->isChecked());
    dlg->reject();
  });
  control->Login();
  EXPECT_EQ(Ini("DispLoginName"), "0");

  // Ticked, logged in as typed in other letter case: remembered as typed.
  WhenShown("frmLogin", [](QDialog* dlg) {
    QTest::mouseClick(Child<QCheckBox>(dlg, "chk"), Qt::LeftButton);
    Submit(dlg, "ANA", "pw");
  });
  ASSERT_TRUE(control->Login());
  EXPECT_EQ(Ini("DispLoginName"), "1");
  EXPECT_EQ(Ini("LoginName"), "ANA");

  // Shown next time; unticked and logged in as another name.
  WhenShown("frmLogin", [](QDialog* dlg) {
    EXPECT_EQ(Child<QLineEdit>(dlg, "txtUserName")->text(), "ANA");
    EXPECT_TRUE(Child<QCheckBox>(dlg, "chk")->isChecked());
    QTest::mouseClick(Child<QCheckBox>(dlg, "chk"), Qt::LeftButton);
    // The administrator's empty password is changed before the login lets him in.
    WhenShown("frmSetPWD", [](QDialog* change) {
      Child<QLineEdit>(change, "txt", 0)->setText("Admin-1");
      Child<QLineEdit>(change, "txt", 1)->setText("Admin-1");
      QTest::mouseClick(Child<QPushButton>(change, "cmdOK"), Qt::LeftButton);
    });
    Submit(dlg, "admin", "");
  });
  ASSERT_TRUE(control->Login());
  EXPECT_EQ(Ini("LoginName"), "ANA");

  // Starts unticked and empty; ticking again later shows the name remembered before.
  WhenShown("frmLogin", [](QDialog* dlg) {
    EXPECT_EQ(Child<QLineEdit>(dlg, "txtUserName")->text(), "");
    EXPECT_FALSE(Child<QCheckBox>(dlg, "chk")->isChecked());
    QTest::mouseClick(Child<QCheckBox>(dlg, "chk"), Qt::LeftButton);
    dlg->reject();
  });
  EXPECT_FALSE(control->Login());
  WhenShown("frmLogin", [](QDialog* dlg) {
    EXPECT_EQ(Child<QLineEdit>(dlg, "txtUserName")->text(), "ANA");
    dlg->reject();
  });
  control->Login();
}

TEST_P(LoginDialogTest, TypingIntoTheRememberedNameReplacesIt) {
  IniStore::WriteProfileString(dir.filePath("Tavrel.INI"), "Worker", "DispLoginName", "1");
  IniStore::WriteProfileString(dir.filePath("Tavrel.INI"), "Worker", "LoginName", "admin");
  QString typed, typedAgain;
  WhenShown("frmLogin", [&](QDialog* dlg) {
    auto* name = Child<QLineEdit>(dlg, "txtUserName");
    auto* pwd = Child<QLineEdit>(dlg, "txtPassWord");
    EXPECT_EQ(name->text(), "admin");
    // The box the dialog opens in, and the box given the focus again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }));
    QTest::keyClicks(name, "Ana");
    typed = name->text();
    name->setText("admin");
    pwd->setFocus();
    name->deselect();
    name->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(name, "Ana");
    typedAgain = name->text();
    dlg->reject();
  });
  EXPECT_FALSE(control->Login());
  EXPECT_EQ(typed, "Ana");
  EXPECT_EQ(typedAgain, "Ana");
}

TEST_P(LoginDialogTest, ALoginCalledWhileAnotherWaitsEndsTheEarlierOne) {
  MessageBoxRecorder boxes;
  bool inner = false;
  WhenShown("frmLogin", [&](QDialog* outer) {
    WhenShown("frmLogin", [outer](QDialog* dlg) {
      // The earlier dialog is closed, not deleted under the call that waits on it.
      EXPECT_FALSE(outer->isVisible());
      Submit(dlg, "Ana", "pw");
    });
    inner = control->Login();
  });
  EXPECT_FALSE(control->Login());
  EXPECT_TRUE(inner);
  EXPECT_EQ(control->LoginName(), "Ana");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_P(LoginDialogTest, MalformedDispLoginNameReachesTheCaller) {
  const struct {
    const char* Value;
    int Number;
  } cases[] = {{"yes", 13}, {"7", 380}};
  for (const auto& c : cases) {
    IniStore::WriteProfileString(dir.filePath("Tavrel.INI"), "Worker", "DispLoginName", c.Value);
    EXPECT_FALSE(control->Invoke(Tavrel::kDispLogin, {}).toBool());
    EXPECT_EQ(control->ErrorInfo()["Number"].toInt(), c.Number) << c.Value;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_P(LoginDialogTest, DatabaseErrorDuringTheCheckIsShownAndLogged) {
  MessageBoxRecorder boxes;
  WhenShown("frmLogin", [&](QDialog* dlg) {
    conn->Close();
    Submit(dlg, "Ana", "pw");
    EXPECT_TRUE(dlg->isVisible());
    dlg->reject();
  });
  EXPECT_FALSE(control->Login());
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  const QString where = text("modBasic", 8) + ": frmLogin.cmdOK";
  EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Critical);
  EXPECT_EQ(boxes.Boxes[0].Title, "Tavrel");
  EXPECT_TRUE(boxes.Boxes[0].Text.endsWith("\n\n" + where)) << boxes.Boxes[0].Text.toStdString();
  QFile log(dir.filePath("SystemErrorLog.txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString line = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(line.startsWith("3704    Operation is not allowed when the object is closed.  ")) << line.toStdString();
  EXPECT_TRUE(line.contains(where));
  EXPECT_TRUE(QRegularExpression("  " + text("modBasic", 9) + ":\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\n$")
                  .match(line)
                  .hasMatch())
      << line.toStdString();
  EXPECT_EQ(control->WorkerID(), "0");
}

VELTRIM_INSTANTIATE_ENGINES(LoginDialogTest);

}  // namespace
