#pragma once
// The operators' rows: what the windows, the login and the rights check read and
// write of them. Login names and operator numbers compare without regard to letter case.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace TavrelLib {

struct WorkerRecord {
  qint32 Id = 0;
  QString LoginName;
  QString WorkerNo;
  QString WorkerName;
  QVariant Password;  // as stored: empty for NULL, a salted hash or an older clear text
  bool Paused = false;
};

// Every operator, by login name.
QList<WorkerRecord> ListWorkers();
std::optional<WorkerRecord> FindWorker(qint32 workerId);
std::optional<WorkerRecord> FindWorkerByLogin(const QString& loginName);
bool AnyWorkerExists();
bool LoginNameTaken(const QString& loginName);
bool WorkerNoTaken(const QString& workerNo);

struct NewWorker {
  QString LoginName;
  QString WorkerNo;
  QString WorkerName;
  QString Password;  // in the clear; stored only in its one-way form
  bool Paused = false;
};
void AddWorker(const NewWorker& worker);
void UpdateWorker(qint32 workerId, const QString& workerNo, const QString& workerName, bool paused);
// Stores the operator's new password in its salted one-way form (NULL when empty).
void SetWorkerPassword(qint32 workerId, const QString& newPassword);
void RenameWorker(const QString& oldLoginName, const QString& newLoginName);
// The operator and its memberships, in one transaction.
void DeleteWorker(qint32 workerId);

}  // namespace TavrelLib
