#pragma once
// The library's private INI access (Tavrel.INI beside the library): the main
// program's profile rules with a buffer of 144 bytes.
#include "cIniFile.h"

#include <QString>

namespace TavrelLib {

class IniFile {
 public:
  static constexpr int kBufferSize = 144;

  void SetIniFileName(const QString& fileName) { ini_.FileName = fileName; }
  QString IniFileName() const { return ini_.FileName; }
  QString GetIniString(const QString& sectionName, const QString& keyWord, const QString& defString) {
    return ini_.GetString(sectionName, keyWord, defString);
  }
  void SetIniString(const QString& sectionName, const QString& keyWord, const QString& valStr) {
    ini_.SetString(sectionName, keyWord, valStr);
  }

 private:
  cIniFile ini_{kBufferSize};
};

}  // namespace TavrelLib
