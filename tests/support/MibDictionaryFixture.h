#pragma once
// The dictionary globals for the dictionary, catalogue and formatting tests: objects
// and value lists put straight into gMIBInfos, gMibTables and gMibEnums, the
// program's texts from the built Language.db, and AppSet.INI in a temporary folder.
#include "StationFolder.h"
#include "TestSupport.h"
#include "cIniFile.h"
#include "cMIBInfos.h"
#include "cMibEnums.h"
#include "cMibTables.h"
#include "modLoadMib.h"
#include "modlanguage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace mibfixture {

struct EnumValue {
  qint16 Value;
  QString Cs, En;
};

inline void ClearDictionary() { ReleaseMibs(); }

inline cMIBInfo* AddObject(const QString& oid, qint32 dataType, float scale, const QString& cs,
                           const QString& en, qint32 access = 3) {
  cMIBInfo* o = gMIBInfos().Add(oid);
  o->OIDName = QStringLiteral("obj") + oid.section(QLatin1Char('.'), -1);
  o->DataType = dataType;
  o->ValueScale = scale;
  o->VarCs = cs;
  o->VarEn = en;
  o->Access = access;
  o->DspEnable = true;
  o->IsActive = true;
  if (dataType == 130) gMibTables().Add(oid, static_cast<qint32>(scale));
  return o;
}

inline cMibEnumItems* AddEnum(const QString& oid, const std::vector<EnumValue>& values) {
  cMibEnumItems* list = gMibEnums().Add(oid);
  for (const EnumValue& v : values) {
    MibEnumItem* item = list->Add(v.Value);
    item->EName = v.En;
    item->VarCs = v.Cs;
    item->VarEn = v.En;
  }
  return list;
}

// Texts of the built Language.db, English, INI in a fresh folder, empty dictionary.
class DictionaryEnv {
 protected:
  void SetUpDictionary() {
    ASSERT_TRUE(dir_.isValid());
    StationFolder::SetAppPath(testsupport::BuiltStation());
    LoadLanguageTable(QStringLiteral("Veltrim"), gAppLanguages());
    gLanguage = 2;
    gIniFile().FileName = dir_.filePath(QStringLiteral("AppSet.INI"));
    ClearDictionary();
  }
  void TearDownDictionary() {
    ClearDictionary();
    gLanguage = 2;
  }
  void SetIni(const QString& key, const QString& value) {
    gIniFile().SetString(QStringLiteral("SysOption"), key, value);
  }
  QString IniText() const {
    QFile f(gIniFile().FileName);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QTemporaryDir dir_;
};

class DictionaryTest : public ::testing::Test, public DictionaryEnv {
 protected:
  void SetUp() override { SetUpDictionary(); }
  void TearDown() override { TearDownDictionary(); }
};

}  // namespace mibfixture
