#pragma once
// What the main window needs of the logged-in operator: the rights check and the
// names for the status bar. The start-up's splash window answers it through the
// operator library.
#include <QString>

class OperatorSession {
 public:
  virtual ~OperatorSession() = default;
  virtual bool chkAuth(int authId) = 0;
  virtual QString WorkerName() = 0;
  virtual QString LoginName() = 0;
};
