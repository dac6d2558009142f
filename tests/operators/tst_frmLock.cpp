// The lock window: it blocks the host until some operator unlocks it, refuses to
// close, and reports the unlock after the login.
#include "DialogDriver.h"
#include "OperatorFixture.h"
#include "Tavrel.h"
#include "frmLock.h"

#include <QCloseEvent>

using namespace TavrelLib;

namespace {

using testsupport::MessageBoxRecorder;

class LockTest : public ControlDb {
 protected:
  void SetUp() override {
    ControlDb::SetUp();
    AddWorker(QStringLiteral("Ana"), Hashed(QStringLiteral("pw")));
    AddWorker(QStringLiteral("Bo"), Hashed(QStringLiteral("bo")));
    ASSERT_TRUE(control->LoginSystem("Ana", "pw"));
  }
  static QDialog* LockWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "frmLock" && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
  }
};

TEST_P(LockTest, SecondOperatorUnlocksAndTheHostHearsLoginThenUnlock) {
  std::vector<QString> order;
  QObject::connect(control.get(), &Tavrel::evtLogOperate,
                   [&](const QString& type, const QString&) { order.push_back(type); });
  QObject::connect(control.get(), &Tavrel::SystemUnlock, [&] { order.push_back("SystemUnlock"); });
  EXPECT_FALSE(control->Invoke(Tavrel::kDispSystemLock, {}).isValid());  // returns Empty at once
  QDialog* lock = LockWindow();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(lock->windowTitle(), "Station Locked");
  auto* name = Child<QLineEdit>(lock, "txtLoginName");
  auto* pwd = Child<QLineEdit>(lock, "txtPassWord");
  EXPECT_EQ(name->text(), "Ana");

  // Close box, system menu and Esc all leave it on the screen.
  lock->close();
  EXPECT_EQ(LockWindow(), lock);
  QTest::keyClick(lock, Qt::Key_Escape);
  EXPECT_EQ(LockWindow(), lock);
  lock->reject();
  QApplication::processEvents();
  EXPECT_EQ(LockWindow(), lock);

  MessageBoxRecorder boxes;
  name->setText("Bo");
  pwd->setText("wrong");
  QTest::mouseClick(Child<QPushButton>(lock, "cmdOk"), Qt::LeftButton);
  EXPECT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(LockWindow(), lock);
  EXPECT_TRUE(order.empty());

  pwd->setText("bo");
  PressEnter(pwd);
  EXPECT_EQ(LockWindow(), nullptr);
  EXPECT_EQ(control->LoginName(), "Bo");
  EXPECT_EQ(order, (std::vector<QString>{"UserLogin", "SystemUnlock"}));

  // The next lock is a fresh window with the new operator's name.
  QApplication::processEvents();
  control->SystemLock();
  QDialog* again = LockWindow();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Child<QLineEdit>(again, "txtLoginName")->text(), "Bo");
  EXPECT_EQ(Child<QLineEdit>(again, "txtPassWord")->text(), "");
  Child<QLineEdit>(again, "txtPassWord")->setText("bo");
  QTest::mouseClick(Child<QPushButton>(again, "cmdOk"), Qt::LeftButton);
  EXPECT_EQ(LockWindow(), nullptr);
}

TEST_P(LockTest, UnknownNameMakesEnterMoveOnFirst) {
  MessageBoxRecorder boxes;
  control->SystemLock();
  QDialog* lock = LockWindow();
  ASSERT_NE(lock, nullptr);
  auto* name = Child<QLineEdit>(lock, "txtLoginName");
  auto* pwd = Child<QLineEdit>(lock, "txtPassWord");
  auto* ok = Child<QPushButton>(lock, "cmdOk");
  name->setText("Nobody");
  PressEnter(name);  // OK is the default: Enter presses it
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_FALSE(ok->isDefault());
  name->setText("Ana");
  pwd->setText("pw");
  PressEnter(name);
  EXPECT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(lock->focusWidget(), pwd);
  EXPECT_TRUE(ok->isDefault());
  PressEnter(pwd);
  EXPECT_EQ(LockWindow(), nullptr);
}

TEST_P(LockTest, WithoutConnectionNothingIsShown) {
  control->SetDBConnection(QVariant());
  control->SystemLock();
  EXPECT_EQ(LockWindow(), nullptr);
}

VELTRIM_INSTANTIATE_ENGINES(LockTest);

}  // namespace
