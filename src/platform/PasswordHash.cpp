#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QLatin1String kScheme("pbkdf2-sha256");

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                            iterations, 32);
}
}  // namespace

namespace PasswordHash {

QString Hash(const QString& password, int iterations) {
  QByteArray salt(16, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
  return QStringLiteral("%1$%2$%3$%4")
      .arg(kScheme)
      .arg(iterations)
      .arg(QString::fromLatin1(salt.toBase64()),
           QString::fromLatin1(derive(password, salt, iterations).toBase64()));
}

bool IsHashed(const QString& stored) {
  const QStringList p = stored.split('$');
  bool ok = false;
  return p.size() == 4 && p[0] == kScheme && p[1].toInt(&ok) > 0 && ok && !p[2].isEmpty() &&
         !p[3].isEmpty();
}

bool Verify(const QString& password, const QString& stored) {
  if (!IsHashed(stored)) return false;
  const QStringList p = stored.split('$');
  const int iterations = p[1].toInt();
  if (iterations > 10000000) return false;  // refuse a stored value that would stall the login
  const QByteArray salt = QByteArray::fromBase64(p[2].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(p[3].toLatin1());
  const QByteArray got = derive(password, salt, iterations);
  if (got.size() != expected.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < got.size(); ++i)
    diff |= static_cast<unsigned char>(got[i] ^ expected[i]);
  return diff == 0;
}

}  // namespace PasswordHash
