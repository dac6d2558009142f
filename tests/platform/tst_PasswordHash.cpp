#include "PasswordHash.h"

#include <gtest/gtest.h>

TEST(PasswordHash, HashVerifiesOnlyTheSamePasswordAndIsSalted) {
  const QString a = PasswordHash::Hash(QString::fromUtf8("s3cret光"), 1000);
  const QString b = PasswordHash::Hash(QString::fromUtf8("s3cret光"), 1000);
  EXPECT_NE(a, b);  // a fresh salt every time
  EXPECT_TRUE(PasswordHash::IsHashed(a));
  EXPECT_TRUE(PasswordHash::Verify(QString::fromUtf8("s3cret光"), a));
  EXPECT_FALSE(PasswordHash::Verify("s3cret", a));
  EXPECT_FALSE(PasswordHash::Verify("", a));
  EXPECT_FALSE(a.contains("s3cret"));
}

TEST(PasswordHash, PlainOrDamagedValuesAreNotHashes) {
  for (const char* v : {"", "2158813", "pbkdf2-sha256$x$a$b", "pbkdf2-sha256$1000$$b",
                        "md5$1$a$b", "pbkdf2-sha256$1000$a$b$c"})
    EXPECT_FALSE(PasswordHash::IsHashed(v)) << v;
  EXPECT_FALSE(PasswordHash::Verify("2158813", "2158813"));
}
