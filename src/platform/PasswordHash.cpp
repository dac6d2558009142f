#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRegularExpression>
#include <QStringList>

#include <sodium.h>

namespace {

const QLatin1String kPbkdf2Scheme("pbkdf2-sha256");

// Refused before any work: a stored value that would take seconds or gigabytes to check
// is no password this program wrote.
constexpr int kMaxPbkdf2Iterations = 10000000;
constexpr quint64 kMaxArgonKiB = 1024 * 1024;  // 1 GiB
constexpr quint64 kMaxArgonPasses = 64;

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool isArgon2id(const QString& stored) {
  static const QRegularExpression form(
      QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=(\\d{1,3})\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+$"));
  const QRegularExpressionMatch m = form.match(stored);
  return m.hasMatch() && stored.size() < crypto_pwhash_STRBYTES && m.captured(1).toULongLong() > 0 &&
         m.captured(2).toULongLong() > 0 && m.captured(3).toInt() > 0;
}

bool argonAffordable(const QString& stored) {
  static const QRegularExpression params(QStringLiteral("m=(\\d+),t=(\\d+)"));
  const QRegularExpressionMatch m = params.match(stored);
  return m.captured(1).toULongLong() <= kMaxArgonKiB && m.captured(2).toULongLong() <= kMaxArgonPasses;
}

bool isPbkdf2(const QString& stored) {
  const QStringList p = stored.split('$');
  bool ok = false;
  return p.size() == 4 && p[0] == kPbkdf2Scheme && p[1].toInt(&ok) > 0 && ok && !p[2].isEmpty() &&
         !p[3].isEmpty();
}

bool verifyPbkdf2(const QString& password, const QString& stored) {
  const QStringList p = stored.split('$');
  const int iterations = p[1].toInt();
  if (iterations > kMaxPbkdf2Iterations) return false;
  const QByteArray salt = QByteArray::fromBase64(p[2].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(p[3].toLatin1());
  const QByteArray got = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                                            iterations, 32);
  return got.size() == expected.size() && sodium_memcmp(got.constData(), expected.constData(), got.size()) == 0;
}

}  // namespace

namespace PasswordHash {

QString Hash(const QString& password) {
  if (!sodiumReady()) return QString();
  const QByteArray bytes = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), kOpsLimit,
                        kMemLimit) != 0)
    return QString();  // out of memory: the caller stores nothing
  return QString::fromLatin1(out);
}

bool IsHashed(const QString& stored) { return isArgon2id(stored) || isPbkdf2(stored); }

bool Verify(const QString& password, const QString& stored) {
  if (isPbkdf2(stored)) return verifyPbkdf2(password, stored);
  if (!isArgon2id(stored) || !argonAffordable(stored) || !sodiumReady()) return false;
  const QByteArray bytes = password.toUtf8();
  const QByteArray encoded = stored.toLatin1();
  return crypto_pwhash_str_verify(encoded.constData(), bytes.constData(),
                                  static_cast<unsigned long long>(bytes.size())) == 0;
}

bool NeedsRehash(const QString& stored) {
  if (!isArgon2id(stored)) return true;
  if (!sodiumReady()) return false;
  const QByteArray encoded = stored.toLatin1();
  return crypto_pwhash_str_needs_rehash(encoded.constData(), kOpsLimit, kMemLimit) != 0;
}

}  // namespace PasswordHash
