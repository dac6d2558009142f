// The password work of one login: verifying the stored Argon2id hash, and the first login
// of a password an earlier version stored (PBKDF2 verified, then hashed anew), beside
// PBKDF2-HMAC-SHA256 at the earlier version's 120,000 iterations and at the 600,000 that
// current guidance asks of PBKDF2, measured in the same run. A login must stay under 0.5 s.
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <benchmark/benchmark.h>

namespace {

const QString kPassword = QStringLiteral("Night-Shift-7");

QString pbkdf2(int iterations) {
  const QByteArray salt("0123456789abcdef");
  return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
      .arg(iterations)
      .arg(QString::fromLatin1(salt.toBase64()),
           QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, kPassword.toUtf8(),
                                                                  salt, iterations, 32)
                                   .toBase64()));
}

// Every login: the stored hash checked.
void BM_Login_Argon2idVerify(benchmark::State& state) {
  const QString stored = PasswordHash::Hash(kPassword);
  for (auto _ : state) benchmark::DoNotOptimize(PasswordHash::Verify(kPassword, stored));
}

// A password change, and the seeding of the first administrator.
void BM_PasswordChange_Argon2idHash(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PasswordHash::Hash(kPassword));
}

// The first login after the upgrade: the older hash checked, the new one written.
void BM_FirstLogin_OlderPbkdf2Rewritten(benchmark::State& state) {
  const QString stored = pbkdf2(120000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PasswordHash::Verify(kPassword, stored));
    benchmark::DoNotOptimize(PasswordHash::Hash(kPassword));
  }
}

// The yardsticks: PBKDF2-HMAC-SHA256 as the earlier version checked it, and at the
// iteration count current guidance asks for.
void BM_Peer_Pbkdf2Sha256(benchmark::State& state) {
  const QString stored = pbkdf2(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(PasswordHash::Verify(kPassword, stored));
}

}  // namespace

BENCHMARK(BM_Login_Argon2idVerify)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PasswordChange_Argon2idHash)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstLogin_OlderPbkdf2Rewritten)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Peer_Pbkdf2Sha256)->Arg(120000)->Arg(600000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
