#include "BkFile.h"

#include "CommandRunner.h"
#include "PrivateFiles.h"
#include "RaisedError.h"
#include "StationFolder.h"
#include "cIniFile.h"
#include "modErr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("BackUpFile");
constexpr int kDumpTimeoutMs = 30 * 60 * 1000;

bool isSqliteDatabase(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// A database is copied by SQLite itself, as one consistent moment: its latest commits
// may stand only in the write-ahead log beside the file, and a plain copy could catch
// the file in the middle of a checkpoint. The reason of a failure, empty when copied.
QString copyDatabase(const QString& source, const QString& target) {
  try {
    DbConnection db;
    DbSource s;
    s.FilePath = source;
    db.Open(s);
    db.Execute(QStringLiteral("VACUUM INTO ?"), {target});
    return QString();
  } catch (const RaisedError& e) {
    return e.Description;
  }
}

QString failure(const QString& folder, const QString& file, const QString& reason) {
  return QDir::toNativeSeparators(folder) + QLatin1Char('\n') + file + QLatin1Char('\n') + reason;
}

// The copy goes to a temporary name first and takes its own name once whole.
QString finish(const QString& part, const QString& target) {
  PrivateFiles::MakeOwnerOnly(part);
  if (QFile::exists(target) && !QFile::remove(target)) return QStringLiteral("the earlier copy cannot be replaced");
  QFile f(part);
  if (!f.rename(target)) return f.errorString();
  return QString();
}

bool isDatedName(const QString& name) {
  static const QRegularExpression dated(QStringLiteral("^[0-9]{8}$"));
  return dated.match(name).hasMatch();
}

}  // namespace

QString BkFile::BackupPath() {
  return gIniFile().GetString(kSection, QStringLiteral("BackupPath"), StationFolder::AppPath());
}

void BkFile::SetBackupPath(const QString& path) { gIniFile().SetString(kSection, QStringLiteral("BackupPath"), path); }

QString BkFile::BackupFolder(const QDate& day) {
  return QDir(BackupPath()).filePath(QStringLiteral("BackupDB/") + day.toString(QStringLiteral("yyyyMMdd")));
}

int BkFile::GetBackupFolderQnt() {
  const QString key = QStringLiteral("BackupFolderQnt");
  double v = 0;
  const auto corrected = [&](int n) {
    gIniFile().SetString(kSection, key, QString::number(n));
    return n;
  };
  if (!ReadNumber(gIniFile().GetString(kSection, key, QStringLiteral("5")), &v)) return corrected(5);
  if (v >= 100) return corrected(100);
  if (v <= 3) return corrected(3);
  return static_cast<int>(std::nearbyint(v));  // halves to even
}

QString BkFile::FindOldestBackupFolder(const QString& root, const QDate& today) {
  // By name, which is by date: the file system lists a folder in no order of its own.
  QStringList dated = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  dated.erase(std::remove_if(dated.begin(), dated.end(), [](const QString& n) { return !isDatedName(n); }),
              dated.end());
  if (dated.isEmpty() || dated.size() < GetBackupFolderQnt()) return QString();
  // Today's folder stays even when the clock was set back behind the others.
  const QString todays = today.toString(QStringLiteral("yyyyMMdd"));
  for (const QString& name : dated)
    if (name != todays) return name;
  return QString();
}

BackupResult BkFile::QueryBackFile(const QDate& today) {
  const QString plan = gIniFile().GetString(kSection, QStringLiteral("optBackUp"), QStringLiteral("0")).trimmed();
  if (plan == QLatin1String("1")) return BackupNow(today);
  // Checked where BackupPath points, even when that folder is missing.
  if (plan == QLatin1String("0") && !QFileInfo::exists(BackupFolder(today))) return BackupNow(today);
  return {};
}

BackupResult BkFile::BackupNow(const QDate& today) {
  BackupResult result;
  const std::optional<DbSource> server = server_ ? server_() : std::nullopt;
  if (sources_.isEmpty() && !server) return result;
  // A backup holds all of the files or none: one missing stops it before any copy.
  for (const QString& source : sources_)
    if (!QFileInfo(source).isFile()) {
      result.Error = failure(QFileInfo(source).absolutePath(), QFileInfo(source).fileName(),
                             QStringLiteral("the file does not exist"));
      return result;
    }
  QString path = BackupPath();
  if (!QFileInfo(path).isDir()) {
    path = StationFolder::AppPath();
    SetBackupPath(path);
  }
  const QString root = QDir(path).filePath(QStringLiteral("BackupDB"));
  for (const QString& source : sources_) {
    result.Error = backupOneFile(root, source, today);
    if (result.Failed()) return result;
    result.Copied = true;
  }
  if (server) {
    result.Error = dumpServer(QDir(root).filePath(today.toString(QStringLiteral("yyyyMMdd"))), *server);
    if (!result.Failed()) result.Copied = true;
  }
  return result;
}

QString BkFile::backupOneFile(const QString& root, const QString& source, const QDate& today) {
  const QString name = QFileInfo(source).fileName();
  if (!QDir().mkpath(root)) return failure(root, name, QStringLiteral("the folder cannot be created"));
  // The copies hold what the originals hold: their owner's alone, whatever the mask.
  PrivateFiles::MakeOwnerOnly(root);
  if (const QString oldest = FindOldestBackupFolder(root, today); !oldest.isEmpty()) {
    QDir old(QDir(root).filePath(oldest));
    if (!old.removeRecursively()) return failure(old.path(), name, QStringLiteral("the oldest backup cannot be deleted"));
  }
  const QString folder = QDir(root).filePath(today.toString(QStringLiteral("yyyyMMdd")));
  if (!QDir().mkpath(folder)) return failure(folder, name, QStringLiteral("the folder cannot be created"));
  PrivateFiles::MakeOwnerOnly(folder);
  const QString target = QDir(folder).filePath(name);
  const QString part = target + QStringLiteral(".part");
  QFile::remove(part);
  QString reason;
  if (isSqliteDatabase(source)) {
    reason = copyDatabase(source, part);
  } else {
    QFile from(source);
    if (!from.copy(part)) reason = from.errorString();
  }
  if (reason.isEmpty()) reason = finish(part, target);
  if (reason.isEmpty()) return QString();
  QFile::remove(part);
  return failure(folder, name, reason);
}

QString BkFile::dumpServer(const QString& folder, const DbSource& s) {
  const QString name = QStringLiteral("Veltrim.dump");
  if (!QDir().mkpath(folder)) return failure(folder, name, QStringLiteral("the folder cannot be created"));
  const QString target = QDir(folder).filePath(name);
  const QString part = target + QStringLiteral(".part");
  QFile::remove(part);
  const QStringList arguments = {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                 QStringLiteral("--file=") + part,  QStringLiteral("--host=") + s.Host,
                                 QStringLiteral("--port=") + QString::number(s.Port),
                                 QStringLiteral("--username=") + s.User, QStringLiteral("--dbname=") + s.Database};
  // The password reaches the program through its environment, never its arguments,
  // which every process on the machine can read.
  CommandOptions options;
  options.TimeoutMs = kDumpTimeoutMs;
  if (!s.Password.isEmpty()) options.Environment << QStringLiteral("PGPASSWORD=") + s.Password;
  if (!s.SslMode.isEmpty()) options.Environment << QStringLiteral("PGSSLMODE=") + s.SslMode;
  if (!s.SslRootCert.isEmpty()) options.Environment << QStringLiteral("PGSSLROOTCERT=") + s.SslRootCert;
  const CommandResult r = CommandRunner::Current().RunWith(PgDumpProgram, arguments, options);
  QString reason;
  if (!r.Started) reason = PgDumpProgram + QStringLiteral(": ") + (r.Output.isEmpty() ? QStringLiteral("not started") : r.Output);
  else if (r.ExitCode != 0) reason = PgDumpProgram + QStringLiteral(" (%1): ").arg(r.ExitCode) + r.Output;
  else if (!QFileInfo(part).isFile()) reason = PgDumpProgram + QStringLiteral(": no dump written");
  if (reason.isEmpty()) reason = finish(part, target);
  if (reason.isEmpty()) return QString();
  QFile::remove(part);
  return failure(folder, name, reason);
}
