#include "modMain.h"

#include "LogOperateRelay.h"
#include "StationFolder.h"
#include "modBasic.h"
#include "modDBOperator.h"
#include "modlanguage.h"

#include "PasswordHash.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <dlfcn.h>

namespace TavrelLib {

VELTRIM_LANG_SECTION("modMain")

namespace {

QString& folderOverride() {
  static QString folder;
  return folder;
}

// The operator's row by login name, compared without regard to letter case as the
// original database did.
DbRows readWorker(const QString& loginName) {
  return OpenRecordset(QStringLiteral("SELECT WorkerID, LoginName, WorkerNo, WorkerName, UserPWD, "
                                      "IsPauseful FROM WorkerInfo WHERE UPPER(LoginName) = UPPER(?)"),
                       {loginName});
}

bool isPaused(const DbRows& rows) {
  const QVariant v = FieldValue(rows, 0, QStringLiteral("IsPauseful"));
  return v.isValid() && v.toBool();
}

void takeLoginState(const DbRows& rows) {
  LoginState& s = gLoginState();
  s.WorkerID = static_cast<qint32>(FieldValue(rows, 0, QStringLiteral("WorkerID")).toLongLong());
  s.WorkerNo = FieldText(rows, 0, QStringLiteral("WorkerNo"));
  s.WorkerName = FieldText(rows, 0, QStringLiteral("WorkerName"));
  s.LoginName = FieldText(rows, 0, QStringLiteral("LoginName"));
}

void noLongerDefault(QPushButton* okButton) {
  if (okButton) okButton->setDefault(false);
}

}  // namespace

LoginState& gLoginState() {
  static LoginState state;
  return state;
}

void LoadLibraryTexts() {
  LoadLanguageTable(QStringLiteral("Common"), gCommonLanguages());
  LoadLanguageTable(QStringLiteral("LibWorker"), gAppLanguages());
}

void Main() {
  static bool started = false;
  if (started) return;
  started = true;
  // The library's copy of the station folder follows the host's --home or VELTRIM_HOME.
  StationFolder::Init(QCoreApplication::arguments());
  SetAppLanguageTable(QStringLiteral("LibWorker"));
  gLanguageRules().LookUpNotFoundPrefix = false;
  gLanguageRules().PictureBoxToolTips = false;
  gLoginState().HasConnection = true;  // the unopened object until the host hands its own
  gLoginState().ConnectionName.clear();
  try {
    LoadLibraryTexts();
  } catch (...) {
    // Without Language.db every text reads as not found; the host sees it at Language.
  }
}

QString LibraryFolder() {
  if (!folderOverride().isEmpty()) return folderOverride();
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) && info.dli_fname)
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
  return QCoreApplication::applicationDirPath();
}

void SetLibraryFolder(const QString& folder) { folderOverride() = folder; }

bool PasswordMatches(const QString& typed, const QVariant& stored) {
  if (!stored.isValid() || stored.isNull()) return typed.isEmpty();
  const QString value = stored.toString();
  if (PasswordHash::IsHashed(value)) return PasswordHash::Verify(typed, value);
  return value == typed;
}

LoginRefusal CheckLogin(const QString& loginName, const QString& password) {
  const DbRows rows = readWorker(loginName);
  if (rows.Rows.isEmpty()) return LoginRefusal::UnknownName;
  const QString& typed = password;
  const QVariant stored = FieldValue(rows, 0, QStringLiteral("UserPWD"));
  if (!PasswordMatches(typed, stored)) return LoginRefusal::WrongPassword;
  if (isPaused(rows)) return LoginRefusal::Paused;
  // A clear text left by an earlier version is replaced by its hash at the first
  // login that proves it, so no secret stays readable in the table.
  if (stored.isValid() && !PasswordHash::IsHashed(stored.toString()) && !typed.isEmpty())
    SetWorkerPassword(static_cast<qint32>(FieldValue(rows, 0, QStringLiteral("WorkerID")).toLongLong()),
                      typed);
  takeLoginState(rows);
  gLogOperateRelay().RaiseLogOperate(QStringLiteral("UserLogin"), QString());
  return LoginRefusal::None;
}

bool ShowLoginRefusal(LoginRefusal refusal, QLineEdit* nameBox, QLineEdit* passwordBox,
                      QPushButton* okButton) {
  switch (refusal) {
    case LoginRefusal::None: return true;
    case LoginRefusal::UnknownName:
      ShowInfoAndFocus(nameBox, LangText(1));
      noLongerDefault(okButton);
      return false;
    case LoginRefusal::WrongPassword:
      ShowInfoAndFocus(passwordBox, LangText(2));
      return false;
    case LoginRefusal::Paused:
      ShowInfoAndFocus(nameBox, LangText(0));
      noLongerDefault(okButton);
      return false;
  }
  return false;
}

bool LoginByName(const QString& loginName, bool /*turnToAdmin*/) {
  const DbRows rows = readWorker(loginName);
  if (rows.Rows.isEmpty() || isPaused(rows)) return false;
  takeLoginState(rows);
  return true;
}

void SetWorkerPassword(qint32 workerId, const QString& newPassword) {
  const QVariant stored = newPassword.isEmpty() ? QVariant() : QVariant(PasswordHash::Hash(newPassword));
  ExecuteSql(QStringLiteral("UPDATE WorkerInfo SET UserPWD = ? WHERE WorkerID = ?"),
             {stored, QVariant(workerId)});
}

int FindListItem(const QTreeWidget* list, const QString& key) {
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == key) return i;
  return -1;
}

void AddListItem(QTreeWidget* list, qint64 keyNumber, const QString& text, const QString& iconKey) {
  const QString key = QStringLiteral("Key") + QString::number(keyNumber);
  // A key already in the list adds nothing, as the keyed list refused it.
  if (FindListItem(list, key) >= 0) return;
  auto* item = new QTreeWidgetItem(list, QStringList{text});
  item->setData(0, Qt::UserRole, key);
  if (!iconKey.isEmpty()) {
    item->setData(0, Qt::UserRole + 1, iconKey);
    const QStyle::StandardPixmap pm =
        iconKey == QLatin1String("Group") ? QStyle::SP_DirIcon : QStyle::SP_FileIcon;
    item->setIcon(0, list->style()->standardIcon(pm));
  }
}

namespace {
void fillList(QTreeWidget* list, const DbRows& records, const QString& idColumn,
              const QString& textColumn, const QString& icon) {
  list->clear();
  list->setColumnCount(1);
  list->setHeaderLabels({QString()});
  for (int r = 0; r < records.Rows.size(); ++r)
    AddListItem(list, FieldValue(records, r, idColumn).toLongLong(), FieldText(records, r, textColumn),
                icon);
}
}  // namespace

void FillGroupList(QTreeWidget* list, const DbRows& records) {
  fillList(list, records, QStringLiteral("GroupID"), QStringLiteral("GroupName"), QStringLiteral("Group"));
}

void FillWorkerList(QTreeWidget* list, const DbRows& records) {
  fillList(list, records, QStringLiteral("WorkerID"), QStringLiteral("LoginName"), QStringLiteral("Worker"));
}

}  // namespace TavrelLib
