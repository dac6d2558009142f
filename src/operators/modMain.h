#pragma once
// The library's start, its process-wide login state, the two login checks and
// the list fillers.
#include "GroupStore.h"
#include "WorkerStore.h"

#include <QString>
#include <QVariant>
#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace TavrelLib {

class cAuths;

// One set of values for the whole process, shared by every control instance and
// every window of the library.
struct LoginState {
  // The host's connection, by its QtSql connection name. HasConnection false is
  // "nothing"; true with a name that is no open database is the unopened object.
  bool HasConnection = true;
  QString ConnectionName;
  qint32 WorkerID = 0;  // 0 nobody, 1 the built-in administrator
  QString WorkerNo;
  QString WorkerName;
  QString LoginName;
  // The registry of the most recently created control instance.
  std::shared_ptr<cAuths> Auths;
};
LoginState& gLoginState();

// The library's start, once before the first control instance: the station folder
// from the host's arguments, then the texts "Common" and "LibWorker".
void Main();
// Reloads "Common" and then "LibWorker" in the library's language.
void LoadLibraryTexts();

// The folder the library was loaded from (Tavrel.INI lies there).
QString LibraryFolder();
// Tests point the library at a folder of their own.
void SetLibraryFolder(const QString& folder);

// The password rule: NULL matches only an empty password, a stored hash is verified,
// and any other stored value is an older clear text compared exactly.
bool PasswordMatches(const QString& typed, const QVariant& stored);

// Why a login was refused; None when the operator was logged in. PasswordNotChanged:
// the password had to be changed first, and the change was cancelled.
enum class LoginRefusal { None, UnknownName, WrongPassword, Paused, PasswordNotChanged };

// The password login check of the dialogs and of LoginSystem: with None the operator
// is logged in (and the login reported), else nothing changes. An empty password, or
// the administrator's first password while the station marks it as seeded
// (SeededPassword), opens the new-password dialog (frmSetPWD) first.
LoginRefusal CheckLogin(const QString& loginName, const QString& password);
// Shows the refusal's text; the dialogs' boxes (any may be nullptr) take the focus, and
// the OK button stops being the default where the name was at fault. True for None.
bool ShowLoginRefusal(LoginRefusal refusal, QLineEdit* nameBox, QLineEdit* passwordBox,
                      QPushButton* okButton);
// Login by name without a password; TurnToAdmin changes nothing.
bool LoginByName(const QString& loginName, bool turnToAdmin);

// List rows are keyed "Key" followed by the record's identifier.
void AddListItem(QTreeWidget* list, qint64 keyNumber, const QString& text, const QString& iconKey);
void FillGroupList(QTreeWidget* list, const QList<GroupRecord>& groups);
void FillWorkerList(QTreeWidget* list, const QList<WorkerRecord>& workers);
// The row of a list keyed "Key" + id, or -1.
int FindListItem(const QTreeWidget* list, const QString& key);

}  // namespace TavrelLib
