#include "PasswordHash.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(PasswordHash, HashIsArgon2idAtTheStationsCostVerifiesOnlyTheSamePasswordAndIsSalted) {
  const QString a = PasswordHash::Hash(QString::fromUtf8("s3cret光"));
  const QString b = PasswordHash::Hash(QString::fromUtf8("s3cret光"));
  EXPECT_NE(a, b);  // a fresh salt every time
  EXPECT_TRUE(a.startsWith("$argon2id$v=19$m=65536,t=2,p=1$")) << a.toStdString();
  EXPECT_TRUE(PasswordHash::IsHashed(a));
  EXPECT_FALSE(PasswordHash::NeedsRehash(a));
  EXPECT_TRUE(PasswordHash::Verify(QString::fromUtf8("s3cret光"), a));
  EXPECT_FALSE(PasswordHash::Verify("s3cret", a));
  EXPECT_FALSE(PasswordHash::Verify("", a));
  EXPECT_FALSE(a.contains("s3cret"));
}

// Both stored forms against right and wrong passwords: values of earlier versions are
// still verified, and every form but a new hash's asks to be stored anew.
TEST(PasswordHash, EachStoredFormVerifiesAndSaysWhetherItIsStoredAnew) {
  struct Case {
    const char* name;
    QString stored;
    bool rehash;
  };
  const Case cases[] = {
      // Written by an independent PBKDF2 (Python's hashlib) in the earlier form.
      {"older PBKDF2", "pbkdf2-sha256$120000$Mm6HObQZuzJSfnvbO0sx9g==$G2Sv0dhFwv0we19UEhU30M+mdL3w9PEnS4jcOq76CHE=",
       true},
      {"older PBKDF2 at fewer iterations", "pbkdf2-sha256$1000$MDEyMzQ1Njc4OWFiY2RlZg==$IpkPcdb/6RYFC0dTgpvUW7+b2XnOQa8PLFR32SUfB8Y=",
       true},
      {"Argon2id at other parameters",
       "$argon2id$v=19$m=8,t=1,p=1$Aw661x6sUOx7CwUc7NUvKA$vm1eIEHJ7ZPKx4RKVqZscZKbU2SOXrvEfmgI8CmW47w", true},
      {"Argon2id now", PasswordHash::Hash("Secret1"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(PasswordHash::IsHashed(c.stored));
    EXPECT_EQ(PasswordHash::NeedsRehash(c.stored), c.rehash);
    EXPECT_TRUE(PasswordHash::Verify("Secret1", c.stored));
    for (const char* wrong : {"secret1", "Secret", "Secret1 ", ""}) EXPECT_FALSE(PasswordHash::Verify(wrong, c.stored)) << wrong;
  }
  EXPECT_TRUE(PasswordHash::Verify("Secret1", testsupport::OlderPasswordHash("Secret1")));
}

TEST(PasswordHash, PlainOrDamagedValuesAreNotHashes) {
  for (const char* v : {"", "2158813", "pbkdf2-sha256$x$a$b", "pbkdf2-sha256$1000$$b", "md5$1$a$b",
                        "pbkdf2-sha256$1000$a$b$c", "$argon2i$v=19$m=8,t=1,p=1$YWJj$YWJj",
                        "$argon2id$v=19$m=8,t=1,p=1$YWJj", "$argon2id$v=19$m=0,t=1,p=1$YWJj$YWJj",
                        "$argon2id$v=19$m=8,t=1,p=1$YWJj$YWJj$"})
    EXPECT_FALSE(PasswordHash::IsHashed(v)) << v;
  EXPECT_FALSE(PasswordHash::Verify("2158813", "2158813"));
  EXPECT_TRUE(PasswordHash::NeedsRehash("2158813"));  // a clear text is never kept
}

// A stored value that asks for more work than any hash of this program is refused
// without doing it.
TEST(PasswordHash, AValueThatWouldStallTheCheckIsRefused) {
  EXPECT_FALSE(PasswordHash::Verify("x", "$argon2id$v=19$m=4194304,t=2,p=1$u1wgUOyAh6Y3V5eKygYi5Q$gyu4dzI/kQnrnXljo2+gS/9XHJ4rFuFDeUh5mtc9XDs"));
  EXPECT_FALSE(PasswordHash::Verify("x", "$argon2id$v=19$m=8,t=100000,p=1$u1wgUOyAh6Y3V5eKygYi5Q$gyu4dzI/kQnrnXljo2+gS/9XHJ4rFuFDeUh5mtc9XDs"));
  EXPECT_FALSE(PasswordHash::Verify("x", "pbkdf2-sha256$2000000000$MDEyMzQ1Njc4OWFiY2RlZg==$IpkPcdb/6RYFC0dTgpvUW7+b2XnOQa8PLFR32SUfB8Y="));
}
