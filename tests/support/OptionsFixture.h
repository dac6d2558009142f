#pragma once
// A station for the options tests: a temporary folder with its own AppSet.INI and a
// network database made by the upgrade, on each engine.
#include "DbConnection.h"
#include "IniStore.h"
#include "TestSupport.h"
#include "cIniFile.h"
#include "cStationOptions.h"
#include "modDbUpgrade.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// One station: its folder, its INI file and its own connection to the database.
struct OptionsStation {
  explicit OptionsStation(const DbSource& source) {
    ini.FileName = QDir(dir.path()).filePath(QStringLiteral("AppSet.INI"));
    db.Open(source, true);
    options = std::make_unique<cStationOptions>(ini, db);
  }
  ~OptionsStation() {
    options.reset();
    db.Close();
  }
  QString Ini(const QString& section, const QString& key) const {
    return IniStore::GetProfileString(ini.FileName, section, key, 1440);
  }
  void SetIni(const QString& section, const QString& key, const QString& value) {
    IniStore::WriteProfileString(ini.FileName, section, key, value);
  }
  QByteArray IniBytes() const {
    QFile f(ini.FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString Common(const QString& name) {
    const DbRows r = db.Select(QStringLiteral("SELECT CommValue FROM CommInfo WHERE CommName = ?"), {name});
    return r.Rows.isEmpty() ? QStringLiteral("<none>") : r.Rows[0][0].toString();
  }
  void SetCommon(const QString& name, const QString& value) {
    db.Execute(QStringLiteral("DELETE FROM CommInfo WHERE CommName = ?"), {name});
    db.Execute(QStringLiteral("INSERT INTO CommInfo (CommName, CommValue) VALUES (?, ?)"), {name, value});
  }
  int CommonRows() { return db.Select(QStringLiteral("SELECT COUNT(*) FROM CommInfo")).Rows[0][0].toInt(); }

  QTemporaryDir dir;
  cIniFile ini;
  DbConnection db;
  std::unique_ptr<cStationOptions> options;
};

class OptionsDb : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dbDir_.isValid());
    source_ = testsupport::NewSource(GetParam(), dbDir_);
    DbConnection setup;
    setup.Open(source_, true);
    UpgradeDatabase(setup, AdminSeed{});
    setup.Close();
    station_ = std::make_unique<OptionsStation>(source_);
  }
  void TearDown() override { station_.reset(); }
  OptionsStation& st() { return *station_; }
  cStationOptions& options() { return *station_->options; }

  QTemporaryDir dbDir_;
  DbSource source_;
  std::unique_ptr<OptionsStation> station_;
};
