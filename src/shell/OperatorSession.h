#pragma once
// What the main window needs of the logged-in operator: the rights check, the names
// for the status bar and the operator menu's commands. The start-up's splash window answers it through the
// operator library.
#include <QString>

class OperatorSession {
 public:
  virtual ~OperatorSession() = default;
  virtual bool chkAuth(int authId) = 0;
  virtual QString WorkerName() = 0;
  virtual QString LoginName() = 0;
  // The operator menu: log in again (true when somebody logged in), change the
  // password, administer operators and groups.
  virtual bool Login() = 0;
  virtual void EditPassWord() = 0;
  virtual void WorkersManage() = 0;
};
