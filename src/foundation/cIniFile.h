#pragma once
// One INI file: every read that yields nothing writes the caller's default back.
#include <QString>

class cIniFile {
 public:
  explicit cIniFile(int bufferSize = 1440) : BufferSize(bufferSize) {}
  QString FileName;
  // 1440 in the main program (values of at most 1439 bytes); 144 in Tavrel.
  int BufferSize;

  QString GetString(const QString& sectionName, const QString& keyWord,
                    const QString& defString);
  // False when the file could not be written.
  bool SetString(const QString& sectionName, const QString& keyWord, const QString& valStr);
};

cIniFile& gIniFile();    // AppSet.INI in the station folder
cIniFile& gTrsPicIni();  // TrsPic/AppSet.INI
