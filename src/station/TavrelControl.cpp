#include "TavrelControl.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The control's dispatch identifiers.
constexpr int kDBConnection = 0x68030000, kLoginName = 0x68030001, kWorkerName = 0x68030002,
              kLogin = 0x60030004, kWorkersManage = 0x60030005, kEditPassWord = 0x60030006,
              kInternalLogin = 0x60030009, kAuth = 0x4003000A, kWorkerID = 0x6803000B,
              kCheckAuthID = 0x6003000E, kLanguage = 0x6803000A;
// The rights registry's.
constexpr int kAuthGorupCount = 0x40030001, kAuthsAdd = 0x60030001;

}  // namespace

TavrelControl::TavrelControl() = default;

TavrelControl::~TavrelControl() {
  control_.reset();
  // The library stays mapped: Qt keeps plugin instances until the program ends.
}

QString TavrelControl::DefaultLibraryPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libTavrel.so"));
}

bool TavrelControl::Load(const QString& libraryPath, QString* error) {
  loader_ = std::make_unique<QPluginLoader>(libraryPath);
  if (loader_->metaData().value(QStringLiteral("IID")).toString() != QLatin1String("TavrelLib.Tavrel")) {
    if (error) *error = loader_->errorString();
    return false;
  }
  QObject* root = loader_->instance();
  QObject* made = nullptr;
  if (!root || !QMetaObject::invokeMethod(root, "CreateControl", Q_RETURN_ARG(QObject*, made)) || !made) {
    if (error) *error = loader_->errorString();
    return false;
  }
  control_.reset(made);
  return true;
}

QVariant TavrelControl::CallOn(QObject* target, int dispId, const QVariantList& args) {
  QVariant result;
  if (target)
    QMetaObject::invokeMethod(target, "Invoke", Q_RETURN_ARG(QVariant, result), Q_ARG(int, dispId),
                              Q_ARG(QVariantList, args));
  return result;
}

QVariant TavrelControl::Call(int dispId, const QVariantList& args) { return CallOn(control_.get(), dispId, args); }

int TavrelControl::ErrorNumber() const {
  QVariantMap info;
  if (control_) QMetaObject::invokeMethod(control_.get(), "ErrorInfo", Q_RETURN_ARG(QVariantMap, info));
  return info.value(QStringLiteral("Number")).toInt();
}

bool TavrelControl::Login() { return Call(kLogin).toBool(); }
bool TavrelControl::InternalLogin(const QString& loginName, bool turnToAdmin) {
  return Call(kInternalLogin, {loginName, turnToAdmin}).toBool();
}
void TavrelControl::EditPassWord() { Call(kEditPassWord); }
void TavrelControl::WorkersManage() { Call(kWorkersManage); }
bool TavrelControl::CheckAuthID(int authId) { return Call(kCheckAuthID, {authId}).toBool(); }
QString TavrelControl::LoginName() { return Call(kLoginName).toString(); }
QString TavrelControl::WorkerName() { return Call(kWorkerName).toString(); }
QString TavrelControl::WorkerID() { return Call(kWorkerID).toString(); }
void TavrelControl::SetLanguage(int language) { Call(kLanguage, {language}); }
void TavrelControl::SetDBConnection(const QString& connectionName) { Call(kDBConnection, {connectionName}); }

void TavrelControl::SetAuthGroupCount(int count) {
  CallOn(Call(kAuth).value<QObject*>(), kAuthGorupCount, {count});
}

void TavrelControl::AddAuth(int groupId, int authId) {
  CallOn(Call(kAuth).value<QObject*>(), kAuthsAdd, {groupId, authId});
}
