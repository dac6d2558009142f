#include "WorkerStore.h"

#include "PasswordHash.h"
#include "modBasic.h"
#include "modDBOperator.h"

namespace TavrelLib {

namespace {
const QString kColumns = QStringLiteral("WorkerID, LoginName, WorkerNo, WorkerName, UserPWD, IsPauseful");

QList<WorkerRecord> records(const DbRows& rows) {
  QList<WorkerRecord> out;
  for (int r = 0; r < rows.Rows.size(); ++r) {
    WorkerRecord w;
    w.Id = static_cast<qint32>(FieldValue(rows, r, QStringLiteral("WorkerID")).toLongLong());
    w.LoginName = FieldText(rows, r, QStringLiteral("LoginName"));
    w.WorkerNo = FieldText(rows, r, QStringLiteral("WorkerNo"));
    w.WorkerName = FieldText(rows, r, QStringLiteral("WorkerName"));
    w.Password = FieldValue(rows, r, QStringLiteral("UserPWD"));
    const QVariant paused = FieldValue(rows, r, QStringLiteral("IsPauseful"));
    w.Paused = paused.isValid() && paused.toBool();
    out << w;
  }
  return out;
}

std::optional<WorkerRecord> first(const DbRows& rows) {
  const QList<WorkerRecord> all = records(rows);
  if (all.isEmpty()) return std::nullopt;
  return all.front();
}

QVariant storedPassword(const QString& password) {
  return password.isEmpty() ? QVariant() : QVariant(PasswordHash::Hash(password));
}
}  // namespace

QList<WorkerRecord> ListWorkers() {
  return records(OpenRecordset(QStringLiteral("SELECT %1 FROM WorkerInfo ORDER BY LoginName").arg(kColumns)));
}

std::optional<WorkerRecord> FindWorker(qint32 workerId) {
  return first(OpenRecordset(QStringLiteral("SELECT %1 FROM WorkerInfo WHERE WorkerID = ?").arg(kColumns), {workerId}));
}

std::optional<WorkerRecord> FindWorkerByLogin(const QString& loginName) {
  return first(OpenRecordset(
      QStringLiteral("SELECT %1 FROM WorkerInfo WHERE UPPER(LoginName) = UPPER(?)").arg(kColumns), {loginName}));
}

bool AnyWorkerExists() {
  return !OpenRecordset(QStringLiteral("SELECT WorkerID FROM WorkerInfo LIMIT 1")).Rows.isEmpty();
}

bool LoginNameTaken(const QString& loginName) {
  return RecordExists(QStringLiteral("WorkerInfo"), QStringLiteral("LoginName"), loginName);
}

bool WorkerNoTaken(const QString& workerNo) {
  return RecordExists(QStringLiteral("WorkerInfo"), QStringLiteral("WorkerNo"), workerNo);
}

void AddWorker(const NewWorker& worker) {
  ExecuteSql(QStringLiteral("INSERT INTO WorkerInfo (LoginName, WorkerNo, WorkerName, UserPWD, IsPauseful) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {worker.LoginName, worker.WorkerNo, worker.WorkerName, storedPassword(worker.Password),
              QVariant(worker.Paused)});
}

void UpdateWorker(qint32 workerId, const QString& workerNo, const QString& workerName, bool paused) {
  ExecuteSql(QStringLiteral("UPDATE WorkerInfo SET WorkerNo = ?, WorkerName = ?, IsPauseful = ? WHERE WorkerID = ?"),
             {workerNo, workerName, QVariant(paused), workerId});
}

void SetWorkerPassword(qint32 workerId, const QString& newPassword) {
  ExecuteSql(QStringLiteral("UPDATE WorkerInfo SET UserPWD = ? WHERE WorkerID = ?"),
             {storedPassword(newPassword), QVariant(workerId)});
}

void RenameWorker(const QString& oldLoginName, const QString& newLoginName) {
  ExecuteSql(QStringLiteral("UPDATE WorkerInfo SET LoginName = ? WHERE LoginName = ?"), {newLoginName, oldLoginName});
}

void DeleteWorker(qint32 workerId) {
  HostTransaction trans;
  ExecuteSql(QStringLiteral("DELETE FROM WorkerToGroup WHERE WorkerID = ?"), {workerId});
  ExecuteSql(QStringLiteral("DELETE FROM WorkerInfo WHERE WorkerID = ?"), {workerId});
  trans.Commit();
}

}  // namespace TavrelLib
