#include "StationMarker.h"

#include "IniStore.h"
#include "PasswordHash.h"
#include "cIniFile.h"

namespace StationMarker {

namespace {

const QString kSection = QStringLiteral("SysOption");

bool sameText(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  char16_t diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= a[i].unicode() ^ b[i].unicode();
  return diff == 0;
}

}  // namespace

const Keys& SystemUnLock() {
  static const Keys k{QStringLiteral("SystemUnLockInfo"), QStringLiteral("SystemUnLockMarker")};
  return k;
}

const Keys& RemoteCenter() {
  static const Keys k{QStringLiteral("RemoteCenterPwd"), QStringLiteral("RemoteCenterMarker")};
  return k;
}

bool Holds(const QString& switchValue, const QString& reference) {
  return PasswordHash::IsHashed(reference) && sameText(switchValue, reference);
}

bool IsOn(cIniFile& ini, const Keys& keys) {
  // Read without writing: the rights check asks on every use, and both keys are
  // empty by default anyway.
  auto read = [&](const QString& key) {
    return IniStore::GetProfileString(ini.FileName, kSection, key, ini.BufferSize);
  };
  return Holds(read(keys.Switch), read(keys.Reference));
}

bool IsSystemUnlocked(cIniFile& ini) { return IsOn(ini, SystemUnLock()); }

EntryResult Enter(const QString& reference, const QString& text) {
  EntryResult r;
  if (text.isEmpty()) return r;
  if (PasswordHash::IsHashed(reference)) {
    if (!PasswordHash::Verify(text, reference)) return r;
    r.Result = Entry::Accepted;
    // A hash of an earlier version is replaced by the current form once the marker
    // has proved it.
    if (PasswordHash::NeedsRehash(reference)) r.NewReference = PasswordHash::Hash(text);
    r.SwitchValue = r.NewReference.isEmpty() ? reference : r.NewReference;
    return r;
  }
  // A marker an administrator wrote in clear text is compared as it stands (case
  // counts) and then kept only as its hash.
  if (!reference.isEmpty() && !sameText(text, reference)) return r;
  r.Result = reference.isEmpty() ? Entry::Defined : Entry::Accepted;
  r.NewReference = PasswordHash::Hash(text);
  r.SwitchValue = r.NewReference;
  return r;
}

void KeepNewReference(cIniFile& ini, const Keys& keys, const QString& reference, const EntryResult& entry) {
  if (entry.Result == Entry::Refused || entry.NewReference.isEmpty()) return;
  ini.SetString(kSection, keys.Reference, entry.NewReference);
  // A switch that is on holds the old reference: it moves with it and stays on.
  const QString now = IniStore::GetProfileString(ini.FileName, kSection, keys.Switch, ini.BufferSize);
  if (!reference.isEmpty() && sameText(now, reference)) ini.SetString(kSection, keys.Switch, entry.NewReference);
}

}  // namespace StationMarker
