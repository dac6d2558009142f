#pragma once
// The operator control `Work`: libTavrel.so loaded at run time and driven only by
// dispatch identifier, as a host of the control calls it. A raised error stays in
// the control (ErrorNumber) and the call answers its type's empty value.
#include <QObject>
#include <QPluginLoader>
#include <QString>
#include <QVariant>
#include <memory>

class TavrelControl {
 public:
  TavrelControl();
  ~TavrelControl();

  // Loads the library and makes one control; false with the reason when either fails.
  bool Load(const QString& libraryPath, QString* error);
  bool IsLoaded() const { return control_ != nullptr; }
  // The library beside the running executable.
  static QString DefaultLibraryPath();

  QVariant Call(int dispId, const QVariantList& args = {});
  QVariant CallOn(QObject* target, int dispId, const QVariantList& args = {});
  int ErrorNumber() const;

  bool Login();
  bool InternalLogin(const QString& loginName, bool turnToAdmin);
  void EditPassWord();
  void WorkersManage();
  bool CheckAuthID(int authId);
  QString LoginName();
  QString WorkerName();
  QString WorkerID();
  void SetLanguage(int language);
  // The host's connection, by its QtSql connection name.
  void SetDBConnection(const QString& connectionName);
  // The rights registry: the number of right groups and one right in a group.
  void SetAuthGroupCount(int count);
  void AddAuth(int groupId, int authId);

  QObject* Control() const { return control_.get(); }

 private:
  std::unique_ptr<QPluginLoader> loader_;
  std::unique_ptr<QObject> control_;
};
