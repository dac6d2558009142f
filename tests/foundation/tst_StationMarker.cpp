// The station markers: entered once, kept only as a salted hash, compared as hashes.
#include "StationMarker.h"

#include "IniStore.h"
#include "PasswordHash.h"
#include "TestSupport.h"
#include "cIniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using StationMarker::Entry;

TEST(StationMarker, EnteringAgainstTheStoredReference) {
  const QString hashed = PasswordHash::Hash("Open-Sesame");
  const QString older = testsupport::OlderPasswordHash("Open-Sesame");
  const struct {
    QString reference, text;
    Entry result;
    bool newReference;
  } cases[] = {
      {"", "Open-Sesame", Entry::Defined, true},       // the first marker
      {"", "", Entry::Refused, false},
      {hashed, "Open-Sesame", Entry::Accepted, false},
      {hashed, "open-sesame", Entry::Refused, false},  // case counts
      {hashed, "", Entry::Refused, false},
      {"Open-Sesame", "Open-Sesame", Entry::Accepted, true},  // clear text: re-hashed
      {"Open-Sesame", "OPEN-SESAME", Entry::Refused, false},
      {older, "Open-Sesame", Entry::Accepted, true},  // an earlier version's hash: re-hashed
      {older, "open-sesame", Entry::Refused, false},
      {older, "", Entry::Refused, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.reference + " / " + c.text).toStdString());
    const StationMarker::EntryResult r = StationMarker::Enter(c.reference, c.text);
    EXPECT_EQ(r.Result, c.result);
    EXPECT_EQ(!r.NewReference.isEmpty(), c.newReference);
    if (c.result == Entry::Refused) {
      EXPECT_TRUE(r.SwitchValue.isEmpty());
      continue;
    }
    const QString reference = c.newReference ? r.NewReference : c.reference;
    EXPECT_TRUE(reference.startsWith("$argon2id$")) << reference.toStdString();
    EXPECT_TRUE(PasswordHash::Verify(c.text, reference));
    EXPECT_TRUE(StationMarker::Holds(r.SwitchValue, reference));
  }
}

TEST(StationMarker, OnlyTheReferenceHashItselfHoldsTheSwitch) {
  QTemporaryDir dir;
  cIniFile ini;
  ini.FileName = dir.filePath("AppSet.INI");
  auto set = [&](const char* key, const QString& value) {
    IniStore::WriteProfileString(ini.FileName, "SysOption", key, value);
  };
  EXPECT_FALSE(StationMarker::IsSystemUnlocked(ini));
  const QString reference = PasswordHash::Hash("Open-Sesame");
  set("SystemUnLockMarker", reference);
  const struct {
    QString value;
    bool on;
  } cases[] = {
      {reference, true},
      {"", false},
      {"Open-Sesame", false},                       // the marker typed by hand
      {PasswordHash::Hash("Open-Sesame"), false},   // another salt is another value
      {PasswordHash::Hash("OPEN-SESAME"), false},
      {reference.toLower(), false},
  };
  for (const auto& c : cases) {
    set("SystemUnLockInfo", c.value);
    EXPECT_EQ(StationMarker::IsSystemUnlocked(ini), c.on) << c.value.toStdString();
  }
  // A reference in clear text holds nothing until it has been entered once.
  set("SystemUnLockMarker", "Open-Sesame");
  set("SystemUnLockInfo", "Open-Sesame");
  EXPECT_FALSE(StationMarker::IsSystemUnlocked(ini));
  // The remote centre has keys of its own.
  set("SystemUnLockMarker", reference);
  set("SystemUnLockInfo", reference);
  EXPECT_TRUE(StationMarker::IsSystemUnlocked(ini));
  EXPECT_FALSE(StationMarker::IsOn(ini, StationMarker::RemoteCenter()));
}

}  // namespace
