#pragma once
// Salted one-way password storage: PBKDF2-HMAC-SHA256 with a random per-password salt.
// Stored form: "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
#include <QString>

namespace PasswordHash {

constexpr int kIterations = 120000;

// The stored form of a password; an empty password has no stored form (NULL in
// the tables), so callers store nothing for it.
QString Hash(const QString& password, int iterations = kIterations);
// True for a value in the stored form above.
bool IsHashed(const QString& stored);
// Compares in constant time; false for a value that is not in the stored form.
bool Verify(const QString& password, const QString& stored);

}  // namespace PasswordHash
