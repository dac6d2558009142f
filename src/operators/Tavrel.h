#pragma once
// The library's public control: the host hands it its connection, registers its
// rights, and logs operators in, tests rights, locks the station and opens the
// administration and password windows, late-bound by dispatch identifier.
#include "DispatchTarget.h"

#include <QObject>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace TavrelLib {

class cAuths;

// The library's language numbers.
enum enmLanguage { eLanguageChineseSimple = 1, eLanguageEnglish = 2 };

class Tavrel : public QWidget, public DispatchTarget {
  Q_OBJECT
  Q_PROPERTY(QString WorkerNo READ WorkerNo)
  Q_PROPERTY(QString WorkerName READ WorkerName)
  Q_PROPERTY(QString LoginName READ LoginName)
  // The host's connection by its QtSql connection name; an empty value is nothing.
  Q_PROPERTY(QVariant DBConnection READ DBConnection WRITE SetDBConnection)
  Q_PROPERTY(QObject* Auth READ Auth WRITE SetAuth)
  Q_PROPERTY(QString WorkerID READ WorkerID)
  Q_PROPERTY(int Language READ Language WRITE SetLanguage)

 public:
  explicit Tavrel(QWidget* parent = nullptr);
  ~Tavrel() override;

  // The dispatch identifiers of the control's interface.
  static constexpr int kDispWorkerNo = 0x68030003, kDispWorkerName = 0x68030002,
                       kDispLoginName = 0x68030001, kDispDBConnection = 0x68030000,
                       kDispLogin = 0x60030004, kDispWorkersManage = 0x60030005,
                       kDispEditPassWord = 0x60030006, kDispCheckAuth = 0x60030007,
                       kDispSystemLock = 0x60030008, kDispInternalLogin = 0x60030009,
                       kDispAuth = 0x4003000A, kDispWorkerID = 0x6803000B,
                       kDispLoginSystem = 0x6003000D, kDispCheckAuthID = 0x6003000E,
                       kDispLanguage = 0x6803000A;
  // Events: 1 SystemUnlock, 2 evtLogOperate.
  static constexpr int kEventSystemUnlock = 1, kEventLogOperate = 2;

  QString WorkerNo() const;
  QString WorkerName() const;
  QString LoginName() const;
  QVariant DBConnection() const;
  void SetDBConnection(const QVariant& connectionName);
  Q_INVOKABLE bool Login();
  Q_INVOKABLE void WorkersManage();
  Q_INVOKABLE void EditPassWord();
  Q_INVOKABLE bool CheckAuth(const QString& AuthGroupName, const QString& Authname);
  Q_INVOKABLE QVariant SystemLock();
  Q_INVOKABLE bool InternalLogin(const QString& LoginName, bool TurnToAdmin);
  QObject* Auth() const;
  void SetAuth(QObject* auths);
  QString WorkerID() const;
  Q_INVOKABLE bool LoginSystem(const QString& strUserName, const QString& strUserPassword);
  Q_INVOKABLE bool CheckAuthID(int AuthID);
  int Language() const;
  void SetLanguage(int language);

  // Late-bound access: a method's arguments in order; a property is read with no
  // argument and set with one. A raised error is read back with ErrorInfo.
  Q_INVOKABLE QVariant Invoke(int dispId, const QVariantList& args) { return InvokeOn(this, dispId, args); }
  Q_INVOKABLE QVariantMap ErrorInfo() const { return DispatchTarget::ErrorInfo(); }
  // The signal of an event's dispatch identifier ("SystemUnlock()"), or "".
  Q_INVOKABLE QString EventSignature(int dispId) const;

  // The rights test without the dispatch error handling (raises).
  static bool HoldsRight(int authId);

 signals:
  void SystemUnlock();
  void evtLogOperate(const QString& LogType, const QString& myMessage);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<cAuths> auth_;
};

}  // namespace TavrelLib
