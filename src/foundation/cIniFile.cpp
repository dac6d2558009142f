#include "cIniFile.h"

#include "IniStore.h"
#include "StationFolder.h"

QString cIniFile::GetString(const QString& sectionName, const QString& keyWord,
                            const QString& defString) {
  QString value = IniStore::GetProfileString(FileName, sectionName, keyWord, BufferSize);
  if (value.isEmpty()) {
    // Every key the program asks for ends up in the file, with its default.
    IniStore::WriteProfileString(FileName, sectionName, keyWord, defString);
    return defString;
  }
  const qsizetype nul = value.indexOf(QChar(0));
  if (nul >= 0) value.truncate(nul);
  return value;
}

bool cIniFile::SetString(const QString& sectionName, const QString& keyWord, const QString& valStr) {
  return IniStore::WriteProfileString(FileName, sectionName, keyWord, valStr);
}

cIniFile& gIniFile() {
  static cIniFile ini = [] {
    cIniFile f;
    f.FileName = StationFolder::FilePath(QStringLiteral("AppSet.INI"));
    return f;
  }();
  return ini;
}

cIniFile& gTrsPicIni() {
  static cIniFile ini = [] {
    cIniFile f;
    f.FileName = StationFolder::FilePath(QStringLiteral("TrsPic\\AppSet.INI"));
    return f;
  }();
  return ini;
}
