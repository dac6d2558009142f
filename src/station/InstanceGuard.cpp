#include "InstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

InstanceGuard::InstanceGuard(const QString& stationFolder, QObject* parent)
    : QObject(parent), folder_(QDir(stationFolder).absolutePath()) {
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_.nextPendingConnection()) {
      connect(s, &QLocalSocket::readyRead, this, [this, s] {
        if (s->readAll().contains("raise")) emit RaiseRequested();
      });
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    }
  });
}

InstanceGuard::~InstanceGuard() { server_.close(); }

QString InstanceGuard::LockPath() const { return QDir(folder_).filePath(QStringLiteral("Veltrim.lock")); }

QString InstanceGuard::ServerName() const {
  // One name per station folder, short enough for a socket path.
  return QStringLiteral("veltrim-") +
         QString::fromLatin1(QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

bool InstanceGuard::Acquire() {
  lock_ = std::make_unique<QLockFile>(LockPath());
  // A lock left by a process that has ended is taken over at once.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    lock_.reset();
    return false;
  }
  QLocalServer::removeServer(ServerName());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.listen(ServerName());
  return true;
}

bool InstanceGuard::AskFirstToRaise(int timeoutMs) {
  QLocalSocket s;
  s.connectToServer(ServerName());
  if (!s.waitForConnected(timeoutMs)) return false;
  s.write("raise\n");
  const bool sent = s.waitForBytesWritten(timeoutMs);
  s.disconnectFromServer();
  return sent;
}
