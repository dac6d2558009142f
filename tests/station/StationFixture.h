#pragma once
// A station folder of the test's own: the built Language.db, SysInfo.db and
// OEMinfo.bin, a network database (an empty SQLite file, or a new PostgreSQL
// database named in AppSet.INI), and a copy of the operator library beside it.
#include "DbConnection.h"
#include "IniStore.h"
#include "ModalAnswerer.h"
#include "QVADO2.h"
#include "StationFolder.h"
#include "TestSupport.h"
#include "cCrtInfo.h"
#include "cIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class StationFixture : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* f : {"Language.db", "SysInfo.db", "OEMinfo.bin"})
      ASSERT_TRUE(QFile::copy(testsupport::BuiltStation() + "/" + f, dir.filePath(f))) << f;
    library = dir.filePath("libTavrel.so");
    ASSERT_TRUE(QFile::copy(TAVREL_PLUGIN_PATH, library));
    StationFolder::SetAppPath(dir.path());
    gIniFile().FileName = dir.filePath("AppSet.INI");
    source = testsupport::NewSource(GetParam(), dir);
    if (source.IsPostgres()) {
      Ini("DBSource", "Engine", "PostgreSQL");
      Ini("DBSource", "Host", source.Host);
      Ini("DBSource", "Port", QString::number(source.Port));
      Ini("DBSource", "Database", source.Database);
      Ini("DBSource", "User", source.User);
    } else {
      QFile db(dir.filePath("Veltrim.db"));
      ASSERT_TRUE(db.open(QIODevice::WriteOnly));  // an empty file: the upgrade lays the schema out
    }
    Ini("FirstRun", "AdminPassword", "first-pw");
    gCrtInfo().SystemUnLoacked = false;
  }
  void TearDown() override { gADO().ConADO().CloseDB(); }

  void Ini(const QString& section, const QString& key, const QString& value) {
    IniStore::WriteProfileString(dir.filePath("AppSet.INI"), section, key, value);
  }
  QString IniValue(const QString& section, const QString& key) {
    return IniStore::GetProfileString(dir.filePath("AppSet.INI"), section, key, 1440);
  }
  bool Postgres() const { return source.IsPostgres(); }

  QTemporaryDir dir;
  QString library;
  DbSource source;
};
