// The control's login state, its two login checks, the rights test and the registry.
#include "DialogDriver.h"
#include "OperatorFixture.h"
#include "Tavrel.h"
#include "cAuths.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

using namespace TavrelLib;

namespace {

using testsupport::MessageBoxRecorder;

QString text(const QString& section, int n) {
  return GetLanguageText(section, QStringLiteral("lFunction.%1").arg(n));
}

class TavrelTest : public ControlDb {
 protected:
  void SetUp() override {
    ControlDb::SetUp();
    ana = AddWorker(QStringLiteral("Ana"), Hashed(QStringLiteral("Secret1")), false, QStringLiteral("N7"),
                    QStringLiteral("Ana Li"));
    AddWorker(QStringLiteral("nopwd"), QVariant());
    AddWorker(QStringLiteral("paused"), Hashed(QStringLiteral("pw")), true);
  }
  qint32 ana = 0;
};

TEST_P(TavrelTest, StartsLoggedOutAndKeepsLoginNameAcrossInstances) {
  EXPECT_EQ(control->Invoke(Tavrel::kDispWorkerID, {}).toString(), "0");
  EXPECT_EQ(control->WorkerName(), "");
  LogEvents events;
  ASSERT_TRUE(control->LoginSystem("Ana", "Secret1"));
  EXPECT_EQ(control->WorkerID(), QString::number(ana));
  Tavrel second;
  // A new instance logs out but keeps the last login name, and its registry is the library's.
  EXPECT_EQ(second.WorkerID(), "0");
  EXPECT_EQ(second.WorkerNo(), "");
  EXPECT_EQ(second.WorkerName(), "");
  EXPECT_EQ(second.LoginName(), "Ana");
  EXPECT_EQ(gLoginState().Auths.get(), second.Auth());
  EXPECT_EQ(control->WorkerID(), "0");
}

struct LoginCase {
  const char* Name;
  const char* Password;
  bool Ok;
  const char* Section;  // of the message shown, "" for none
  int Text;
  bool Change = false;  // the new-password dialog opens first (and is cancelled here)
};

TEST_P(TavrelTest, LoginSystemOutcomes) {
  const LoginCase cases[] = {
      {"Ana", "Secret1", true, "", 0},
      {"ANA", "Secret1", true, "", 0},       // the database compares names without case
      {"Ana", "secret1", false, "modMain", 2},  // the password's case counts
      {"Ana", "", false, "modMain", 2},
      {"Bob", "Secret1", false, "modMain", 1},
      {"", "", false, "modMain", 1},         // an empty name is NULL and matches nobody
      {"paused", "pw", false, "modMain", 0},
      {"paused", "bad", false, "modMain", 2},  // the password is checked first
      // An empty password must be changed first; cancelled, nobody is logged in.
      {"nopwd", "", false, "modMain", 3, true},
      {"nopwd", "x", false, "modMain", 2},
  };
  for (const LoginCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + "/" + c.Password);
    gLoginState().WorkerID = 0;
    gLoginState().LoginName = QStringLiteral("before");
    MessageBoxRecorder boxes;
    LogEvents events;
    bool changeShown = false;
    if (c.Change) WhenShown("frmSetPWD", [&](QDialog* dlg) {
      changeShown = true;
      dlg->reject();
    });
    const bool ok = control->Invoke(Tavrel::kDispLoginSystem, {QString::fromUtf8(c.Name), QString::fromUtf8(c.Password)})
                        .toBool();
    EXPECT_EQ(control->ErrorInfo()["Number"].toInt(), 0);
    EXPECT_EQ(ok, c.Ok);
    EXPECT_EQ(changeShown, c.Change);
    if (c.Ok) {
      EXPECT_TRUE(boxes.Boxes.empty());
      ASSERT_EQ(events.Items.size(), 1u);
      EXPECT_EQ(events.Items[0].first, "UserLogin");
      EXPECT_EQ(events.Items[0].second, "");
      EXPECT_NE(control->WorkerID(), "0");
      // The name as stored, not as typed.
      EXPECT_EQ(control->LoginName().compare(QString::fromUtf8(c.Name), Qt::CaseInsensitive), 0);
      EXPECT_NE(control->LoginName(), "ANA");
    } else {
      ASSERT_EQ(boxes.Boxes.size(), 1u);
      EXPECT_EQ(boxes.Boxes[0].Text, text(c.Section, c.Text));
      EXPECT_EQ(boxes.Boxes[0].Icon, SystemMessageBox::Icon::Information);
      EXPECT_TRUE(events.Items.empty());
      // A failed check leaves the previous state.
      EXPECT_EQ(control->WorkerID(), "0");
      EXPECT_EQ(control->LoginName(), "before");
    }
  }
}

TEST_P(TavrelTest, LoginTakesTheRowsValues) {
  ASSERT_TRUE(control->LoginSystem("ana", "Secret1"));
  EXPECT_EQ(control->Invoke(Tavrel::kDispLoginName, {}).toString(), "Ana");
  EXPECT_EQ(control->Invoke(Tavrel::kDispWorkerNo, {}).toString(), "N7");
  EXPECT_EQ(control->Invoke(Tavrel::kDispWorkerName, {}).toString(), "Ana Li");
  ASSERT_TRUE(control->InternalLogin("nopwd", false));
  EXPECT_EQ(control->WorkerNo(), "");  // NULL reads as ""
  EXPECT_EQ(control->WorkerName(), "");
}

TEST_P(TavrelTest, TheFaceKeepsNoPasswordAfterTheCheck) {
  MessageBoxRecorder boxes;
  for (const char* pwd : {"Secret1", "wrong"}) {
    control->LoginSystem("Ana", pwd);
    for (const QLineEdit* box : control->findChildren<QLineEdit*>())
      EXPECT_EQ(box->text(), "") << pwd;
  }
}

// The check itself answers why a login is refused, with no window involved.
TEST_P(TavrelTest, TheLoginCheckAnswersWhyItRefuses) {
  AddWorker("Pia", Hashed("p"), /*paused=*/true);
  EXPECT_EQ(CheckLogin("nobody", "x"), LoginRefusal::UnknownName);
  EXPECT_EQ(CheckLogin("pia", "p"), LoginRefusal::Paused);
  EXPECT_EQ(CheckLogin("pia", "q"), LoginRefusal::WrongPassword);
  EXPECT_EQ(CheckLogin("ana", "wrong"), LoginRefusal::WrongPassword);
  EXPECT_EQ(CheckLogin("ANA", "Secret1"), LoginRefusal::None);
  EXPECT_EQ(control->LoginName(), "Ana");
}

TEST_P(TavrelTest, ClearTextPasswordOfAnEarlierVersionLogsInAndIsHashed) {
  SetStoredPwd("Ana", QStringLiteral("OldPlain"));
  MessageBoxRecorder boxes;
  EXPECT_FALSE(control->LoginSystem("Ana", "oldplain"));
  EXPECT_EQ(StoredPwd("Ana").toString(), "OldPlain");  // a failed attempt rewrites nothing
  ASSERT_TRUE(control->LoginSystem("Ana", "OldPlain"));
  const QString stored = StoredPwd("Ana").toString();
  EXPECT_TRUE(PasswordHash::IsHashed(stored));
  EXPECT_FALSE(stored.contains("OldPlain"));
  EXPECT_TRUE(control->LoginSystem("Ana", "OldPlain"));
  EXPECT_FALSE(control->LoginSystem("Ana", stored));  // the stored form is no password
}

// A hash an earlier version stored (PBKDF2) logs in through the host's call and is
// then kept as Argon2id; wrong passwords are refused on both forms.
TEST_P(TavrelTest, AnOlderPasswordHashLogsInAndIsRewrittenAsArgon2id) {
  const QString older = testsupport::OlderPasswordHash(QStringLiteral("Secret1"));
  SetStoredPwd("Ana", older);
  MessageBoxRecorder boxes;
  auto login = [&](const char* pwd) {
    return control->Invoke(Tavrel::kDispLoginSystem, {QStringLiteral("Ana"), QString::fromUtf8(pwd)}).toBool();
  };
  EXPECT_FALSE(login("secret1"));
  EXPECT_EQ(StoredPwd("Ana").toString(), older);  // a failed attempt rewrites nothing
  ASSERT_TRUE(login("Secret1"));
  const QString renewed = StoredPwd("Ana").toString();
  EXPECT_TRUE(renewed.startsWith("$argon2id$")) << renewed.toStdString();
  EXPECT_FALSE(PasswordHash::NeedsRehash(renewed));
  EXPECT_FALSE(login("secret1"));
  EXPECT_TRUE(login("Secret1"));
  EXPECT_EQ(StoredPwd("Ana").toString(), renewed);  // the current form stays as it is
  EXPECT_EQ(boxes.Boxes.size(), 2u);                // the two refusals
}

TEST_P(TavrelTest, InternalLogin) {
  LogEvents events;
  for (bool admin : {false, true}) {
    EXPECT_FALSE(control->Invoke(Tavrel::kDispInternalLogin, {QStringLiteral("Nobody"), admin}).toBool());
    EXPECT_FALSE(control->InternalLogin("paused", admin));
    EXPECT_EQ(control->WorkerID(), "0");
  }
  EXPECT_TRUE(control->Invoke(Tavrel::kDispInternalLogin, {QStringLiteral("ANA"), false}).toBool());
  EXPECT_EQ(control->WorkerID(), QString::number(ana));
  EXPECT_EQ(control->LoginName(), "Ana");
  EXPECT_TRUE(control->InternalLogin("admin", true));
  EXPECT_EQ(control->WorkerID(), "1");
  EXPECT_TRUE(events.Items.empty());  // no event, and no password asked
}

TEST_P(TavrelTest, CheckAuthIdFollowsGroupMemberships) {
  const qint32 ops = AddGroup("Ops"), view = AddGroup("View");
  Grant(ops, 10);
  Grant(ops, 11);
  Grant(view, 20);
  Grant(view, 1);
  Join(ana, ops);
  EXPECT_FALSE(control->CheckAuthID(10));  // nobody logged in
  ASSERT_TRUE(control->LoginSystem("Ana", "Secret1"));
  EXPECT_TRUE(control->Invoke(Tavrel::kDispCheckAuthID, {10}).toBool());
  EXPECT_TRUE(control->CheckAuthID(11));
  EXPECT_FALSE(control->CheckAuthID(20));
  EXPECT_FALSE(control->CheckAuthID(1));
  Join(ana, view);
  EXPECT_TRUE(control->CheckAuthID(20));  // the union of the groups' rights
  EXPECT_FALSE(control->CheckAuthID(12));
  // The built-in administrator holds only what his groups hold.
  ASSERT_TRUE(control->InternalLogin("admin", true));
  EXPECT_FALSE(control->CheckAuthID(1));
  EXPECT_FALSE(control->CheckAuth("any", "right"));
  Join(1, view);
  EXPECT_TRUE(control->CheckAuthID(1));
  EXPECT_FALSE(control->CheckAuthID(10));
  EXPECT_FALSE(control->Invoke(Tavrel::kDispCheckAuth, {QStringLiteral("g"), QStringLiteral("a")}).toBool());
  // A right number outside 16 bits overflows, as the Integer argument would.
  control->Invoke(Tavrel::kDispCheckAuthID, {70000});
  EXPECT_EQ(control->ErrorInfo()["Number"].toInt(), 6);
}

TEST_P(TavrelTest, RegistryRefusesADuplicateRight) {
  QObject* auths = control->Invoke(Tavrel::kDispAuth, {}).value<QObject*>();
  ASSERT_NE(auths, nullptr);
  auto* reg = qobject_cast<cAuths*>(auths);
  ASSERT_NE(reg, nullptr);
  reg->Invoke(0x40030001, {3});
  EXPECT_EQ(reg->AuthGorupCount, 3);
  QObject* a = reg->Invoke(0x60030001, {2, 5}).value<QObject*>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(reg->ErrorInfo()["Number"].toInt(), 0);
  reg->Invoke(0x60030001, {1, 6});
  EXPECT_EQ(reg->Invoke(0x60030001, {3, 5}).value<QObject*>(), nullptr);
  EXPECT_EQ(reg->ErrorInfo()["Number"].toInt(), kErrDuplicateKey);
  EXPECT_EQ(reg->Invoke(0x68030000, {}).toInt(), 2);
  auto* item = qobject_cast<cAuth*>(reg->Invoke(0, {5}).value<QObject*>());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Invoke(0x40030001, {}).toInt(), 2);  // the first registration stays
  EXPECT_EQ(item->Invoke(0x40030000, {}).toInt(), 5);
  EXPECT_EQ(reg->Invoke(0, {7}).value<QObject*>(), nullptr);
  const QVariantList all = reg->Invoke(-4, {}).toList();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(qobject_cast<cAuth*>(all[1].value<QObject*>())->AuthID, 6);
}

TEST_P(TavrelTest, ConnectionNothingAndUnopened) {
  control->Invoke(Tavrel::kDispDBConnection, {QVariant()});
  EXPECT_FALSE(control->Invoke(Tavrel::kDispDBConnection, {}).isValid());
  MessageBoxRecorder boxes;
  EXPECT_FALSE(control->LoginSystem("Ana", "Secret1"));
  EXPECT_FALSE(control->Login());
  EXPECT_FALSE(control->CheckAuthID(1));
  control->EditPassWord();
  control->SystemLock();
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_EQ(QApplication::topLevelWidgets().size() > 0 ? QApplication::activeModalWidget() : nullptr, nullptr);
  // A connection that is no open database raises the provider's error to the host.
  control->Invoke(Tavrel::kDispDBConnection, {QStringLiteral("no such connection")});
  EXPECT_FALSE(control->Invoke(Tavrel::kDispLoginSystem, {QStringLiteral("Ana"), QStringLiteral("Secret1")}).toBool());
  EXPECT_EQ(control->ErrorInfo()["Number"].toInt(), 3704);
  EXPECT_FALSE(control->InternalLogin("Ana", false));
  EXPECT_EQ(control->ErrorInfo()["Number"].toInt(), 3704);
  EXPECT_FALSE(control->CheckAuthID(1));
  EXPECT_EQ(control->ErrorInfo()["Number"].toInt(), 3704);
  EXPECT_EQ(control->WorkerID(), "0");
}

// The administration window is modal: closes it as soon as it is up.
int closeWhenShown() {
  static int opened = 0;
  QTimer::singleShot(0, [] {
    if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      if (w->objectName() == "frmMain") ++opened;
      w->reject();
    }
  });
  return opened;
}

TEST_P(TavrelTest, WorkersManageRights) {
  const qint32 ops = AddGroup("Ops");
  MessageBoxRecorder boxes;
  // Ana holds no right 1: refused with the control's text, no window.
  ASSERT_TRUE(control->LoginSystem("Ana", "Secret1"));
  int before = closeWhenShown();
  control->Invoke(Tavrel::kDispWorkersManage, {});
  QApplication::processEvents();
  EXPECT_EQ(closeWhenShown(), before);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, text("Tavrel", 0));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // With the right, the window opens.
  Grant(ops, 1);
  Join(ana, ops);
  before = closeWhenShown();
  control->WorkersManage();
  EXPECT_EQ(closeWhenShown(), before + 1);
  // The built-in administrator always may.
  ASSERT_TRUE(control->InternalLogin("admin", false));
  before = closeWhenShown();
  control->WorkersManage();
  EXPECT_EQ(closeWhenShown(), before + 1);
  EXPECT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(TavrelTest, WorkersManageOpensForAnyoneWhileNoOperatorExists) {
  conn->Execute("DELETE FROM WorkerInfo");
  MessageBoxRecorder boxes;
  const int before = closeWhenShown();
  control->WorkersManage();
  EXPECT_EQ(closeWhenShown(), before + 1);
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_P(TavrelTest, LanguageSwitchesTheLibrarysTexts) {
  EXPECT_EQ(control->Invoke(Tavrel::kDispLanguage, {}).toInt(), 2);
  control->Invoke(Tavrel::kDispLanguage, {1});
  EXPECT_EQ(control->Language(), 1);
  MessageBoxRecorder boxes;
  EXPECT_FALSE(control->LoginSystem("Bob", ""));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("没有这个登录名，请重新输入！"));
  control->SetLanguage(2);
  EXPECT_FALSE(control->LoginSystem("Bob", ""));
  EXPECT_EQ(boxes.Boxes[1].Text, QStringLiteral("There is no such login name. Please enter it again."));
}

VELTRIM_INSTANTIATE_ENGINES(TavrelTest);

TEST(TavrelDispatch, UnknownIdentifierAndWrongArguments) {
  qputenv("VELTRIM_HOME", testsupport::BuiltStation().toUtf8());
  Tavrel control;
  EXPECT_FALSE(control.Invoke(0x12345, {}).isValid());
  EXPECT_EQ(control.ErrorInfo()["Number"].toInt(), -2147352573);
  control.Invoke(Tavrel::kDispLoginSystem, {QStringLiteral("only one")});
  EXPECT_EQ(control.ErrorInfo()["Number"].toInt(), 450);
  control.Invoke(Tavrel::kDispWorkerID, {});
  EXPECT_EQ(control.ErrorInfo()["Number"].toInt(), 0);
  EXPECT_EQ(control.EventSignature(Tavrel::kEventLogOperate), "evtLogOperate(QString,QString)");
}

}  // namespace
