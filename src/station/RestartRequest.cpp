#include "RestartRequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <unistd.h>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

RestartRequest::RestartRequest(const QString& stationFolder) : folder_(stationFolder) {}

QString RestartRequest::FilePath() const { return QDir(folder_).filePath(QStringLiteral("Restart.token")); }

bool RestartRequest::Store(const QString& loginName) {
  if (loginName.isEmpty()) return false;
  QByteArray token(32, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(token.data()), token.size() / 4);
  QSaveFile f(FilePath());
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.setPermissions(kOwnerOnly);
  f.write(token.toHex() + '\n');
  f.write(QByteArray::number(QDateTime::currentSecsSinceEpoch()) + '\n');
  f.write(loginName.toUtf8().toBase64() + '\n');
  return f.commit();
}

QString RestartRequest::Take(const QDateTime& now) {
  const QString path = FilePath();
  const QFileInfo info(path);
  if (!info.exists()) return QString();
  // Read before the file goes.
  const uint owner = info.ownerId();
  const QFileDevice::Permissions permissions = info.permissions();
  QFile f(path);
  const bool readable = f.open(QIODevice::ReadOnly);
  const QList<QByteArray> lines = readable ? f.readAll().split('\n') : QList<QByteArray>();
  f.close();
  QFile::remove(path);  // every start removes the request, honoured or not
  // Only a private file of this user, as the exiting instance wrote it.
  if (owner != ::getuid() || (permissions & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
    return QString();
  if (lines.size() < 3 || lines[0].size() != 64) return QString();
  bool ok = false;
  const qint64 written = lines[1].toLongLong(&ok);
  const qint64 age = now.toSecsSinceEpoch() - written;
  if (!ok || age < 0 || age > kValidSeconds) return QString();
  return QString::fromUtf8(QByteArray::fromBase64(lines[2]));
}

bool IsRestartLogin(const QString& commandLine, const QString& loginName) {
  if (loginName.isEmpty()) return false;
  const QString prefix = QStringLiteral("Login:") + loginName;
  if (!commandLine.startsWith(prefix)) return false;
  const QString rest = commandLine.mid(prefix.size());
  return rest.isEmpty() || rest.startsWith(QLatin1Char('|'));
}
