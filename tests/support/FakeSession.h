#pragma once
// The logged-in operator "ana" (Ana Li) as the main window asks for it: the rights held
// (every right, unless a set of rights is given) and the operator menu's log-in,
// counted, with the answer chosen.
#include "OperatorSession.h"

#include <QSet>
#include <QString>
#include <utility>

namespace shelltest {

class FakeSession : public OperatorSession {
 public:
  FakeSession() = default;
  explicit FakeSession(QSet<int> rights) : AllRights(false), Rights(std::move(rights)) {}

  bool chkAuth(int authId) override { return AllRights || Rights.contains(authId); }
  QString WorkerName() override { return QStringLiteral("Ana Li"); }
  QString LoginName() override { return QStringLiteral("ana"); }
  bool Login() override { return ++logins, LoginAnswer; }
  void EditPassWord() override {}
  void WorkersManage() override {}

  bool AllRights = true;
  QSet<int> Rights;
  bool LoginAnswer = true;
  int logins = 0;
};

}  // namespace shelltest
