#include "Tavrel.h"

#include "LogOperateRelay.h"
#include "cAuths.h"
#include "frmEditPWD.h"
#include "frmLock.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "modBasic.h"
#include "GroupStore.h"
#include "WorkerStore.h"
#include "modMain.h"
#include "modlanguage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace TavrelLib {

VELTRIM_LANG_SECTION("Tavrel")

namespace {

// The face's fixed size: 560 by 480 twips.
constexpr int kFaceWidth = 560 / 15, kFaceHeight = 480 / 15;

constexpr int kErrOverflow = 6;

QPointer<frmLogin>& loginDialog() {
  static QPointer<frmLogin> dialog;
  return dialog;
}

QPointer<frmLock>& lockWindow() {
  static QPointer<frmLock> window;
  return window;
}

// Restores the busy pointer however the administration check ends.
struct BusyPointer {
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { Restore(); }
  void Restore() {
    if (set) QApplication::restoreOverrideCursor();
    set = false;
  }
  bool set = true;
};

}  // namespace

Tavrel::Tavrel(QWidget* parent)
    : QWidget(parent),
      DispatchTarget({{kDispWorkerNo, "WorkerNo", true},
                      {kDispWorkerName, "WorkerName", true},
                      {kDispLoginName, "LoginName", true},
                      {kDispDBConnection, "DBConnection", true},
                      {kDispLogin, "Login", false},
                      {kDispWorkersManage, "WorkersManage", false},
                      {kDispEditPassWord, "EditPassWord", false},
                      {kDispCheckAuth, "CheckAuth", false},
                      {kDispSystemLock, "SystemLock", false},
                      {kDispInternalLogin, "InternalLogin", false},
                      {kDispAuth, "Auth", true},
                      {kDispWorkerID, "WorkerID", true},
                      {kDispLoginSystem, "LoginSystem", false},
                      {kDispCheckAuthID, "CheckAuthID", false},
                      {kDispLanguage, "Language", true}}) {
  Main();
  setObjectName(QStringLiteral("Tavrel"));
  setFixedSize(kFaceWidth, kFaceHeight);
  new QLabel(QStringLiteral("QV"), this);
  new QLabel(QStringLiteral("Worker"), this);

  LoginState& s = gLoginState();
  s.WorkerNo.clear();
  s.WorkerName.clear();
  s.WorkerID = 0;
  auth_ = std::make_shared<cAuths>();
  s.Auths = auth_;
  connect(&gLogOperateRelay(), &LogOperateRelay::evtLogOperate, this, &Tavrel::evtLogOperate);
}

Tavrel::~Tavrel() = default;

void Tavrel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (width() != kFaceWidth || height() != kFaceHeight) resize(kFaceWidth, kFaceHeight);
}

QString Tavrel::WorkerNo() const { return gLoginState().WorkerNo; }
QString Tavrel::WorkerName() const { return gLoginState().WorkerName; }
QString Tavrel::LoginName() const { return gLoginState().LoginName; }
QString Tavrel::WorkerID() const { return QString::number(gLoginState().WorkerID); }

QVariant Tavrel::DBConnection() const {
  const LoginState& s = gLoginState();
  return s.HasConnection ? QVariant(s.ConnectionName) : QVariant();
}

void Tavrel::SetDBConnection(const QVariant& connectionName) {
  LoginState& s = gLoginState();
  s.HasConnection = connectionName.isValid() && !connectionName.isNull() &&
                    !connectionName.toString().isEmpty();
  s.ConnectionName = s.HasConnection ? connectionName.toString() : QString();
}

bool Tavrel::Login() {
  return Guard([&] {
    if (!gLoginState().HasConnection) return false;
    // An earlier dialog is still up only while another Login waits on it: closing it
    // ends that call with False, and that call deletes its own dialog.
    if (loginDialog()) loginDialog()->reject();
    auto owner = std::make_unique<frmLogin>();
    frmLogin* dialog = owner.get();
    loginDialog() = dialog;
    dialog->Load();  // a malformed remembered setting reaches the caller
    dialog->exec();
    return dialog->Tag == QLatin1String("True");
  });
}

bool Tavrel::HoldsRight(int authId) {
  if (!gLoginState().HasConnection) return false;
  if (authId < -32768 || authId > 32767)
    throw RaisedError(kErrOverflow, QStringLiteral("Tavrel"), QStringLiteral("Overflow"));
  return WorkerHoldsRight(gLoginState().WorkerID, authId);
}

bool Tavrel::CheckAuthID(int AuthID) {
  return Guard([&] { return HoldsRight(AuthID); });
}

bool Tavrel::CheckAuth(const QString&, const QString&) { return false; }

void Tavrel::WorkersManage() {
  Guard([&] {
    BusyPointer busy;
    if (gLoginState().WorkerID != 1) {
      // While no operator exists anybody may open the window to create the first.
      if (AnyWorkerExists() && !HoldsRight(1)) {
        busy.Restore();
        ShowInfo(LangText(0));
        return;
      }
    }
    frmMain window;
    // The window restores the pointer itself once it is active.
    busy.set = false;
    window.ShowModal();
  });
}

void Tavrel::EditPassWord() {
  Guard([&] {
    if (!gLoginState().HasConnection) return;
    frmEditPWD dialog;
    dialog.exec();
  });
}

QVariant Tavrel::SystemLock() {
  Guard([&] {
    // A window already unlocked is on its way out: the next lock is a fresh one.
    if (!lockWindow() || lockWindow()->Tag == QLatin1String("UnloadMe")) lockWindow() = new frmLock;
    connect(lockWindow().data(), &frmLock::SystemUnlock, this, &Tavrel::SystemUnlock, Qt::UniqueConnection);
    if (gLoginState().HasConnection) lockWindow()->ShowLocked();
  });
  return QVariant();
}

bool Tavrel::InternalLogin(const QString& LoginName, bool TurnToAdmin) {
  return Guard([&] { return LoginByName(LoginName, TurnToAdmin); });
}

QObject* Tavrel::Auth() const { return auth_.get(); }

void Tavrel::SetAuth(QObject* auths) {
  auto* a = qobject_cast<cAuths*>(auths);
  auth_ = a ? a->shared_from_this() : nullptr;
}

bool Tavrel::LoginSystem(const QString& strUserName, const QString& strUserPassword) {
  return Guard([&] {
    if (!gLoginState().HasConnection) return false;
    return ShowLoginRefusal(CheckLogin(strUserName, strUserPassword), nullptr, nullptr, nullptr);
  });
}

int Tavrel::Language() const { return gLanguage; }

void Tavrel::SetLanguage(int language) {
  Guard([&] {
    gLanguage = language;
    LoadLibraryTexts();
  });
}

QString Tavrel::EventSignature(int dispId) const {
  if (dispId == kEventSystemUnlock) return QStringLiteral("SystemUnlock()");
  if (dispId == kEventLogOperate) return QStringLiteral("evtLogOperate(QString,QString)");
  return {};
}

}  // namespace TavrelLib
