#include "modMain.h"

#include "LogOperateRelay.h"
#include "SeededPassword.h"
#include "StationFolder.h"
#include "cIniFile.h"
#include "frmSetPWD.h"
#include "modBasic.h"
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

void takeLoginState(const WorkerRecord& worker) {
  LoginState& s = gLoginState();
  s.WorkerID = worker.Id;
  s.WorkerNo = worker.WorkerNo;
  s.WorkerName = worker.WorkerName;
  s.LoginName = worker.LoginName;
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
  const std::optional<WorkerRecord> worker = FindWorkerByLogin(loginName);
  if (!worker) return LoginRefusal::UnknownName;
  const QString& typed = password;
  const QVariant& stored = worker->Password;
  if (!PasswordMatches(typed, stored)) return LoginRefusal::WrongPassword;
  if (worker->Paused) return LoginRefusal::Paused;
  const bool seeded = SeededPassword::IsSeeded(gIniFile(), stored.toString());
  if (typed.isEmpty() || seeded) {
    // No blank password, and no first password that the station's settings gave away,
    // stays in use: the operator is let in once he has set a new one.
    frmSetPWD change;
    if (!change.ShowFirstChange(worker->Id, worker->LoginName, typed)) return LoginRefusal::PasswordNotChanged;
    if (seeded) SeededPassword::Forget(gIniFile());
  } else if (stored.isValid() && !stored.isNull() && PasswordHash::NeedsRehash(stored.toString())) {
    // A clear text or an older hash left by an earlier version is replaced by the current
    // form at the first login that proves it, so no weaker value stays in the table.
    SetWorkerPassword(worker->Id, typed);
  }
  takeLoginState(*worker);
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
    case LoginRefusal::PasswordNotChanged:
      ShowInfoAndFocus(passwordBox, LangText(3));
      return false;
  }
  return false;
}

bool LoginByName(const QString& loginName, bool /*turnToAdmin*/) {
  const std::optional<WorkerRecord> worker = FindWorkerByLogin(loginName);
  if (!worker || worker->Paused) return false;
  takeLoginState(*worker);
  return true;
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
void startList(QTreeWidget* list) {
  list->clear();
  list->setColumnCount(1);
  list->setHeaderLabels({QString()});
}
}  // namespace

void FillGroupList(QTreeWidget* list, const QList<GroupRecord>& groups) {
  startList(list);
  for (const GroupRecord& g : groups) AddListItem(list, g.Id, g.Name, QStringLiteral("Group"));
}

void FillWorkerList(QTreeWidget* list, const QList<WorkerRecord>& workers) {
  startList(list);
  for (const WorkerRecord& w : workers) AddListItem(list, w.Id, w.LoginName, QStringLiteral("Worker"));
}

}  // namespace TavrelLib
