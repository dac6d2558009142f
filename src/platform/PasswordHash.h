#pragma once
// Salted one-way password storage: Argon2id (libsodium's crypto_pwhash_str), in its
// standard encoded form "$argon2id$v=19$m=...,t=...,p=...$<salt>$<hash>", which carries
// its own parameters. Values an earlier version stored,
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>", are still verified; their
// owners replace them by the current form at the next successful use (NeedsRehash).
#include <QString>

namespace PasswordHash {

// The cost of a new hash: libsodium's interactive limits (2 passes over 64 MiB), about a
// tenth of a second on a station's machine, so a login stays well under half a second.
constexpr unsigned long long kOpsLimit = 2;
constexpr unsigned long long kMemLimit = 64ull * 1024 * 1024;

// The stored form of a password; an empty password has no stored form (NULL in
// the tables), so callers store nothing for it.
QString Hash(const QString& password);
// True for a value in either stored form above.
bool IsHashed(const QString& stored);
// Checks the password against either form (constant time); false for a value that is
// in neither, and for one whose parameters would stall the check.
bool Verify(const QString& password, const QString& stored);
// True when a verified value should be stored anew: the older form, or Argon2id at
// other parameters than a new hash takes.
bool NeedsRehash(const QString& stored);

}  // namespace PasswordHash
