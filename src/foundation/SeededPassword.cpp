#include "SeededPassword.h"

#include "IniStore.h"
#include "cIniFile.h"

namespace SeededPassword {

namespace {
const QString kSection = QStringLiteral("FirstRun");
const QString kKey = QStringLiteral("SeededPasswordHash");
}  // namespace

void Remember(cIniFile& ini, const QString& stored) { ini.SetString(kSection, kKey, stored); }

bool IsSeeded(cIniFile& ini, const QString& stored) {
  if (stored.isEmpty()) return false;
  return IniStore::GetProfileString(ini.FileName, kSection, kKey, ini.BufferSize) == stored;
}

void Forget(cIniFile& ini) {
  if (!IniStore::GetProfileString(ini.FileName, kSection, kKey, ini.BufferSize).isEmpty())
    ini.SetString(kSection, kKey, QString());
}

}  // namespace SeededPassword
